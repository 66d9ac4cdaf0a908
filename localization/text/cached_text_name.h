// The file name a downloaded text table is cached under: the address's last path segment plus
// the application version plus ".t", made safe to join to the cache folder whatever the address
// holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Kedo {

class CachedTextName {
 public:
  // Longest name made (a file name of every common file system fits).
  static constexpr std::size_t kMaxLength = 128;

  // Letters, digits, '.', '-' and '_' are kept; every other byte becomes '_'. Query and
  // fragment are not part of the segment; an address without a path segment gives "text". A
  // segment or version too long is cut and marked with a digest of the whole, so two long
  // addresses still get two names. The result is never empty, never "." or "..", holds no
  // separator or NUL, and is at most kMaxLength bytes.
  static std::string For(std::string_view url, std::string_view version);

  // The last path segment of `url` as written (trailing slashes ignored).
  static std::string_view LastSegment(std::string_view url);
};

}  // namespace Kedo
