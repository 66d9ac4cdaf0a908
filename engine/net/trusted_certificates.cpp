#include "engine/net/trusted_certificates.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <memory>

namespace engine::detail {
namespace {

using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

// Calls `use` for each certificate in `pem`; returns how many there were.
template <class Use>
int ForEachCertificate(const std::string& pem, Use&& use) {
  Bio bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
  if (!bio) return 0;
  int count = 0;
  while (X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) {
    use(certificate);
    X509_free(certificate);
    ++count;
  }
  // The read that ends the loop leaves "no start line" queued; it is not a failure.
  ERR_clear_error();
  return count;
}

}  // namespace

bool HasCertificate(const std::string& pem) {
  return ForEachCertificate(pem, [](X509*) {}) > 0;
}

CURLcode AddTrustedCertificates(CURL*, void* sslContext, void* pem) {
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  const auto& text = *static_cast<const std::string*>(pem);
  const int added = ForEachCertificate(text, [store](X509* certificate) {
    // Already present (a second transfer on a reused context) is fine.
    X509_STORE_add_cert(store, certificate);
  });
  return added > 0 ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

}  // namespace engine::detail
