#include "platform/md5.h"

#include <openssl/evp.h>

#include <memory>

#include "platform/hex.h"

namespace engine {

std::array<std::uint8_t, 16> MD5::ComputeHash(std::string_view bytes) {
  std::array<std::uint8_t, 16> digest{};
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                  &EVP_MD_CTX_free);
  unsigned int length = 0;
  // OpenSSL's default provider always has MD5; a failure here means the process is out of memory.
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) {
    throw std::bad_alloc();
  }
  return digest;
}

std::string MD5::HexDigest(std::string_view bytes) { return Hex::Encode(ComputeHash(bytes)); }

}  // namespace engine
