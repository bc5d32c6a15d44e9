#include "update/version_text.h"

#include <locale.h>
#include <cmath>
#include <cstdlib>

#include "optics/number_text.h"

namespace ombrelune {

namespace {

// atof in the C locale, whatever locale the process runs under: blanks, tabs
// and line ends skipped, sign, decimal or hexadecimal digits, exponent, "inf"
// and "nan"; nothing readable gives 0.
double ReadLeadingNumber(std::string_view text) {
  static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  if (cLocale == nullptr) return 0;
  const std::string copy(text);  // strtod needs the terminating NUL
  return strtod_l(copy.c_str(), nullptr, cLocale);
}

}  // namespace

VersionVerdict EvaluateVersionText(std::string_view body) {
  VersionVerdict verdict;
  if (body.find("HTML") != std::string_view::npos) return verdict;

  const std::size_t colon = body.find(':');
  const double value =
      ReadLeadingNumber(colon == std::string_view::npos ? body : body.substr(colon + 1));
  // Truncated, not rounded: 2.01 is 200.999... hundredths, hence 200.
  const double hundredths = std::trunc(value * 100);
  // A version file naming a version beyond 32 bits of hundredths (or NaN, or
  // infinity) is garbage, as good as unreadable: show nothing.
  if (!(hundredths >= -2147483648.0 && hundredths <= 2147483647.0)) {
    verdict.kind = VersionVerdict::Kind::IgnoredOutOfRange;
    return verdict;
  }
  verdict.availableHundredths = static_cast<int>(hundredths);
  if (verdict.availableHundredths <= ProgramVersionHundredths) {
    verdict.kind = VersionVerdict::Kind::UpToDate;
    verdict.message = "Votre version est à jour";
  } else {
    verdict.kind = VersionVerdict::Kind::Newer;
    verdict.message =
        "Une version plus récente de Ombrelune est disponible sur internet.\n\nVotre version : " +
        std::string(ProgramVersion) +
        "\nVersion disponible : " + FormatFixed(verdict.availableHundredths * 0.01, 2, 4);
  }
  return verdict;
}

}  // namespace ombrelune
