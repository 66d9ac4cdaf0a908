// The MD5 digest (OpenSSL), for checksums and cache keys; not for secrets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class MD5 {
 public:
  // The 16-byte digest of `bytes`.
  static std::array<std::uint8_t, 16> ComputeHash(std::string_view bytes);
  // The digest as 32 lower-case hexadecimal digits.
  static std::string HexDigest(std::string_view bytes);
};

}  // namespace engine
