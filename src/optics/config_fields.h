#pragma once

#include <span>
#include <string_view>

#include "telescope_config.h"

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

}  // namespace ombrelune
