// The two variadic functions of libcurl that the engine calls, forwarded by hand: each takes
// one argument after the option, whose type the option's number says (as libcurl reads it).
#include <curl/curl.h>

#include <cstdarg>

#include "engine/lazy/lazy_library.h"

namespace engine::detail {
LazyLibrary& Lazy_curl();
}  // namespace engine::detail

// The last named parameters are enums of int size, which no promotion changes; clang warns
// about any enum there.
#pragma GCC diagnostic ignored "-Wvarargs"

namespace {

using Setopt = CURLcode (*)(CURL*, CURLoption, ...);
using Getinfo = CURLcode (*)(CURL*, CURLINFO, ...);

}  // namespace

extern "C" {

CURLcode(curl_easy_setopt)(CURL* curl, CURLoption option, ...) {
  static const auto real = engine::detail::Lazy_curl().Find<Setopt>("curl_easy_setopt");
  va_list args;
  va_start(args, option);
  CURLcode result;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    result = real(curl, option, va_arg(args, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    result = real(curl, option, va_arg(args, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    result = real(curl, option, va_arg(args, void (*)()));
  } else if (option < CURLOPTTYPE_BLOB) {
    result = real(curl, option, va_arg(args, curl_off_t));
  } else {
    result = real(curl, option, va_arg(args, void*));
  }
  va_end(args);
  return result;
}

// Every kind of information is given back through a pointer.
CURLcode(curl_easy_getinfo)(CURL* curl, CURLINFO info, ...) {
  static const auto real = engine::detail::Lazy_curl().Find<Getinfo>("curl_easy_getinfo");
  va_list args;
  va_start(args, info);
  void* out = va_arg(args, void*);
  va_end(args);
  return real(curl, info, out);
}

}  // extern "C"
