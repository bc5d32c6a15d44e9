/*
 * Tests the synthetic flat writer. A flat rendered from a telescope configuration and kFlatModel
 * is written as FITS, then measured back with MeasureFlat and compared with PredictedShare and
 * CompareFlat. The other tests check that a failed rename or a cancellation leaves the folder as
 * it was, and that sizes that cannot be made are refused with the matching fault.
 */
#include "flat/synthetic_flat.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>

#include "flat/flat_compare.h"
#include "flat/flat_measure.h"
#include "flat_model.h"
#include "storage/test_files.h"

namespace ombrelune {
namespace {

using test::TempDir;

// The default telescope on an APS-C sensor with a 44 mm drawtube, which
// vignettes the corners; a coarse pitch keeps the image near 1.5 Mpx.
TelescopeConfig ApsC() {
  TelescopeConfig c = StartupDefaults();
  c.correctorEnabled = 0;
  c.focuserEnabled = 1;
  c.focuserDiameter = 44;
  c.focuserToFocus = 100;
  c.sensorWidth = 23.5;
  c.sensorHeight = 15.6;
  c.sensorDiagonal = std::hypot(23.5, 15.6);
  return c;
}

SyntheticFlatRequest Request(double pitchUm) {
  // Only the pitch changes between the tests; the other two fields stay fixed.
  return {pitchUm, "Ombrelune test", 1809};
}

TEST(SyntheticFlat, MeasuredBackAsPredicted) {
  const TempDir dir;
  const TelescopeConfig config = ApsC();
  const std::string path = dir.File("predicted.fits");
  FlatFailure failure;
  ASSERT_TRUE(WriteSyntheticFlat(path, config, Request(16), kFlatModel, failure)) << failure.detail;

  FlatOptions options;
  options.sensorWidthMm = config.sensorWidth;
  FlatMeasurement flat;
  ASSERT_TRUE(MeasureFlat(path, options, flat, failure)) << failure.detail;
  // Width and height over the pitch, rounded; the pitch comes from XPIXSZ.
  EXPECT_EQ(flat.image.width, 1469);
  EXPECT_EQ(flat.image.height, 975);
  EXPECT_EQ(flat.image.bitpix, -32);
  EXPECT_EQ(flat.image.frameType, "FLAT");
  // 1469 columns × 16 µm is 23.5 mm, which matches the sensor width set in the options, so the
  // written XPIXSZ is taken as already binned.
  EXPECT_EQ(flat.pitch.rule, PitchRule::XPixSzBinned);
  EXPECT_DOUBLE_EQ(flat.pitch.um, 16);

  EXPECT_NEAR(flat.fit.centreX, 0, 0.01);
  EXPECT_NEAR(flat.fit.centreY, 0, 0.01);
  // Every profile node must lie within 0.001 of the model's predicted share at the same radius.
  for (const ProfileNode& node : flat.fit.profile) {
    SCOPED_TRACE(node.radiusMm);
    EXPECT_NEAR(node.level, PredictedShare(config, kFlatModel, node.radiusMm), 0.001);
  }
  const FlatComparison comparison = CompareFlat(flat, config, kFlatModel);
  // The fully lit field is compared with the prediction to within 0.1 mm, and the 44 mm drawtube
  // must be the stop that limits it.
  EXPECT_NEAR(comparison.measuredFieldMm, comparison.predictedFieldMm, 0.1);
  EXPECT_EQ(comparison.limitingStop, Stop::Focuser);
}

TEST(SyntheticFlat, FailedRenameKeepsTheOldFileAndLeavesNoTemporary) {
  const TempDir dir;
  const std::string path = dir.File("flat.fits");
  test::WriteBytes(path, "an older flat");
  test::FaultyFiles files;
  files.renameError = EIO;
  FlatFailure failure;
  // A 100 µm pitch keeps the image near 235 × 156 pixels. The injected EIO makes only the final
  // rename fail.
  EXPECT_FALSE(WriteSyntheticFlat(path, ApsC(), Request(100), kFlatModel, failure, {}, files));
  EXPECT_EQ(failure.fault, FlatFault::CannotWrite);
  EXPECT_EQ(test::ReadBytes(path), "an older flat");
  // Exactly one entry must remain, the old file, so the temporary written before the rename has
  // been removed.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(SyntheticFlat, RefusedSizes) {
  TelescopeConfig config = ApsC();
  PixelSize size;
  FlatFailure failure;
  // A pitch of 0 gives no pixel count at all, which is reported as an unknown pitch.
  EXPECT_FALSE(SyntheticFlatSize(config, 0, size, failure));
  EXPECT_EQ(failure.fault, FlatFault::UnknownPitch);
  EXPECT_FALSE(SyntheticFlatSize(config, 0.01, size, failure)) << "2350 x 1560 thousand pixels";
  EXPECT_EQ(failure.fault, FlatFault::TooManyPixels);
  config.sensorWidth = 0;
  // A zero sensor width gives no columns, which is refused as too small.
  EXPECT_FALSE(SyntheticFlatSize(config, 3.76, size, failure));
  EXPECT_EQ(failure.fault, FlatFault::TooSmall);
}

TEST(SyntheticFlat, CancelledWritesNothing) {
  const TempDir dir;
  const std::string path = dir.File("flat.fits");
  FlatFailure failure;
  // The progress callback refuses on its first call, and the folder must stay empty afterwards,
  // without even a temporary file.
  EXPECT_FALSE(WriteSyntheticFlat(path, ApsC(), Request(16), kFlatModel, failure,
                                  [](double) { return false; }));
  EXPECT_EQ(failure.fault, FlatFault::Cancelled);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace ombrelune
