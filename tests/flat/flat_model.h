#pragma once

#include "optics/physical_model.h"

// The model the flat comparison uses in the program: the light through every
// stop at once, the corrector to first order.
namespace ombrelune {
inline constexpr IlluminationModel kFlatModel = PhysicalIllumination;
}  // namespace ombrelune
