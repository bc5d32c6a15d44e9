#pragma once

#include "optics/illumination.h"

// The model the flat comparison uses in the program.
namespace ombrelune {
inline constexpr IlluminationModel kFlatModel = EvaluateIllumination;
}  // namespace ombrelune
