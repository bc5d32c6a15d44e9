#pragma once

#include <optional>
#include <string>
#include <vector>

#include "flat/flat_fault.h"

// One image of a FITS file, read a row at a time: memory holds a row and
// cfitsio's own buffers, whatever the size of the image. The file name is
// taken literally: "flat[1].fits" is a file, never cfitsio's extension syntax.
namespace ombrelune {

struct FlatImageInfo {
  long long width = 0;   // NAXIS1: columns
  long long height = 0;  // NAXIS2: rows, in file order
  int planes = 1;        // NAXIS3, 1 for a two-axis image
  int bitpix = 0;        // as stored (16 for the unsigned 16-bit data of cameras)
  // The largest value the data can hold once BZERO and BSCALE are applied;
  // infinite for floating-point data, which has no saturation level.
  double fullScale = 0;
  bool gzipped = false;
  bool tileCompressed = false;
  // Keywords, from the image's HDU or else the primary one.
  std::optional<double> pixsize1;  // PIXSIZE1, um, unbinned (INDI)
  std::optional<double> xbinning;  // XBINNING
  std::optional<double> xpixsz;    // XPIXSZ, um: binned or not, writers disagree
  // OFFSET, BLKLEVEL or PEDESTAL, the first present: the camera's offset.
  std::optional<double> offsetKeyword;
  std::string frameType;  // IMAGETYP, else FRAME; empty when neither is there
  // Planes read: 3 colour planes are summed, otherwise only the first counts.
  int PlanesRead() const { return planes == 3 ? 3 : 1; }
  // Whether the frame type calls it a light frame ("Light Frame", "LIGHT"...).
  // Only a hint, never a gate: a flat saved under the wrong type is still a
  // flat, but a real light frame shows the sky, not the vignetting.
  bool CallsItselfLight() const;
};

class FitsImage {
 public:
  FitsImage() = default;
  ~FitsImage();
  FitsImage(const FitsImage&) = delete;
  FitsImage& operator=(const FitsImage&) = delete;

  // Opens the first image with at least two axes and reads its header. A
  // gzip file is expanded in memory, refused beforehand when its size
  // trailer (or its expansion, counted as it goes) passes the limit; that
  // expansion is what `progress` follows, and what it can stop.
  bool Open(const std::string& path, const FlatLimits& limits, FlatFailure& failure,
            const FlatProgress& progress = {});
  // The same from bytes in memory (copied: cfitsio needs them padded).
  bool OpenMemory(const void* data, std::size_t size, const FlatLimits& limits,
                  FlatFailure& failure);

  const FlatImageInfo& Info() const { return info; }

  // Row `row` (0 first, in file order) of plane `plane` into `out`, Info().width
  // values, BZERO and BSCALE applied; blank and not-a-number pixels are NaN.
  bool ReadRow(long long row, int plane, float* out, FlatFailure& failure);

 private:
  bool OpenFits(const std::string& path, const void* data, std::size_t size,
                long long availableBytes, const FlatLimits& limits, FlatFailure& failure);
  bool FindImage(long long availableBytes, const FlatLimits& limits, FlatFailure& failure);
  void ReadKeywords();
  void Close();

  // cfitsio's fitsfile, an unnamed struct that cannot be declared here.
  void* handle = nullptr;
  FlatImageInfo info;
  // A gzip file's content or bytes given in memory, which cfitsio then reads
  // as memory; its memory driver wants a pointer and a size it may update.
  std::vector<char> expanded;
  void* memory = nullptr;
  std::size_t memorySize = 0;
};

}  // namespace ombrelune
