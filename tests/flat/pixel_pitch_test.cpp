/*
 * Checks DecidePitch, which picks a flat's pixel size in micrometres and reports the rule it used.
 * The sources are a size given by the user, the PIXSIZE1, XPIXSZ and XBINNING keywords, or the
 * sensor width over the column count. Each case builds a FlatImageInfo with Image and checks the
 * pitch to within 1e-9 µm, along with the rule. NothingToGoOn covers the inputs for which no pitch
 * is returned.
 */
#include "flat/pixel_pitch.h"

#include <gtest/gtest.h>

namespace ombrelune {
namespace {

// A 6248-column flat of a 23.5 mm wide sensor (3.76 um pixels), or binned 2 x 2.
FlatImageInfo Image(long long width, std::optional<double> xpixsz, std::optional<double> xbinning,
                    std::optional<double> pixsize1 = std::nullopt) {
  FlatImageInfo image;
  image.width = width;
  image.height = width * 2 / 3;
  image.xpixsz = xpixsz;
  image.xbinning = xbinning;
  image.pixsize1 = pixsize1;
  return image;
}

TEST(PixelPitch, RulesInOrder) {
  struct Case {
    const char* name;
    FlatImageInfo image;
    std::optional<double> given;
    double sensorWidth;
    double um;
    PitchRule rule;
  };
  // Worked numbers against the 23.5 mm sensor: 3124 columns × 7.52 µm is 23.49 mm, so a binned
  // XPIXSZ fits. 3124 × 3.76 µm is only 11.75 mm, but doubling by XBINNING 2 fits. With 1000
  // columns, neither 3.76 mm nor 7.52 mm comes near 23.5 mm, so the value is kept as written. With
  // no keyword, 23.5 mm over 6250 columns gives 3.76 µm.
  const Case cases[] = {
      {"the user's value wins over every keyword", Image(6248, 3.76, 1, 3.76), 4.5, 23.5, 4.5,
       PitchRule::Given},
      {"PIXSIZE1 is unbinned: times XBINNING",
       Image(3124, 7.52, 2, 3.76),
       {},
       23.5,
       7.52,
       PitchRule::PixSize},
      {"XPIXSZ already binned fits the sensor",
       Image(3124, 7.52, 2),
       {},
       23.5,
       7.52,
       PitchRule::XPixSzBinned},
      {"XPIXSZ unbinned: only times XBINNING fits",
       Image(3124, 3.76, 2),
       {},
       23.5,
       7.52,
       PitchRule::XPixSzUnbinned},
      {"neither reading fits: taken as written",
       Image(1000, 3.76, 2),
       {},
       23.5,
       3.76,
       PitchRule::XPixSzBinned},
      {"no keyword: the sensor width over the columns",
       Image(6250, {}, {}),
       {},
       23.5,
       3.76,
       PitchRule::SensorWidth},
      {"a damaged XPIXSZ is passed over",
       Image(6250, -3.76, 1),
       {},
       23.5,
       3.76,
       PitchRule::SensorWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<PixelPitch> pitch = DecidePitch(c.image, c.given, c.sensorWidth);
    ASSERT_TRUE(pitch);
    EXPECT_NEAR(pitch->um, c.um, 1e-9);
    EXPECT_EQ(pitch->rule, c.rule);
  }
}

TEST(PixelPitch, NothingToGoOn) {
  // With no keyword, no given value and a sensor width of 0, there is nothing to divide, so no
  // pitch is returned.
  EXPECT_FALSE(DecidePitch(Image(6248, {}, {}), std::nullopt, 0));
  // A given size of -1 yields no pitch, even though XPIXSZ 3.76 is in the header, so a bad given
  // value does not fall back to a keyword.
  EXPECT_FALSE(DecidePitch(Image(6248, 3.76, 1), -1.0, 23.5)) << "a given size must be positive";
}

}  // namespace
}  // namespace ombrelune
