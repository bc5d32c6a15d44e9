#pragma once

#include <QString>

namespace ombrelune {

// Any code above this means the address was handed to a browser.
inline constexpr int LinkOpened = 33;

// Opens `url` (with its scheme) in the user's browser and returns a code of
// the classic shell-open call: above 32 on success, else the failure (2: no
// opener could be started, 31: no application for web pages).
//
// First `xdg-open url`, waited for at most `waitMs`: exit 0 or still running
// is success (a browser that xdg-open runs in the foreground keeps it going;
// the process is left to end on its own). xdg-open itself finds the desktop's
// default browser (mimeapps.list, the desktop entry's Exec line), so that is
// not done again here. If it fails or is missing, `x-www-browser` is started
// directly; without it, the first step's code stands. Nothing goes through a
// shell: the url is one argument, whatever it holds.
int OpenUrlInBrowser(const QString& url, int waitMs = 2000);

}  // namespace ombrelune
