// The committed FITS fixtures (tests/data/flat) against what their README
// says, read with a few lines of our own rather than cfitsio: a fixture that
// drifted from its description would make the reader's tests check the wrong
// thing.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ombrelune::testing {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(OMBRELUNE_TEST_DATA) + "/flat/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One header: its cards' values as written (strings without their quotes
// and trailing blanks) and where the data that follows it starts.
struct Header {
  std::map<std::string, std::string> values;
  size_t dataStart = 0;

  std::string operator[](const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? "(missing)" : it->second;
  }
  long Integer(const std::string& key) const { return std::stol((*this)[key]); }
};

Header ReadHeader(const std::string& file, size_t at) {
  Header h;
  for (size_t card = at; card + 80 <= file.size(); card += 80) {
    const std::string key = file.substr(card, 8).substr(0, file.substr(card, 8).find(' '));
    if (key == "END") {
      h.dataStart = (card + 80 + 2879) / 2880 * 2880;
      return h;
    }
    if (file.compare(card + 8, 2, "= ") != 0) continue;
    std::string value = file.substr(card + 10, 70);
    if (value.find_first_not_of(' ') != std::string::npos &&
        value[value.find_first_not_of(' ')] == '\'') {
      value = value.substr(value.find('\'') + 1);
      value = value.substr(0, value.find('\''));  // no doubled quotes in our fixtures
      value = value.substr(0, value.find_last_not_of(' ') + 1);
    } else {
      value = value.substr(0, value.find('/'));
      value.erase(0, value.find_first_not_of(' '));
      value = value.substr(0, value.find_last_not_of(' ') + 1);
    }
    h.values[key] = value;
  }
  ADD_FAILURE() << "no END card";
  return h;
}

// The stored value of pixel `index`, big-endian, as a double (NaN stays NaN).
double Stored(const std::string& file, size_t start, int bitpix, size_t index) {
  const size_t bytes = static_cast<size_t>(std::abs(bitpix) / 8);
  std::uint64_t bits = 0;
  for (size_t b = 0; b < bytes; ++b) {
    bits = (bits << 8) | static_cast<unsigned char>(file[start + index * bytes + b]);
  }
  switch (bitpix) {
    case 8:
      return static_cast<double>(bits);
    case 16:
      return static_cast<std::int16_t>(bits);
    case 32:
      return static_cast<std::int32_t>(bits);
    case -32:
      return std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    default:
      return std::bit_cast<double>(bits);
  }
}

std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xffffffff;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

std::uint32_t LittleEndian32(const std::string& file, size_t at) {
  std::uint32_t v = 0;
  for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(file[at + b]);
  return v;
}

using Pattern = std::function<double(int c, int r, int p)>;
const Pattern kCamera = [](int c, int r, int) { return 32000 + c + 100 * r; };
const Pattern kInt16 = [](int c, int r, int) { return 1000 + c + 100 * r; };
const Pattern kUint8 = [](int c, int r, int) { return c + 2 * r; };
const Pattern kReal = [](int c, int r, int) { return (1000 + c + 100 * r) / 1024.0; };

