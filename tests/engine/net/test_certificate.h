// A self-signed certificate for "localhost" and 127.0.0.1, made at test time.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace engine::testing {

// Carries a throwaway certificate as two files and as PEM text that can be put into a client's
// trust settings. MakeTestCertificate builds it in memory, signs it with its own new key, writes
// both files and reads the certificate back as text. A failed step on the way throws
// std::runtime_error.
struct TestCertificate {
  std::string certificateFile;
  std::string keyFile;
  std::string certificatePem;
};

namespace certificate_detail {

inline void AddExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // Issuer and subject are the same certificate, as it signs itself. The "hash" value is computed
  // from the subject's public key, so the key must be set before that extension is added.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (!extension) throw std::runtime_error("cannot make a certificate extension");
  // The certificate stores a copy, so the extension made here still has to be freed.
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

inline void WriteWith(const std::string& path, const std::function<int(FILE*)>& write) {
  std::unique_ptr<FILE, decltype(&fclose)> file(std::fopen(path.c_str(), "wb"), &fclose);
  // The PEM writers return 1 on success. The file is closed on both paths, also when this throws.
  if (!file || write(file.get()) != 1) throw std::runtime_error("cannot write " + path);
}

}  // namespace certificate_detail

// Writes cert.pem and key.pem into `folder` (an EC P-256 key: quick to make under sanitizers).
inline TestCertificate MakeTestCertificate(const std::string& folder) {
  using namespace certificate_detail;
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
  if (!key || !certificate) throw std::runtime_error("cannot make a test key");
  X509* c = certificate.get();
  // Versions count from zero, so 2 means X.509 v3, the version that has extensions.
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
  X509_gmtime_adj(X509_getm_notBefore(c), -3600);
  X509_gmtime_adj(X509_getm_notAfter(c), 2 * 24 * 3600);
  X509_set_pubkey(c, key.get());
  X509_NAME* name = X509_get_subject_name(c);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  // The name is copied, so the CN has to be in it by now. An issuer equal to the subject marks the
  // certificate as self-signed.
  X509_set_issuer_name(c, name);
  AddExtension(c, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(c, NID_subject_key_identifier, "hash");
  AddExtension(c, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
  // Signing comes last because the signature covers all the fields and extensions set above.
  if (X509_sign(c, key.get(), EVP_sha256()) == 0)
    throw std::runtime_error("cannot sign the test certificate");

  TestCertificate made{folder + "/cert.pem", folder + "/key.pem", {}};
  WriteWith(made.certificateFile, [c](FILE* f) { return PEM_write_X509(f, c); });
  WriteWith(made.keyFile, [&key](FILE* f) {
    return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  // WriteWith has closed the file by now, so the text read back is complete.
  std::ifstream in(made.certificateFile);
  std::stringstream text;
  text << in.rdbuf();
  made.certificatePem = text.str();
  return made;
}

}  // namespace engine::testing
