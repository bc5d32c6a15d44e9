#include "config_fields.h"

namespace ombrelune {

namespace {

using C = TelescopeConfig;

// Every value with an edit; sensorAspect has none.
constexpr ConfigField kFields[] = {
    {"primaryDiameter", &C::primaryDiameter},
    {"secondaryDiameter", &C::secondaryDiameter},
    {"primaryFocalLength", &C::primaryFocalLength},
    {"secondaryToFocus", &C::secondaryToFocus},
    {"sensorDiagonal", &C::sensorDiagonal},
    {"focuserToFocus", &C::focuserToFocus},
    {"focuserDiameter", &C::focuserDiameter},
    {"correctorDiameter", &C::correctorDiameter},
    {"correctorToFocus", &C::correctorToFocus},
    {"filterToFocus", &C::filterToFocus},
    {"filterDiameter", &C::filterDiameter},
    {"sensorWidth", &C::sensorWidth},
    {"sensorHeight", &C::sensorHeight},
    {"correctorMagnification", &C::correctorMagnification},
    {"correctorShift", &C::correctorShift},
};

constexpr ConfigFlag kFlags[] = {
    {"secondaryEnabled", &C::secondaryEnabled},     {"focuserEnabled", &C::focuserEnabled},
    {"correctorEnabled", &C::correctorEnabled},     {"filterEnabled", &C::filterEnabled},
    {"obstructionEnabled", &C::obstructionEnabled},
};

constexpr ApertureField kApertures[] = {
    {Stop::Secondary,
     {"secondaryDiameter", &C::secondaryDiameter},
     {"secondaryToFocus", &C::secondaryToFocus},
     &C::secondaryEnabled},
    {Stop::Focuser,
     {"focuserDiameter", &C::focuserDiameter},
     {"focuserToFocus", &C::focuserToFocus},
     &C::focuserEnabled},
    {Stop::Corrector,
     {"correctorDiameter", &C::correctorDiameter},
     {"correctorToFocus", &C::correctorToFocus},
     &C::correctorEnabled},
    {Stop::Filter,
     {"filterDiameter", &C::filterDiameter},
     {"filterToFocus", &C::filterToFocus},
     &C::filterEnabled},
};

}  // namespace

std::span<const ApertureField> ApertureFields() {
  return kApertures;
}

const ApertureField* FindApertureByDiameter(std::string_view name) {
  for (const ApertureField& a : kApertures) {
    if (name == a.diameter.name) return &a;
  }
  return nullptr;
}

std::span<const ConfigField> ConfigFields() {
  return kFields;
}

const ConfigField* FindConfigField(std::string_view name) {
  for (const ConfigField& f : kFields) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

std::span<const ConfigFlag> ConfigFlags() {
  return kFlags;
}

}  // namespace ombrelune
