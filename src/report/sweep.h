#pragma once

#include <string>

#include "report/report_options.h"
#include "report/study.h"

namespace ombrelune::report {

// The CSV of a sweep, CR LF line ends: a header, then one row per value FROM +
// i x STEP (computed afresh for each i, never accumulated), each typed into
// the field's edit as the window takes it. Columns: the value, the fully
// illuminated field in mm and in arc-minutes (empty when the list prints no
// field: an invalid result, or no aperture limiting it), the illumination in
// percent and the magnitude loss at the last sampled offset, 1 or 0 for a
// valid result, and the whole train's fully illuminated diameter, whatever the
// sensor's size (empty when no stop limits it, 0 when nothing is fully lit). Figures carry six
// decimals; a value that is not finite leaves its cell empty.
std::string SweepCsv(const Study& study, const SweepRange& range);

}  // namespace ombrelune::report
