// libcurl, opened when the first call goes out rather than with the program: it brings a score of libraries of its
// own, and loading and linking them all would come before the first frame. Only the transport calls it.
//
//   const CurlLibrary* curl = Curl();
//   if (curl) curl->curl_easy_cleanup(easy);
#pragma once

#include <curl/curl.h>

#include "engine/base/shared_libraries.h"

namespace tumbo {

// clang-format off
#define TUMBO_CURL_FUNCTIONS(F) \
  F(curl_easy_cleanup) F(curl_easy_getinfo) F(curl_easy_init) F(curl_easy_setopt) F(curl_easy_strerror) \
  F(curl_global_init) F(curl_mime_addpart) F(curl_mime_data) F(curl_mime_filename) \
  F(curl_mime_free) F(curl_mime_init) F(curl_mime_name) F(curl_mime_type) F(curl_multi_add_handle) \
  F(curl_multi_cleanup) F(curl_multi_info_read) F(curl_multi_init) F(curl_multi_perform) F(curl_multi_poll) \
  F(curl_multi_remove_handle) F(curl_multi_setopt) F(curl_multi_wakeup) F(curl_slist_append) F(curl_slist_free_all)
// clang-format on

// The functions that the transport calls, under their own names.
struct CurlLibrary {
  TUMBO_CURL_FUNCTIONS(TUMBO_LIBRARY_POINTER)
};

// Opens the library the first time, on whichever thread asks first, while any other that asks waits. Null, once
// logged, when it cannot be opened or lacks a function: then every call to the network fails, and local files are
// still read.
const CurlLibrary* Curl();

}  // namespace tumbo
