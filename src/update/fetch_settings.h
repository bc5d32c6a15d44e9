#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstddef>

// The limits of one download. The defaults keep a broken, slow or hostile
// server from freezing the window for more than about 20 seconds or filling
// memory; tests shorten them so that a silent server costs a second.
namespace ombrelune {

struct FetchSettings {
  // Reaching the server (name resolution and TCP connection).
  std::chrono::milliseconds connectTimeout{10'000};
  // The whole transfer, redirects included. A low-speed limit alone would let
  // a server that drips two bytes a second hold the window for ever.
  std::chrono::milliseconds totalTimeout{20'000};
  // A longer body is a failure: a version file is a few bytes.
  std::size_t maxBodyBytes = std::size_t{64} * 1024;
  // Opens the libcurl session; a test puts a failing one here.
  CURL* (*openHandle)() = &curl_easy_init;
};

}  // namespace ombrelune
