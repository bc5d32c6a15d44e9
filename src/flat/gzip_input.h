#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "flat/flat_fault.h"

// Compressed files. cfitsio would expand any compressed file it is given, in
// memory and without a limit: a small file can claim gigabytes. We recognise
// the compression ourselves and expand gzip under a limit; other kinds are
// refused.
namespace ombrelune {

enum class Packing { Plain, Gzip, OtherCompression };

// From the first bytes of a file (fewer than 4 is fine).
Packing PackingOf(const unsigned char* head, std::size_t size);

// Expands the gzip file at `path` (`fileSize` bytes) into `out`. Refused before
// anything is expanded when the size trailer (the expanded size modulo 2^32)
// is over `maxBytes`, or is smaller than the compressed data could ever be,
// which means it wrapped past 4 GiB; refused as it goes when the expansion
// passes `maxBytes` anyway (several gzip members, or a trailer that lies).
// `progress` is told the share of the compressed file read.
bool ExpandGzip(const std::string& path, long long fileSize, long long maxBytes,
                std::vector<char>& out, FlatFailure& failure, const FlatProgress& progress = {});

}  // namespace ombrelune
