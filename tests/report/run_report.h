#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../storage/test_files.h"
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

inline const std::string kDefaultsFile = OMBRELUNE_STORAGE_FIXTURES "/defaults_saved.txt";

// The default configuration's file, with some parameter lines replaced
// (numbered 1 to 22).
inline std::string WriteConfig(const test::TempDir& dir, const std::string& name,
                               const std::vector<std::pair<int, std::string>>& changes) {
  std::vector<std::string> lines;
  std::istringstream in(test::ReadBytes(kDefaultsFile));
  for (std::string line; lines.size() < 22 && std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  for (const auto& [number, text] : changes) lines.at(number - 1) = text;
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  const std::string path = dir.File(name);
  test::WriteBytes(path, bytes);
  return path;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace ombrelune::report
