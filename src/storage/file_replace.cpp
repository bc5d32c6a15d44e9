#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <random>

namespace ombrelune {
namespace {

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit
constexpr int kMaxTempTries = 100;

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a write to `path` would reach: the links at the end of the path are
// followed, even to a target that does not exist yet (as opening it would).
std::string ResolveTarget(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return path;
    link.resize(static_cast<std::size_t>(n));
    path = link.front() == '/' ? link : DirectoryOf(path).append("/").append(link);
  }
  return path;  // a loop of links: the rename will fail, which is what we want
}

// A short, unpredictable name in the target's folder, so that the rename stays
// within one filesystem and a long file name cannot make the name too long.
std::string TempName(const std::string& directory, std::mt19937_64& random) {
  return directory + "/.ombrelune-" + std::to_string(random() % 1000000000000ULL) + ".tmp";
}

int CreateTemp(FileApi& files, const std::string& directory, mode_t mode, std::string& tempPath) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < kMaxTempTries; ++attempt) {
    tempPath = TempName(directory, random);
    const int fd = files.Open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool FillAndSync(FileApi& files, int fd, std::string_view bytes, std::optional<mode_t> mode) {
  if (mode && files.FChmod(fd, *mode) != 0) return false;
  return WriteFully(files, fd, bytes.data(), bytes.size(), 0) && files.FSync(fd) == 0;
}

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The last steps of every replacement, once the temporary file holds what it
// must (`ok`): closed, renamed over the target and the rename made durable;
// on any failure the temporary file is removed and the target left alone.
bool CloseAndRename(FileApi& files, int fd, bool ok, const std::string& tempPath,
                    const Replacement& plan) {
  ok = files.Close(fd) == 0 && ok;
  ok = ok && files.Rename(tempPath.c_str(), plan.target.c_str()) == 0;
  if (!ok) {
    files.Unlink(tempPath.c_str());
    return false;
  }
  SyncDirectory(plan.directory);
  return true;
}

// The target's permission bits, when it is a file already.
std::optional<mode_t> TargetMode(const Replacement& plan) {
  struct stat old {};
  if (::stat(plan.target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return std::nullopt;
  return old.st_mode & 07777;
}

}  // namespace

Replacement PlanReplacement(const std::string& path) {
  Replacement plan;
  plan.target = ResolveTarget(path);
  plan.directory = DirectoryOf(plan.target);
  return plan;
}

std::string FreeTempPath(const std::string& directory) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < kMaxTempTries; ++attempt) {
    std::string path = TempName(directory, random);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return path;
      return {};  // errno says why
    }
  }
  errno = EEXIST;
  return {};
}

bool CommitReplacement(const Replacement& plan, const std::string& tempPath, FileApi& files) {
  const std::optional<mode_t> mode = TargetMode(plan);
  const int fd = files.Open(tempPath.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    files.Unlink(tempPath.c_str());
    return false;
  }
  const bool ok = (!mode || files.FChmod(fd, *mode) == 0) && files.FSync(fd) == 0;
  return CloseAndRename(files, fd, ok, tempPath, plan);
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes, FileApi& files) {
  const Replacement plan = PlanReplacement(path);
  const std::optional<mode_t> mode = TargetMode(plan);
  std::string tempPath;
  const int fd = CreateTemp(files, plan.directory, 0666, tempPath);
  if (fd < 0) return false;
  return CloseAndRename(files, fd, FillAndSync(files, fd, bytes, mode), tempPath, plan);
}

}  // namespace ombrelune
