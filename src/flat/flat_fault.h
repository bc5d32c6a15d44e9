#pragma once

#include <functional>
#include <string>

// Why a flat frame could not be read or written. The library only names the
// fault and carries the facts; each front end words it in its own language.
namespace ombrelune {

enum class FlatFault {
  CannotOpen,       // the file cannot be opened or read (detail: the system's reason)
  NotFits,          // not a FITS file at all
  Truncated,        // the header announces more data than the file holds
  NoImage,          // no image with at least two axes
  TooSmall,         // under 64 x 64 pixels
  TooManyPixels,    // more pixels than we ever read or write (first x second)
  ExpandsTooFar,    // compressed data that would expand past the limit (first: bytes, when known)
  CompressedOther,  // compressed, but not with gzip
  NoLight,          // every block at or below the offset
  UnknownPitch,     // no pixel size given, none in the file, no sensor width
  ReadFailed,       // cfitsio failed while reading (detail: its messages)
  CannotWrite,      // the synthetic flat could not be written (detail: the reason)
  Cancelled,        // the caller asked to stop
};

struct FlatFailure {
  FlatFault fault = FlatFault::ReadFailed;
  // The system's or cfitsio's own words, when they say more than the fault.
  std::string detail;
  // Sizes the messages quote: the pixels of a small image, the bytes of a
  // truncated or oversized one.
  long long first = 0;
  long long second = 0;
};

// The limits of a read. The defaults hold any sensor made today with room to
// spare; the fuzz target lowers them so that each input is quick.
struct FlatLimits {
  long long maxPixels = 1LL << 30;         // width x height x planes read
  long long maxExpandedBytes = 1LL << 30;  // a gzip file or a tile-compressed image, expanded
  long long maxTilePixels = 1LL << 24;     // one tile of a tile-compressed image
};

inline constexpr int MinFlatSide = 64;

// Told the share of the work done so far, now and then; returning false stops
// the work (the failure is then FlatFault::Cancelled).
using FlatProgress = std::function<bool(double done)>;

}  // namespace ombrelune
