#pragma once

#include <string>

#include "flat/flat_compare.h"
#include "flat/flat_fault.h"
#include "flat/flat_measure.h"

// The flat comparison as ombrelune-report prints it: plain lines in a fixed
// form that scripts read, numbers with a full stop.
namespace ombrelune::report {

// The lines about the flat, a blank line, the table of offsets, then the
// causes to check when the centre is worth it. LF line ends.
std::string FlatReportText(const std::string& flatPath, const FlatMeasurement& flat,
                           const FlatComparison& comparison);

// One line, without the program's name or a line end.
std::string FlatErrorText(const FlatFailure& failure, const std::string& path);
// The same for the predicted flat written to `path`.
std::string SyntheticFlatErrorText(const FlatFailure& failure, const std::string& path);

// The file name of `path`, without its folders: how a flat or a configuration
// is named in a report or a chart.
std::string BaseName(const std::string& path);

// "secondary", "focuser", "corrector", "filter" or "none".
const char* StopName(Stop stop);

}  // namespace ombrelune::report
