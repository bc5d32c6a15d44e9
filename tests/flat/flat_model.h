#pragma once

#include "flat/flat_compare.h"

// The model the flat comparison uses in the program, under the tests' name.
namespace ombrelune {
inline constexpr IlluminationModel kFlatModel = FlatModel;
}  // namespace ombrelune
