#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "site/version.h"

// What the update check makes of the text of "revision.txt". Pure: no I/O, no
// locale, any bytes accepted.
namespace ombrelune {

// The agent name sent with the request for the version file.
inline constexpr char UpdateAgentName[] = "Control version Ombrelune";

struct VersionVerdict {
  enum class Kind {
    IgnoredHtml,        // "HTML" somewhere: a server's error page
    IgnoredOutOfRange,  // NaN, infinite, or hundredths beyond 32 bits
    UpToDate,
    Newer,
  };
  Kind kind = Kind::IgnoredHtml;
  // The available version, truncated toward zero; 0 when ignored.
  int availableHundredths = 0;
  // The message to show (UTF-8), none when the text is ignored.
  std::optional<std::string> message;
};

// The number after the first colon (or at the start when there is none), read
// as atof reads it in the C locale, times 100 truncated toward zero, compared
// with ProgramVersionHundredths (site/version.h).
VersionVerdict EvaluateVersionText(std::string_view body);

}  // namespace ombrelune