TEST(FlatFixtures, ImagesHoldTheirDocumentedPatternAndKeywords) {
  struct Case {
    const char* file;
    int bitpix;
    int width;
    int height;
    int planes;
    bool inExtension;
    Pattern pattern;
    std::vector<std::pair<int, int>> special;  // NaN, or BLANK stored
    std::map<std::string, std::string> keywords;
  };
  const Case cases[] = {
      {"camera_u16.fits",
       16,
       66,
       64,
       1,
       false,
       kCamera,
       {},
       {{"BZERO", "32768"}, {"IMAGETYP", "FLAT"}, {"XPIXSZ", "3.76"}, {"XBINNING", "1"}}},
      {"float32_nan.fits", -32, 66, 64, 1, false, kReal, {{0, 0}, {5, 7}, {33, 10}, {65, 63}}, {}},
      {"colour_cube_u8.fits",
       8,
       66,
       64,
       3,
       false,
       [](int c, int r, int p) { return c + r + 60 * p; },
       {},
       {{"NAXIS3", "3"}, {"FRAME", "Flat"}, {"IMAGETYP", "Flat Frame"}}},
      {"int16_blank.fits",
       16,
       66,
       64,
       1,
       false,
       kInt16,
       {{1, 0}, {10, 20}, {65, 0}, {0, 63}},
       {{"BLANK", "-32768"}, {"XBINNING", "2"}, {"XPIXSZ", "3.76"}, {"BLKLEVEL", "100"}}},
      {"uint8.fits",
       8,
       66,
       64,
       1,
       false,
       kUint8,
       {},
       {{"XBINNING", "2"}, {"XPIXSZ", "7.52"}, {"OFFSET", "16"}}},
      {"int32.fits",
       32,
       66,
       64,
       1,
       false,
       [](int c, int r, int) { return 70000 + c + 1000 * r; },
       {},
       {{"PIXSIZE1", "3.76"}, {"XBINNING", "2"}, {"PEDESTAL", "100"}}},
      {"float64.fits", -64, 66, 64, 1, false, kReal, {}, {}},
      {"flat[1](a).fits", 8, 66, 64, 1, false, kUint8, {}, {}},
      {"image_in_extension.fits",
       8,
       66,
       64,
       1,
       true,
       kUint8,
       {},
       {{"XTENSION", "IMAGE"}, {"XPIXSZ", "3.76"}}},
      {"all_zero.fits", 8, 66, 64, 1, false, [](int, int, int) { return 0; }, {}, {}},
      {"small_32x32.fits", 16, 32, 32, 1, false, kCamera, {}, {{"BZERO", "32768"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string file = Fixture(c.file);
    Header h = ReadHeader(file, 0);
    if (c.inExtension) {
      EXPECT_EQ(h["NAXIS"], "0");
      EXPECT_EQ(h["IMAGETYP"], "FLAT") << "in the primary HDU";
      h = ReadHeader(file, h.dataStart);
    }
    ASSERT_EQ(h.Integer("BITPIX"), c.bitpix);
    ASSERT_EQ(h.Integer("NAXIS1"), c.width);
    ASSERT_EQ(h.Integer("NAXIS2"), c.height);
    for (const auto& [key, value] : c.keywords) EXPECT_EQ(h[key], value) << key;
    const size_t pixels = static_cast<size_t>(c.width) * c.height * c.planes;
    const size_t dataBytes = pixels * std::abs(c.bitpix) / 8;
    ASSERT_EQ(file.size(), h.dataStart + (dataBytes + 2879) / 2880 * 2880);
    const double bzero = h.values.count("BZERO") ? 32768 : 0;

    int wrong = 0;
    for (int p = 0; p < c.planes; ++p) {
      for (int r = 0; r < c.height; ++r) {
        for (int col = 0; col < c.width; ++col) {
          const size_t index = (static_cast<size_t>(p) * c.height + r) * c.width + col;
          const double stored = Stored(file, h.dataStart, c.bitpix, index);
          const bool special =
              std::find(c.special.begin(), c.special.end(), std::pair{col, r}) != c.special.end();
          const bool ok = !special       ? stored + bzero == c.pattern(col, r, p)
                          : c.bitpix < 0 ? std::isnan(stored)
                                         : stored == h.Integer("BLANK");
          if (!ok && ++wrong <= 5)
            ADD_FAILURE() << "pixel (" + std::to_string(col) + ", " + std::to_string(r) + ", " +
                                 std::to_string(p) + ")";
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(FlatFixtures, CompressedAndBrokenFilesAreWhatTheySay) {
  const std::string uint8 = Fixture("uint8.fits");
  const std::string gz = Fixture("uint8.fits.gz");
  ASSERT_GT(gz.size(), 18u);
  EXPECT_EQ(gz.substr(0, 2), "\x1f\x8b");
  EXPECT_EQ(LittleEndian32(gz, gz.size() - 8), Crc32(uint8)) << "the member holds uint8.fits";
  EXPECT_EQ(LittleEndian32(gz, gz.size() - 4), uint8.size());

  const std::string claim = Fixture("size_trailer_1_25_gib.fits.gz");
  EXPECT_LT(claim.size(), 1024u);
  EXPECT_EQ(claim.substr(0, claim.size() - 4), gz.substr(0, gz.size() - 4)) << "a sound member";
  EXPECT_EQ(LittleEndian32(claim, claim.size() - 4), 1342177280u) << "above 1 GiB";

  const std::string fz = Fixture("camera_u16.fits.fz");
  const Header primary = ReadHeader(fz, 0);
  EXPECT_EQ(primary["NAXIS"], "0");
  const Header image = ReadHeader(fz, primary.dataStart);
  EXPECT_EQ(image["XTENSION"], "BINTABLE");
  EXPECT_EQ(image["ZIMAGE"], "T");
  EXPECT_EQ(image["ZCMPTYPE"], "RICE_1");
  EXPECT_EQ(image["ZBITPIX"], "16");
  EXPECT_EQ(image["ZNAXIS1"], "66");
  EXPECT_EQ(image["ZNAXIS2"], "64");
  EXPECT_EQ(image["BZERO"], "32768");
  EXPECT_EQ(image["IMAGETYP"], "FLAT");

  EXPECT_EQ(Fixture("empty.fits").size(), 0u);
  EXPECT_NE(Fixture("text.fits").substr(0, 9), "SIMPLE  =");
  const std::string truncated = Fixture("truncated.fits");
  EXPECT_EQ(truncated, uint8.substr(0, 2880 + 66 * 64 / 2));
  const std::string huge = Fixture("huge_header_only.fits");
  const Header claimed = ReadHeader(huge, 0);
  EXPECT_EQ(claimed["NAXIS1"], "200000");
  EXPECT_EQ(claimed["NAXIS2"], "200000");
  EXPECT_EQ(huge.size(), 2880u) << "no data at all";
}

}  // namespace
}  // namespace ombrelune::testing
