// Extra trust anchors for TLS: added to the system's store, never in place of it.
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine::detail {

// libcurl's SSL context callback: adds every certificate of the PEM text `pem` (a
// std::string*) to the context's trust store. A PEM text without any certificate fails the
// transfer rather than silently trusting less than asked.
CURLcode AddTrustedCertificates(CURL* easy, void* sslContext, void* pem);

// Whether `pem` holds at least one readable certificate.
bool HasCertificate(const std::string& pem);

}  // namespace engine::detail
