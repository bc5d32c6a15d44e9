#include "flat/gzip_input.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace ombrelune {

namespace {

// Deflate never makes data much larger: stored blocks add 5 bytes per 64 KiB,
// plus the gzip header and trailer. A trailer below this share of the
// compressed size cannot be the true size modulo 2^32 of anything smaller.
constexpr double kLeastExpansion = 0.99;
constexpr long long kGzipOverhead = 1024;
constexpr unsigned kChunk = 1u << 20;

FlatFailure Failure(FlatFault fault, std::string detail = {}, long long first = 0) {
  return FlatFailure{fault, std::move(detail), first, 0};
}

}  // namespace

Packing PackingOf(const unsigned char* head, std::size_t size) {
  if (size >= 2 && head[0] == 0x1f) {
    if (head[1] == 0x8b) return Packing::Gzip;
    // compress (.Z), pack (.z) and LZH: cfitsio would expand them too.
    if (head[1] == 0x9d || head[1] == 0x1e || head[1] == 0xa0) return Packing::OtherCompression;
  }
  if (size >= 4 && std::memcmp(head, "PK\x03\x04", 4) == 0) return Packing::OtherCompression;
  if (size >= 3 && std::memcmp(head, "BZh", 3) == 0) return Packing::OtherCompression;
  return Packing::Plain;
}

bool ExpandGzip(const std::string& path, long long fileSize, long long maxBytes,
                std::vector<char>& out, FlatFailure& failure, const FlatProgress& progress) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    failure = Failure(FlatFault::CannotOpen, std::strerror(errno));
    return false;
  }
  unsigned char trailer[4] = {};
  const bool haveTrailer =
      fileSize >= 18 && ::pread(fd, trailer, 4, static_cast<off_t>(fileSize - 4)) == 4;
  if (!haveTrailer) {
    ::close(fd);
    failure = Failure(FlatFault::NotFits, "gzip data too short");
    return false;
  }
  const long long claimed = static_cast<long long>(trailer[0]) | (trailer[1] << 8) |
                            (trailer[2] << 16) | (static_cast<long long>(trailer[3]) << 24);
  if (claimed > maxBytes ||
      static_cast<double>(claimed) <
          kLeastExpansion * static_cast<double>(fileSize) - static_cast<double>(kGzipOverhead)) {
    ::close(fd);
    failure = Failure(FlatFault::ExpandsTooFar, {}, claimed);
    return false;
  }

  // gzdopen takes the descriptor over; gzclose closes it.
  gzFile gz = gzdopen(fd, "rb");
  if (gz == nullptr) {
    ::close(fd);
    failure = Failure(FlatFault::CannotOpen, "zlib cannot read it");
    return false;
  }
  out.clear();
  // The trailer is a hint, not a promise: reserve what it claims (with room
  // for the last chunk read and the padding to whole records, so that a true
  // trailer never makes the buffer move), but count what really comes out.
  out.reserve(static_cast<std::size_t>(claimed) + kChunk + 2880);
  bool ok = true;
  for (;;) {
    const std::size_t at = out.size();
    if (progress && !progress(static_cast<double>(gzoffset(gz)) / static_cast<double>(fileSize))) {
      failure = Failure(FlatFault::Cancelled);
      ok = false;
      break;
    }
    if (static_cast<long long>(at) > maxBytes) {
      failure = Failure(FlatFault::ExpandsTooFar, {}, static_cast<long long>(at));
      ok = false;
      break;
    }
    out.resize(at + kChunk);
    const int n = gzread(gz, out.data() + at, kChunk);
    if (n < 0) {
      int code = 0;
      const char* text = gzerror(gz, &code);
      failure = Failure(FlatFault::NotFits, text != nullptr ? text : "gzip data damaged");
      ok = false;
      break;
    }
    out.resize(at + static_cast<std::size_t>(n));
    if (n == 0) break;
  }
  gzclose(gz);
  if (!ok) {
    out.clear();
    out.shrink_to_fit();
  }
  return ok;
}

}  // namespace ombrelune
