#pragma once

#include <cstddef>
#include <cstdint>

// cfitsio's Rice decoder trusts the data it is given: a run of zero bits that
// a damaged tile never ends makes it read past the tile's bytes until the
// process dies. Each tile is first walked here, reading exactly what the
// decoder will read but never past the end, so that a damaged tile is refused
// instead of decoded.
namespace ombrelune {

// True when decoding `count` values of `bytesPerValue` (1, 2 or 4) from the
// `size` bytes at `data` in blocks of `blockSize` stays inside those bytes.
bool RiceTileFits(const std::uint8_t* data, std::size_t size, long long count, int bytesPerValue,
                  int blockSize);

}  // namespace ombrelune
