#pragma once

#include <string>

#include "report/report_options.h"
#include "report/study.h"

// The flat frame commands of ombrelune-report: --flat (with --fit) and
// --flat-out. Each returns the exit status and fills `out` (UTF-8, LF) or,
// on a failure, one line of `err` and nothing on `out`.
namespace ombrelune::report {

int RunFlatCommand(const Options& options, const Study& study, std::string& out, std::string& err);
int RunFlatOutCommand(const Options& options, const Study& study, std::string& err);

// What --flat measures, for --plot: the flat's measured profile, or an error line.
bool MeasureFlatOption(const Options& options, const TelescopeConfig& config, FlatMeasurement& flat,
                       std::string& err);

}  // namespace ombrelune::report
