#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers are written and read with a full stop whatever the process locale:
// nothing here goes through printf, strtod or iostreams with a locale.
namespace ombrelune {

// The syntax of a number typed in an edit. Only the first 31 characters count.
// After leading blanks and tabs, a decimal number ([+-] digits [. digits] or
// [+-] . digits, optional exponent), then nothing but blanks and tabs. A zero is
// accepted only when its first non-blank character is the digit 0. No "inf",
// "nan" or hexadecimal forms. A number too large for a double reads as +-inf
// (the form TransferOut writes for an infinite value); one too small reads as 0.
std::optional<double> ParseEditNumber(std::string_view text);

// The leading decimal number of a line, read the way atof reads one: leading
// blanks skipped, reading stops at the first character that cannot continue the
// number, no number gives 0. Same decimal grammar as above.
double ParseLeadingNumber(std::string_view text);

// The leading integer of a line, read the way atoi reads one, but saturated to
// the int range instead of overflowing.
int ParseLeadingInt(std::string_view text);

// The text an edit shows for a value: "%.*g" with precision 15. Always accepted
// back by ParseEditNumber, as the same value for an infinite or a 15-digit
// one: minus zero is written "0", +-inf "1e999" / "-1e999", NaN (only a
// damaged file can bring one) "0", and the few values within 5e-15 of the
// largest double, which 15 digits would round to infinity, with 17 digits.
std::string FormatFieldValue(double value);

// printf("%*.*f", width, precision, value) in the C locale; NaN is written "nan"
// (never "-nan"), infinities "inf" / "-inf".
std::string FormatFixed(double value, int precision, int width = 0);

// The same with its sign always written: "+0.59", "-0.41"; a value that rounds
// to zero is "+0.00", never "-0.00".
std::string FormatSigned(double value, int precision);

}  // namespace ombrelune
