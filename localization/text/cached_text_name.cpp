#include "localization/text/cached_text_name.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace Kedo {
namespace {

constexpr std::size_t kMaxSegment = 80;
constexpr std::size_t kMaxVersion = 24;

bool IsKept(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

// FNV-1a: a short, stable mark of the whole text when a part has to be cut.
std::string Digest(std::string_view text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
  return buffer;
}

std::string Safe(std::string_view part, std::size_t limit) {
  std::string out;
  out.reserve(std::min(part.size(), limit));
  for (char c : part) out.push_back(IsKept(c) ? c : '_');
  if (out.size() > limit) out = out.substr(0, limit - 17) + "-" + Digest(part);
  return out;
}

}  // namespace

std::string_view CachedTextName::LastSegment(std::string_view url) {
  if (const size_t scheme = url.find("://"); scheme != std::string_view::npos) {
    url.remove_prefix(scheme + 3);
    // The authority (host, port, user) is not a path segment.
    const size_t path = url.find_first_of("/?#");
    url.remove_prefix(path == std::string_view::npos ? url.size() : path);
  }
  url = url.substr(0, url.find_first_of("?#"));
  while (!url.empty() && (url.back() == '/' || url.back() == '\\')) url.remove_suffix(1);
  const size_t last = url.find_last_of("/\\");
  return last == std::string_view::npos ? url : url.substr(last + 1);
}

std::string CachedTextName::For(std::string_view url, std::string_view version) {
  std::string_view segment = LastSegment(url);
  if (segment.empty()) segment = "text";
  // The ".t" ending already keeps the name from being "." or ".."; the cut parts stay short
  // enough for the whole to fit kMaxLength.
  return Safe(segment, kMaxSegment) + Safe(version, kMaxVersion) + ".t";
}

}  // namespace Kedo
