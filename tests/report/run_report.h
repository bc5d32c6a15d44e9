#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "report/report.h"

// ombrelune-report through its main function, for the tests: status, standard
// output and standard error of one run.
namespace ombrelune::report {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline Outcome Report(std::vector<std::string> args) {
  Outcome o;
  o.status = RunReport(args, o.out, o.err);
  return o;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace ombrelune::report
