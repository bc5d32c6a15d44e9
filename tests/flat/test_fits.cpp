/*
 * Builds FITS files in memory for the tests. The header is made of 80-character cards padded to
 * 2880-byte blocks, followed by the values as big-endian numbers of the BITPIX type, padded with
 * zero bytes to a whole block. FitsBytes checks the image's settings and throws
 * std::invalid_argument through Fail for any it cannot write. It puts the mandatory keywords
 * before the image's own cards. When inExtension is set, an empty primary header carrying
 * primaryCards comes first, and the image goes into an IMAGE extension. WriteFits writes those
 * bytes to a file and throws std::runtime_error if the stream fails.
 */
#include "test_fits.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <stdexcept>

namespace ombrelune::testing {
namespace {

constexpr size_t kCard = 80;
constexpr size_t kBlock = 2880;

void Fail(const std::string& what) {
  throw std::invalid_argument("FITS writer: " + what);
}

std::string Integer(long long v) {
  // 24 characters hold any long long, whose longest form is 20 characters with its sign.
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

// The shortest text that reads back as the same double, with the full stop
// and the mantissa's decimal point the standard asks of a real value
// ("2" becomes "2.0", "1e+20" becomes "1.0E+20").
std::string Real(double v) {
  if (!std::isfinite(v)) Fail("a real header value must be finite");
  char text[40];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  std::string s(text, end);
  // For example, 1.5e-07 becomes "1.5E-07", while 0.25 is left as it is.
  const size_t e = s.find('e');
  std::string mantissa = s.substr(0, e);
  if (mantissa.find('.') == std::string::npos) mantissa += ".0";
  return e == std::string::npos ? mantissa : mantissa + "E" + s.substr(e + 1);
}

std::string Quoted(const std::string& text) {
  std::string s = "'";
  for (char c : text) {
    if (c < 0x20 || c > 0x7e) Fail("header text must be printable ASCII");
    s += c;
    // A quote inside the text is doubled, so it's becomes 'it''s   ' after the padding below.
    if (c == '\'') s += '\'';
  }
  // Fixed format: at least eight characters between the quotes.
  while (s.size() < 9) s += ' ';
  return s + "'";
}

std::string Card(const FitsCard& card) {
  const std::string& k = card.keyword;
  if (k.empty() || k.size() > 8) Fail("keyword '" + k + "' is not 1 to 8 characters");
  for (char c : k) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) {
      Fail("keyword '" + k + "' has a character outside A-Z 0-9 - _");
    }
  }
  // The "= " fills columns 9 and 10, so a value starts in column 11.
  std::string line = k + std::string(8 - k.size(), ' ') + "= ";
  // Fixed format: strings start in column 11, other values end in column 30.
  if (const auto* text = std::get_if<std::string>(&card.value)) {
    line += Quoted(*text);
  } else {
    std::string value;
    if (const auto* i = std::get_if<long long>(&card.value)) value = Integer(*i);
    if (const auto* r = std::get_if<double>(&card.value)) value = Real(*r);
    if (const auto* b = std::get_if<bool>(&card.value)) value = *b ? "T" : "F";
    // Values are right-justified in 20 characters to end in column 30; for example, 42 gets 18
    // leading spaces.
    if (value.size() < 20) line += std::string(20 - value.size(), ' ');
    line += value;
  }
  if (line.size() > kCard) Fail("the value of " + k + " does not fit a card");
  // The comment's slash in column 32, as for other values, whatever the value's length.
  if (!card.comment.empty()) {
    // Padding to 30 characters and then adding " / " puts the slash in column 32. A comment
    // running past column 80 is cut off by the resize below.
    if (line.size() < 30) line.resize(30, ' ');
    line += " / " + card.comment;
  }
  line.resize(kCard, ' ');
  return line;
}

void AddHeader(std::string& out, const std::vector<FitsCard>& cards) {
  for (const FitsCard& c : cards) out += Card(c);
  out += "END";
  // The END card is padded to 80 characters, then the header is padded with spaces to a whole
  // block. For example, 10 cards plus END make 880 bytes, padded to 2880.
  out.resize(out.size() + kCard - 3, ' ');
  out.resize((out.size() + kBlock - 1) / kBlock * kBlock, ' ');
}

void BigEndian(std::string& out, std::uint64_t bits, int bytes) {
  // The most significant byte goes first, as FITS requires.
  for (int b = bytes - 1; b >= 0; --b) out += static_cast<char>((bits >> (8 * b)) & 0xff);
}

// One value as the type stores it: integers rounded and range-checked as
// doubles before any conversion.
void AddValue(std::string& out, const FitsImage& image, double v) {
  const int bitpix = image.bitpix;
  if (bitpix == -32) {
    if (std::isnan(v)) return BigEndian(out, 0x7fc00000, 4);
    // Checking before the cast keeps a large value from quietly becoming infinity.
    if (std::abs(v) > std::numeric_limits<float>::max()) Fail("value beyond a float's range");
    return BigEndian(out, std::bit_cast<std::uint32_t>(static_cast<float>(v)), 4);
  }
  if (bitpix == -64) {
    if (std::isnan(v)) return BigEndian(out, 0x7ff8000000000000, 8);
    return BigEndian(out, std::bit_cast<std::uint64_t>(v), 8);
  }
  const int bytes = bitpix / 8;
  double stored;
  if (std::isnan(v)) {
    if (!image.blank) Fail("NaN in integer data without BLANK");
    stored = static_cast<double>(*image.blank);
  } else {
    // For unsigned 16-bit data, BZERO 32768 is subtracted, so 65535 is stored as 32767 and 60000
    // as 27232.
    stored = std::round(v - (image.unsigned16 ? 32768 : 0));
  }
  const double lo = bitpix == 8 ? 0 : -std::ldexp(1, bitpix - 1);
  const double hi = bitpix == 8 ? 255 : std::ldexp(1, bitpix - 1) - 1;
  // The ranges are 0 to 255 for BITPIX 8, and the signed two's-complement range for 16 and 32
  // bits.
  if (!(stored >= lo && stored <= hi)) Fail("value outside the range of BITPIX " + Integer(bitpix));
  // A negative value cast to 64 bits keeps its two's-complement low bytes; for example, -1 in 16
  // bits is written as 0xffff.
  BigEndian(out, static_cast<std::uint64_t>(static_cast<long long>(stored)), bytes);
}

}  // namespace

