#pragma once

#include <string>
#include <string_view>

#include "file_api.h"

namespace ombrelune {

// Replaces the file at `path` with `bytes` so that a failure at any point
// leaves the old file as it was: the bytes go to a new file in the same folder,
// are written in full and synced, and only then renamed over the target. An
// existing target's permission bits are kept; a new file gets 0666 less the
// umask, as any new file. When `path` is a symbolic link, the file it points to
// is replaced (the temporary file is written beside it) and the link stays.
// Returns false when anything failed; the temporary file is then removed.
bool WriteFileReplacing(const std::string& path, std::string_view bytes,
                        FileApi& files = PosixFileApi());

// The same steps for a file that another library writes itself, by name: the
// folder and a fresh temporary name beside the file `path` resolves to...
struct Replacement {
  std::string target;     // the file that will be replaced (links followed)
  std::string directory;  // its folder
};
Replacement PlanReplacement(const std::string& path);
// A temporary name in `directory` that no file holds at the moment of the
// call; empty when none can be found, errno then saying why.
std::string FreeTempPath(const std::string& directory);
// ...then, once the writer has closed `tempPath`: synced, given the target's
// permission bits, renamed over it. On failure the temporary file is removed
// and the target left as it was.
bool CommitReplacement(const Replacement& plan, const std::string& tempPath,
                       FileApi& files = PosixFileApi());

}  // namespace ombrelune
