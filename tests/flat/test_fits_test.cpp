#include "test_fits.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

// The writer's bytes against cards and values written out by hand from the
// FITS standard: positions of the cards, fixed-format columns, big-endian
// values, the padding of both parts to 2880 bytes.
namespace ombrelune::testing {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string Card(const std::string& text) {
  return text + std::string(80 - text.size(), ' ');
}

std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// The header part starting at `at`: the cards, END, then spaces to a block's end.
void ExpectHeader(const std::string& file, size_t at, const std::vector<std::string>& cards) {
  for (size_t n = 0; n < cards.size(); ++n) {
    EXPECT_EQ(file.substr(at + 80 * n, 80), Card(cards[n])) << "card " + std::to_string(n);
  }
  const size_t end = at + 80 * cards.size();
  EXPECT_EQ(file.substr(end, 80), Card("END"));
  EXPECT_EQ(file.find_first_not_of(' ', end + 3), at + 2880) << "spaces to the block's end";
}

TEST(TestFits, CardsBlocksAndBigEndianValues) {
  struct Case {
    const char* name;
    FitsImage image;
    std::vector<std::string> cards;  // after SIMPLE and before END
    std::string data;
  };
  const std::string axes[] = {"NAXIS   =                    2",
                              "NAXIS1  =                    2 / columns",
                              "NAXIS2  =                    2 / rows"};
  const auto with = [&](const char* bitpix, std::vector<std::string> more) {
    std::vector<std::string> cards = {bitpix, axes[0], axes[1], axes[2]};
    cards.insert(cards.end(), more.begin(), more.end());
    return cards;
  };
  const Case cases[] = {
      {"BITPIX 8, unsigned bytes",
       {.bitpix = 8, .width = 2, .height = 2, .values = {0, 1, 200, 255}},
       with("BITPIX  =                    8", {}),
       Bytes({0x00, 0x01, 0xc8, 0xff})},
      {"BITPIX 16, rounded to the nearest",
       {.bitpix = 16, .width = 2, .height = 2, .values = {-2, 257.6, 32767, -32768}},
       with("BITPIX  =                   16", {}),
       Bytes({0xff, 0xfe, 0x01, 0x02, 0x7f, 0xff, 0x80, 0x00})},
      {"BITPIX 16 with BZERO 32768, the cameras' unsigned values",
       {.bitpix = 16, .unsigned16 = true, .width = 2, .height = 2, .values = {0, 1, 32768, 65535}},
       with("BITPIX  =                   16",
            {"BZERO   =                32768 / unsigned 16-bit values",
             "BSCALE  =                    1"}),
       Bytes({0x80, 0x00, 0x80, 0x01, 0x00, 0x00, 0x7f, 0xff})},
      {"BITPIX 32",
       {.bitpix = 32, .width = 2, .height = 2, .values = {16909060, -1, 2147483647, -2147483648.0}},
       with("BITPIX  =                   32", {}),
       Bytes({0x01, 0x02, 0x03, 0x04, 0xff, 0xff, 0xff, 0xff, 0x7f, 0xff, 0xff, 0xff, 0x80, 0x00,
              0x00, 0x00})},
      {"BITPIX -32, NaN as the quiet NaN",
       {.bitpix = -32, .width = 2, .height = 2, .values = {1.5, -2, kNaN, 0}},
       with("BITPIX  =                  -32", {}),
       Bytes({0x3f, 0xc0, 0x00, 0x00, 0xc0, 0x00, 0x00, 0x00, 0x7f, 0xc0, 0x00, 0x00, 0x00, 0x00,
              0x00, 0x00})},
      {"BITPIX -64",
       {.bitpix = -64, .width = 2, .height = 2, .values = {1.5, -2, kNaN, 0}},
       with("BITPIX  =                  -64", {}),
       Bytes({0x3f, 0xf8, 0, 0, 0, 0, 0, 0, 0xc0, 0x00, 0, 0, 0, 0, 0, 0,
              0x7f, 0xf8, 0, 0, 0, 0, 0, 0, 0,    0,    0, 0, 0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = FitsBytes(c.image);
    ASSERT_EQ(file.size(), 2 * 2880u) << "one header block, one data block";
    std::vector<std::string> cards = {"SIMPLE  =                    T / conforms to FITS standard"};
    cards.insert(cards.end(), c.cards.begin(), c.cards.end());
    ExpectHeader(file, 0, cards);
    EXPECT_EQ(file.substr(2880, c.data.size()), c.data);
    EXPECT_EQ(file.find_first_not_of('\0', 2880 + c.data.size()), std::string::npos)
        << "zeros to the block's end";
  }
}

// Under a decimal-comma locale too (the suite runs once more under fr_FR).
TEST(TestFits, HeaderValuesInFixedFormatWithAFullStop) {
  const FitsImage image{
      .bitpix = 8,
      .width = 1,
      .height = 1,
      .values = {7},
      .cards = {{"IMAGETYP", std::string("FLAT"), ""},
                {"OBSERVER", std::string("O'Brien"), "quotes doubled"},
                {"XBINNING", 2LL, "binning"},
                {"OFFSET", -12LL, ""},
                {"XPIXSZ", 3.76, "um"},
                {"EXPTIME", 2.0, ""},
                {"BIG", 1e20, ""},
                {"SMALL", 1.25e-7, ""},
                {"FLIPPED", false, ""},
                {"COMMENTS", std::string("x"), std::string(100, 'c')}},
  };
  const std::string file = FitsBytes(image);
  ExpectHeader(file, 0,
               {"SIMPLE  =                    T / conforms to FITS standard",
                "BITPIX  =                    8", "NAXIS   =                    2",
                "NAXIS1  =                    1 / columns", "NAXIS2  =                    1 / rows",
                "IMAGETYP= 'FLAT    '", "OBSERVER= 'O''Brien'           / quotes doubled",
                "XBINNING=                    2 / binning", "OFFSET  =                  -12",
                "XPIXSZ  =                 3.76 / um", "EXPTIME =                  2.0",
                "BIG     =              1.0E+20", "SMALL   =             1.25E-07",
                "FLIPPED =                    F",
                "COMMENTS= 'x       '           / " + std::string(80 - 33, 'c')});
}

TEST(TestFits, ImageExtensionBehindAnEmptyPrimary) {
  const FitsImage image{.bitpix = 16,
                        .unsigned16 = true,
                        .width = 2,
                        .height = 1,
                        .values = {0, 65535},
                        .cards = {{"XPIXSZ", 3.76, ""}},
                        .inExtension = true,
                        .primaryCards = {{"IMAGETYP", std::string("FLAT"), ""}}};
  const std::string file = FitsBytes(image);
  ASSERT_EQ(file.size(), 3 * 2880u);
  ExpectHeader(file, 0,
               {"SIMPLE  =                    T / conforms to FITS standard",
                "BITPIX  =                    8",
                "NAXIS   =                    0 / no data: the image is in the extension",
                "EXTEND  =                    T", "IMAGETYP= 'FLAT    '"});
  ExpectHeader(
      file, 2880,
      {"XTENSION= 'IMAGE   '           / image extension", "BITPIX  =                   16",
       "NAXIS   =                    2", "NAXIS1  =                    2 / columns",
       "NAXIS2  =                    1 / rows", "PCOUNT  =                    0",
       "GCOUNT  =                    1", "BZERO   =                32768 / unsigned 16-bit values",
       "BSCALE  =                    1", "XPIXSZ  =                 3.76"});
  EXPECT_EQ(file.substr(5760, 4), Bytes({0x80, 0x00, 0x7f, 0xff}));
}

TEST(TestFits, PlanesOneAfterTheOtherAndBlankForNaN) {
  const FitsImage image{.bitpix = 16,
                        .width = 2,
                        .height = 1,
                        .planes = 3,
                        .values = {1, 2, kNaN, 4, 5, 6},
                        .blank = -32768};
  const std::string file = FitsBytes(image);
  EXPECT_EQ(file.substr(2 * 80, 80), Card("NAXIS   =                    3"));
  EXPECT_EQ(file.substr(5 * 80, 80), Card("NAXIS3  =                    3"));
  EXPECT_EQ(file.substr(6 * 80, 80), Card("BLANK   =               -32768 / undefined pixels"));
  EXPECT_EQ(file.substr(2880, 12),
            Bytes({0x00, 0x01, 0x00, 0x02, 0x80, 0x00, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06}));
}

TEST(TestFits, RefusesWhatTheFormatCannotHold) {
  struct Case {
    const char* name;
    FitsImage image;
  };
  const auto one = [](int bitpix, double v) {
    return FitsImage{.bitpix = bitpix, .width = 1, .height = 1, .values = {v}};
  };
  const auto card = [&](FitsCard c) {
    FitsImage image = one(8, 0);
    image.cards = {std::move(c)};
    return image;
  };
  FitsImage negativeUnsigned = one(16, -1);
  negativeUnsigned.unsigned16 = true;
  FitsImage blankFloat = one(-32, 0);
  blankFloat.blank = 0;
  FitsImage missingValue = one(8, 0);
  missingValue.width = 2;
  const Case cases[] = {
      {"256 in bytes", one(8, 256)},
      {"32768 in signed 16-bit integers", one(16, 32768)},
      {"-1 as an unsigned 16-bit value", negativeUnsigned},
      {"2^31 in 32-bit integers", one(32, 2147483648.0)},
      {"1e39 in a float", one(-32, 1e39)},
      {"NaN in integers without BLANK", one(16, kNaN)},
      {"BLANK for floating-point data", blankFloat},
      {"BITPIX 12", one(12, 0)},
      {"fewer values than pixels", missingValue},
      {"lower-case keyword", card({"xpixsz", 3.76, ""})},
      {"nine-letter keyword", card({"XPIXELSIZ", 3.76, ""})},
      {"text of 69 characters", card({"NOTE", std::string(69, 'a'), ""})},
      {"infinite real value", card({"XPIXSZ", std::numeric_limits<double>::infinity(), ""})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(FitsBytes(c.image), std::invalid_argument);
  }
  EXPECT_NO_THROW(FitsBytes(card({"NOTE", std::string(68, 'a'), ""}))) << "68 characters fit";
}

TEST(TestFits, WritesTheBytesToAFile) {
  const FitsImage image{.bitpix = 8, .width = 1, .height = 1, .values = {42}};
  const std::string path =
      ::testing::TempDir() + "test_fits_" + std::to_string(::getpid()) + ".fits";
  WriteFits(path, image);
  std::ifstream in(path, std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::remove(path.c_str());
  EXPECT_EQ(written, FitsBytes(image));
  EXPECT_THROW(WriteFits(path + ".missing/flat.fits", image), std::runtime_error);
}

}  // namespace
}  // namespace ombrelune::testing
