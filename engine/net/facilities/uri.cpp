#include "platform/uri.h"

#include <curl/curl.h>

#include <memory>

namespace engine {
namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// One part of a parsed address, empty when it has none.
std::string Part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return {};
  std::string value(text);
  curl_free(text);
  return value;
}

bool HasSpaceOrControl(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return true;
  }
  return false;
}

// "name:" at the start, as every absolute address begins. libcurl refuses a text without one;
// saying so here keeps libcurl unopened in runs that only ever test resource paths.
bool StartsWithScheme(std::string_view text) {
  const auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (text.empty() || !alpha(text[0])) return false;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') return true;
    if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return false;
}

}  // namespace

std::optional<Uri> Uri::TryCreate(std::string_view text) {
  // libcurl reads up to a NUL; a string with one inside is not one address.
  if (!StartsWithScheme(text) || HasSpaceOrControl(text) ||
      text.find('\\') != std::string_view::npos)
    return std::nullopt;
  UrlHandle url(curl_url(), &curl_url_cleanup);
  if (!url) return std::nullopt;
  const std::string copy(text);
  if (curl_url_set(url.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  Uri uri;
  uri.text_ = Part(url.get(), CURLUPART_URL);
  uri.scheme_ = Part(url.get(), CURLUPART_SCHEME);
  uri.host_ = Part(url.get(), CURLUPART_HOST);
  const std::string port = Part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  uri.port_ = port.empty() ? -1 : std::stoi(port);
  uri.path_ = Part(url.get(), CURLUPART_PATH);
  uri.query_ = Part(url.get(), CURLUPART_QUERY);
  if (uri.scheme_.empty()) return std::nullopt;
  return uri;
}

bool Uri::IsWellFormedHttps(std::string_view text) {
  const auto uri = TryCreate(text);
  return uri && uri->scheme() == "https" && !uri->host().empty();
}

std::vector<std::string> Uri::segments() const {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < path_.size()) {
    const size_t slash = path_.find('/', start);
    const size_t end = slash == std::string::npos ? path_.size() : slash;
    if (end > start) parts.push_back(path_.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string Uri::lastSegment() const {
  const auto parts = segments();
  return parts.empty() ? std::string() : parts.back();
}

}  // namespace engine
