#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

// A FITS writer of our own, for the tests of the flat-frame reader: written
// by hand from the FITS standard, so that the reader (which uses cfitsio) is
// checked against files that cfitsio did not write. It covers what capture
// programs and stacking programs write: 80-character header cards in blocks of
// 2880 bytes, big-endian data padded to 2880 bytes, BITPIX 8, 16, 32, -32 and
// -64, two or three axes, BZERO for unsigned 16-bit data, BLANK, and an image
// in an IMAGE extension behind an empty primary HDU.
namespace ombrelune::testing {

// A header value: text, integer, real number (written with a full stop in any
// locale) or logical (T or F).
using FitsValue = std::variant<std::string, long long, double, bool>;

struct FitsCard {
  std::string keyword;  // 1 to 8 of A-Z, 0-9, '-' and '_'
  FitsValue value;
  std::string comment;  // cut where the card ends
};

struct FitsImage {
  int bitpix = 16;  // 8, 16, 32, -32 or -64
  // BITPIX 16 storing value - 32768, with BZERO = 32768: how cameras keep
  // 0..65535 in the standard's signed 16-bit integers.
  bool unsigned16 = false;
  int width = 0;   // NAXIS1
  int height = 0;  // NAXIS2
  int planes = 1;  // NAXIS3, written (with NAXIS = 3) when above 1
  // The physical values, plane after plane, row after row in file order.
  // Integer types store them rounded to the nearest integer.
  std::vector<double> values{};
  // Integer types only: the BLANK value, which NaN values are written as.
  std::optional<long long> blank{};
  std::vector<FitsCard> cards{};  // after the mandatory cards, in the image's header
  // An empty primary HDU (NAXIS = 0, EXTEND = T, then primaryCards) followed by
  // the image as an IMAGE extension, as tile compression and some programs
  // lay a file out.
  bool inExtension = false;
  std::vector<FitsCard> primaryCards{};
};

// The file's bytes. Throws std::invalid_argument for what the format cannot
// hold: a value outside the type's range, NaN in integer data without BLANK,
// a keyword or a value that does not fit a card, sizes that do not match.
std::string FitsBytes(const FitsImage& image);

// Writes FitsBytes(image) to `path`, replacing the file; throws
// std::runtime_error when the file cannot be written.
void WriteFits(const std::string& path, const FitsImage& image);

}  // namespace ombrelune::testing
