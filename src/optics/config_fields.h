#pragma once

#include <span>
#include <string_view>

#include "telescope_config.h"
#include "train_field.h"

// The configuration's values by name, as the command line and the files that
// describe a configuration name them.
namespace ombrelune {

struct ConfigField {
  const char* name;
  double TelescopeConfig::*member;
};

// The values an edit holds, in the order of the controls' exchange.
std::span<const ConfigField> ConfigFields();
const ConfigField* FindConfigField(std::string_view name);

struct ConfigFlag {
  const char* name;
  int TelescopeConfig::*member;
};

std::span<const ConfigFlag> ConfigFlags();

// The stops a user turns on or off, in the order of the light: each one's
// diameter and distance to its focal plane, by name, and its box.
struct ApertureField {
  Stop stop;
  ConfigField diameter;
  ConfigField distance;
  int TelescopeConfig::*enabled;
};

std::span<const ApertureField> ApertureFields();
// The stop whose diameter is called `name`.
const ApertureField* FindApertureByDiameter(std::string_view name);

}  // namespace ombrelune