std::string FitsBytes(const FitsImage& image) {
  const int bitpix = image.bitpix;
  if (bitpix != 8 && bitpix != 16 && bitpix != 32 && bitpix != -32 && bitpix != -64) {
    Fail("BITPIX " + Integer(bitpix) + " is not one of 8, 16, 32, -32, -64");
  }
  if (image.unsigned16 && bitpix != 16) Fail("unsigned16 needs BITPIX 16");
  if (image.blank && bitpix < 0) Fail("BLANK is for integer data");
  if (!image.inExtension && !image.primaryCards.empty()) Fail("primaryCards need inExtension");
  if (image.width < 1 || image.height < 1 || image.planes < 1) Fail("sizes must be at least 1");
  // The product is taken in double, so it cannot wrap around as an integer product could.
  const double count = static_cast<double>(image.width) * image.height * image.planes;
  if (count != static_cast<double>(image.values.size())) Fail("values do not match the sizes");

  std::string out;
  if (image.inExtension) {
    std::vector<FitsCard> primary = {
        {"SIMPLE", true, "conforms to FITS standard"},
        {"BITPIX", 8LL, ""},
        {"NAXIS", 0LL, "no data: the image is in the extension"},
        {"EXTEND", true, ""},
    };
    primary.insert(primary.end(), image.primaryCards.begin(), image.primaryCards.end());
    AddHeader(out, primary);
  }
  std::vector<FitsCard> cards;
  if (image.inExtension) {
    cards.push_back({"XTENSION", std::string("IMAGE"), "image extension"});
  } else {
    cards.push_back({"SIMPLE", true, "conforms to FITS standard"});
  }
  cards.push_back({"BITPIX", static_cast<long long>(bitpix), ""});
  cards.push_back({"NAXIS", image.planes > 1 ? 3LL : 2LL, ""});
  cards.push_back({"NAXIS1", static_cast<long long>(image.width), "columns"});
  cards.push_back({"NAXIS2", static_cast<long long>(image.height), "rows"});
  if (image.planes > 1) cards.push_back({"NAXIS3", static_cast<long long>(image.planes), ""});
  // An extension needs PCOUNT and GCOUNT after its NAXISn cards.
  if (image.inExtension) {
    cards.push_back({"PCOUNT", 0LL, ""});
    cards.push_back({"GCOUNT", 1LL, ""});
  }
  if (image.unsigned16) {
    cards.push_back({"BZERO", 32768LL, "unsigned 16-bit values"});
    cards.push_back({"BSCALE", 1LL, ""});
  }
  if (image.blank) cards.push_back({"BLANK", *image.blank, "undefined pixels"});
  // The image's own cards follow the mandatory ones, which must lead the header.
  cards.insert(cards.end(), image.cards.begin(), image.cards.end());
  AddHeader(out, cards);

  for (double v : image.values) AddValue(out, image, v);
  // The data is padded with zero bytes, not spaces, to a whole block.
  out.resize((out.size() + kBlock - 1) / kBlock * kBlock, '\0');
  return out;
}

void WriteFits(const std::string& path, const FitsImage& image) {
  const std::string bytes = FitsBytes(image);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  // Checking the stream after close also catches a write that failed while flushing.
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace ombrelune::testing
