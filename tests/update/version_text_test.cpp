#include "update/version_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "optics/number_text.h"

namespace ombrelune {
namespace {

using Kind = VersionVerdict::Kind;

const std::string UpToDate = "Votre version est à jour";
std::string Newer(const std::string& available) {
  return "Une version plus récente de Ombrelune est disponible sur internet.\n\n"
         "Votre version : " +
         std::string(ProgramVersion) + "\nVersion disponible : " + available;
}

// How the body is read: a number, or ignored for one of two reasons. Whether a
// number is newer depends on the program's version, so the cases give only the
// number read and how the message would show it; the comparison has its own
// test below.
enum class Read { Number, Html, OutOfRange };

struct Case {
  const char* name;
  std::string body;
  Read read;
  int hundredths;     // the number read, for Read::Number
  std::string shown;  // how "Version disponible" shows it
};

const Case cases[] = {
    {"number after the colon", "Version: 1.21\r\n", Read::Number, 121, "1.21"},
    {"two decimals", "Version: 1.20", Read::Number, 120, "1.20"},
    {"one decimal", "Version:1.2", Read::Number, 120, "1.20"},
    {"zero", "Version: 0", Read::Number, 0, "0.00"},
    {"negative", "Version: -3", Read::Number, -300, "-3.00"},
    // 2.01 * 100 is 200.99999999999997 in double precision.
    {"hundredths truncated", "Version: 2.01", Read::Number, 200, "2.00"},
    {"third decimal dropped", "Version: 1.215", Read::Number, 121, "1.21"},
    {"line end before the number", "Version:\r\n1.21", Read::Number, 121, "1.21"},
    {"exponent and trailing text", "Version: \t1.3e0 beta\nnotes: 9", Read::Number, 130, "1.30"},
    {"no colon: number at the start", "1.25 is out", Read::Number, 125, "1.25"},
    {"only the first colon counts", "a: 1.10 b: 9.99", Read::Number, 110, "1.10"},
    {"decimal comma gives the integer part", "Version: 1,99", Read::Number, 100, "1.00"},
    {"no number", "Version: soon", Read::Number, 0, "0.00"},
    {"empty body", "", Read::Number, 0, "0.00"},
    {"hexadecimal as atof reads it", "Version: 0x1p1", Read::Number, 200, "2.00"},
    {"upper-case HTML ignored", "<HTML><BODY>Version: 9.00</BODY></HTML>", Read::Html, 0, ""},
    {"lower-case html read", "<html><body>Version: 1.30</body></html>", Read::Number, 130, "1.30"},
    {"largest 32-bit hundredths", "Version: 21474836.47", Read::Number, 2147483647, "21474836.47"},
    {"hundredths beyond 32 bits", "Version: 21474836.48", Read::OutOfRange, 0, ""},
    {"huge", "Version: 1e300", Read::OutOfRange, 0, ""},
    {"huge negative", "Version: -1e300", Read::OutOfRange, 0, ""},
    {"infinite", "Version: inf", Read::OutOfRange, 0, ""},
    {"not a number", "Version: nan", Read::OutOfRange, 0, ""},
    {"overflowing digits", "Version: " + std::string(400, '9'), Read::OutOfRange, 0, ""},
    {"NUL ends the number",
     std::string("Version: 1.2\0"
                 "5",
                 14),
     Read::Number, 120, "1.20"},
};

TEST(VersionText, EveryCase) {
  // A decimal-comma locale must change nothing.
  const bool french = std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VersionVerdict verdict = EvaluateVersionText(c.body);
    EXPECT_EQ(verdict.availableHundredths, c.hundredths);
    switch (c.read) {
      case Read::Html:
        EXPECT_EQ(verdict.kind, Kind::IgnoredHtml);
        EXPECT_FALSE(verdict.message.has_value());
        break;
      case Read::OutOfRange:
        EXPECT_EQ(verdict.kind, Kind::IgnoredOutOfRange);
        EXPECT_FALSE(verdict.message.has_value());
        break;
      case Read::Number:
        if (c.hundredths > ProgramVersionHundredths) {
          EXPECT_EQ(verdict.kind, Kind::Newer);
          EXPECT_EQ(verdict.message.value_or(""), Newer(c.shown));
        } else {
          EXPECT_EQ(verdict.kind, Kind::UpToDate);
          EXPECT_EQ(verdict.message.value_or(""), UpToDate);
        }
        break;
    }
  }
  std::setlocale(LC_ALL, "C");
  EXPECT_TRUE(french) << "fr_FR.UTF-8 missing: the locale part was not checked";
}

// The comparison, around the program's own version whatever it is.
TEST(VersionText, ComparedWithTheProgramsOwnVersion) {
  const auto published = [](int hundredths) {
    return "Version: " + FormatFixed(hundredths * 0.01, 2) + "\r\n";
  };
  const int own = ProgramVersionHundredths;
  EXPECT_EQ(EvaluateVersionText(published(own - 1)).kind, Kind::UpToDate);
  EXPECT_EQ(EvaluateVersionText(published(own)).kind, Kind::UpToDate);
  EXPECT_EQ(EvaluateVersionText("Version: " + std::string(ProgramVersion)).kind, Kind::UpToDate);
  const VersionVerdict next = EvaluateVersionText(published(own + 1));
  EXPECT_EQ(next.kind, Kind::Newer);
  EXPECT_EQ(next.availableHundredths, own + 1);
  EXPECT_EQ(next.message.value_or(""), Newer(FormatFixed((own + 1) * 0.01, 2)));
}

// The package, the update check, the About box and the report tool speak of
// one version, made from project(VERSION) of CMakeLists.txt.
TEST(ProgramVersion, IsThePackageVersionInTwoForms) {
  EXPECT_STREQ(ProgramVersion, OMBRELUNE_PACKAGE_VERSION);
  const int h = ProgramVersionHundredths;
  const std::string text =
      std::to_string(h / 100) + "." + std::to_string(h % 100 / 10) + std::to_string(h % 10);
  EXPECT_EQ(text, OMBRELUNE_PACKAGE_VERSION);
}

}  // namespace
}  // namespace ombrelune
