#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flat/fits_image.h"
#include "flat/flat_measure.h"
#include "storage/test_files.h"
#include "test_fits.h"

namespace ombrelune {
namespace {

std::string Fixture(const char* name) {
  return std::string(OMBRELUNE_TEST_DATA) + "/flat/" + name;
}

struct Pixel {
  long long column;
  long long row;
  int plane;
  double value;  // NaN: a blank pixel
};

// Every fixture holds a pattern in its pixels (tests/data/flat/README.md).
TEST(FlatReader, ReadsEveryKindOfImageAsStored) {
  const double nan = std::nan("");
  struct Case {
    const char* file;
    int bitpix;
    int planes;
    double fullScale;
    std::vector<Pixel> pixels;
  };
  const double inf = INFINITY;
  const Case cases[] = {
      {"camera_u16.fits", 16, 1, 65535, {{0, 0, 0, 32000}, {65, 63, 0, 32000 + 65 + 6300}}},
      {"camera_u16.fits.fz", 16, 1, 65535, {{7, 3, 0, 32307}, {65, 63, 0, 38365}}},
      {"float32_nan.fits", -32, 1, inf, {{0, 0, 0, nan}, {1, 0, 0, 1001 / 1024.0}, {5, 7, 0, nan}}},
      {"float64.fits", -64, 1, inf, {{2, 1, 0, 1102 / 1024.0}}},
      {"colour_cube_u8.fits", 8, 3, 255, {{4, 5, 0, 9}, {4, 5, 2, 129}}},
      {"int16_blank.fits", 16, 1, 32767, {{1, 0, 0, nan}, {2, 0, 0, 1002}, {0, 63, 0, nan}}},
      {"uint8.fits", 8, 1, 255, {{10, 20, 0, 50}}},
      {"uint8.fits.gz", 8, 1, 255, {{10, 20, 0, 50}}},
      {"int32.fits", 32, 1, 2147483647.0, {{3, 2, 0, 72003}}},
      {"flat[1](a).fits", 8, 1, 255, {{65, 63, 0, 65 + 126}}},
      {"image_in_extension.fits", 8, 1, 255, {{1, 1, 0, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FitsImage fits;
    FlatFailure failure;
    ASSERT_TRUE(fits.Open(Fixture(c.file), FlatLimits{}, failure)) << failure.detail;
    const FlatImageInfo& info = fits.Info();
    EXPECT_EQ(info.width, 66);
    EXPECT_EQ(info.height, 64);
    EXPECT_EQ(info.bitpix, c.bitpix);
    EXPECT_EQ(info.planes, c.planes);
    EXPECT_EQ(info.fullScale, c.fullScale);
    std::vector<float> row(66);
    for (const Pixel& p : c.pixels) {
      ASSERT_TRUE(fits.ReadRow(p.row, p.plane, row.data(), failure));
      const float v = row[static_cast<std::size_t>(p.column)];
      if (std::isnan(p.value)) {
        EXPECT_TRUE(std::isnan(v)) << p.column << "," << p.row;
      } else {
        EXPECT_FLOAT_EQ(v, static_cast<float>(p.value)) << p.column << "," << p.row;
      }
    }
  }
}

TEST(FlatReader, KeywordsFromTheImageOrThePrimaryHeader) {
  struct Case {
    const char* file;
    std::optional<double> xpixsz, xbinning, pixsize1, offset;
    const char* frameType;
  };
  const Case cases[] = {
      {"camera_u16.fits", 3.76, 1, {}, {}, "FLAT"},
      {"camera_u16.fits.fz", 3.76, 1, {}, {}, "FLAT"},
      {"int16_blank.fits", 3.76, 2, {}, 100, ""},
      {"uint8.fits", 7.52, 2, {}, 16, ""},
      {"int32.fits", {}, 2, 3.76, 100, ""},
      {"colour_cube_u8.fits", {}, {}, {}, {}, "Flat Frame"},
      {"image_in_extension.fits", 3.76, 1, {}, {}, "FLAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FitsImage fits;
    FlatFailure failure;
    ASSERT_TRUE(fits.Open(Fixture(c.file), FlatLimits{}, failure)) << failure.detail;
    const FlatImageInfo& info = fits.Info();
    EXPECT_EQ(info.xpixsz, c.xpixsz);
    EXPECT_EQ(info.xbinning, c.xbinning);
    EXPECT_EQ(info.pixsize1, c.pixsize1);
    EXPECT_EQ(info.offsetKeyword, c.offset);
    EXPECT_EQ(info.frameType, c.frameType);
  }
}

TEST(FlatReader, RefusesWhatItCannotMeasureWithTheReason) {
  struct Case {
    const char* file;
    FlatFault fault;
  };
  const Case cases[] = {
      {"empty.fits", FlatFault::NotFits},
      {"text.fits", FlatFault::NotFits},
      {"truncated.fits", FlatFault::Truncated},
      {"huge_header_only.fits", FlatFault::Truncated},
      {"small_32x32.fits", FlatFault::TooSmall},
      {"size_trailer_1_25_gib.fits.gz", FlatFault::ExpandsTooFar},
      {"all_zero.fits", FlatFault::NoLight},
      // One bit changed in a Rice tile: cfitsio's decoder would read past the
      // tile's bytes until the process died.
      {"damaged_rice_tile.fits.fz", FlatFault::NotFits},
      {"no such file.fits", FlatFault::CannotOpen},
      {"", FlatFault::CannotOpen},  // the folder itself
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FlatOptions options;
    options.pixelSizeUm = 3.76;
    FlatMeasurement flat;
    FlatFailure failure;
    EXPECT_FALSE(MeasureFlat(Fixture(c.file), options, flat, failure));
    EXPECT_EQ(failure.fault, c.fault) << failure.detail;
  }
}

// Many small gzip members that together expand past the limit, while the last
// member's trailer announces a few kilobytes: the expansion itself is counted.
// The expansion also stops when the one waiting for it says so.
TEST(FlatReader, GzipExpansionStopsAtTheLimitOrWhenAsked) {
  const test::TempDir dir;
  const std::string zeros(1 << 20, '\0');
  uLongf packedSize = compressBound(zeros.size());
  std::vector<Bytef> member(packedSize + 18);
  // One gzip member: header, raw deflate of 1 MiB of zeros, CRC and size.
  z_stream z{};
  ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 16 + 15, 9, Z_DEFAULT_STRATEGY), Z_OK);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
  z.avail_in = static_cast<uInt>(zeros.size());
  z.next_out = member.data();
  z.avail_out = static_cast<uInt>(member.size());
  ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  member.resize(z.total_out);
  deflateEnd(&z);
  std::string bomb;
  for (int i = 0; i < 40; ++i) bomb.append(member.begin(), member.end());
  const std::string path = dir.File("bomb.fits.gz");
  test::WriteBytes(path, bomb);

  FlatOptions options;
  options.limits.maxExpandedBytes = 8 << 20;  // 40 MiB would expand; 8 allowed
  FlatMeasurement flat;
  FlatFailure failure;
  EXPECT_FALSE(MeasureFlat(path, options, flat, failure));
  EXPECT_EQ(failure.fault, FlatFault::ExpandsTooFar);

  std::vector<double> told;
  FitsImage fits;
  EXPECT_FALSE(fits.Open(path, FlatLimits{}, failure, [&](double done) {
    told.push_back(done);
    return told.size() < 3;
  }));
  EXPECT_EQ(failure.fault, FlatFault::Cancelled);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
  EXPECT_GT(told.back(), 0);
  EXPECT_LT(told.back(), 1);
}

// A header may claim any size: nothing is sized from it before the data is
// known to be there, and the pixel count is bounded whatever the data.
TEST(FlatReader, HeaderClaimsAreCheckedBeforeAnythingIsAllocated) {
  testing::FitsImage image;
  image.bitpix = 8;
  image.width = 256;
  image.height = 256;
  image.values.assign(256 * 256, 100);
  std::string bytes = testing::FitsBytes(image);
  FlatLimits limits;
  limits.maxPixels = 256 * 255;
  FitsImage fits;
  FlatFailure failure;
  EXPECT_FALSE(fits.OpenMemory(bytes.data(), bytes.size(), limits, failure));
  EXPECT_EQ(failure.fault, FlatFault::TooManyPixels);
  // The same header with its data cut short.
  bytes.resize(bytes.size() / 2);
  EXPECT_FALSE(fits.OpenMemory(bytes.data(), bytes.size(), FlatLimits{}, failure));
  EXPECT_EQ(failure.fault, FlatFault::Truncated);
}

TEST(FlatReader, OffsetAndSaturationBeforeTheBlocks) {
  // A flat at 60000 ADU with an offset of 10000 and its right half saturated:
  // the left half alone is measured, at 50000 ADU a pixel.
  testing::FitsImage image;
  image.bitpix = 16;
  image.unsigned16 = true;
  image.width = 128;
  image.height = 128;
  for (int r = 0; r < 128; ++r) {
    for (int c = 0; c < 128; ++c) image.values.push_back(c < 64 ? 60000 : 65000);
  }
  const std::string bytes = testing::FitsBytes(image);
  FlatOptions options;
  options.pixelSizeUm = 10;
  options.offsetAdu = 10000;
  FlatMeasurement flat;
  FlatFailure failure;
  ASSERT_TRUE(MeasureFlatMemory(bytes.data(), bytes.size(), options, flat, failure))
      << failure.detail;
  EXPECT_LT(flat.fit.largestRadiusMm, 0.64 * std::sqrt(2.0) + 0.05) << "the right half is out";
  for (const ProfileNode& node : flat.fit.profile) EXPECT_NEAR(node.level, 1, 1e-6);
}

}  // namespace
}  // namespace ombrelune
