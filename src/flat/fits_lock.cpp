#include "flat/fits_lock.h"

#include <fitsio.h>

namespace ombrelune {

std::unique_lock<std::mutex> LockFits() {
  static std::mutex mutex;
  return std::unique_lock<std::mutex>(mutex);
}

std::string TakeFitsMessages(int status) {
  char text[FLEN_ERRMSG] = {};
  fits_get_errstatus(status, text);
  std::string line = text;
  char message[FLEN_ERRMSG] = {};
  // The stack holds at most a few dozen lines; the bound only guards against
  // a stack that never empties.
  for (int i = 0; i < 100 && fits_read_errmsg(message) != 0; ++i) {
    std::string piece = message;
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\n')) piece.pop_back();
    if (piece.empty() || line.find(piece) != std::string::npos) continue;
    line += ": " + piece;
  }
  fits_clear_errmsg();
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

}  // namespace ombrelune
