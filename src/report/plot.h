#pragma once

#include <string>

#include "report/report_options.h"

// ombrelune-report --plot: the curves of one or more configurations, and a
// measured flat, on a chart to post or print.
namespace ombrelune::report {

inline constexpr int DefaultPlotWidth = 800;
inline constexpr int DefaultPlotHeight = 500;

// Loads every configuration named, measures the flat when one is given, and
// writes the chart. Returns the exit status; a failure leaves one line in `err`.
int RunPlotCommand(const Options& options, std::string& err);

}  // namespace ombrelune::report
