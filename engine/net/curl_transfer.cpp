/*
 * Runs one HTTP request on a libcurl easy handle and turns the result into a WebRequest::Outcome.
 * The constructor sets up the handle, libcurl then calls OnBody and OnProgress while the transfer
 * runs, and Finish reads the flags they left to tell the engine's own reasons for stopping from
 * network errors. PerformBlocking does all of this on the calling thread; other drivers can use
 * handle() and call Finish themselves.
 */
#include "engine/net/curl_transfer.h"

#include <mutex>
#include <string>
#include <string_view>

#include "engine/net/trusted_certificates.h"
#include "platform/application.h"
#include "platform/objects/enum_names.h"

namespace engine::detail {
namespace {

// Rounds to the nearest millisecond, so 2.5 gives 2500. Zero, negative and NaN all give 0, which
// leaves libcurl to its own default for that timeout.
long Milliseconds(double seconds) {
  return seconds > 0.0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0L;
}

// Schemes are case-insensitive ("Https://" is https): libcurl reads them so, and so must the
// rule that keeps a secure request from being redirected to plain http.
bool IsHttps(std::string_view url) {
  constexpr std::string_view kHttps = "https://";
  return url.size() >= kHttps.size() && EqualsIgnoringCase(url.substr(0, kHttps.size()), kHttps);
}

bool Offline() { return Application::internetReachability() == NetworkReachability::NotReachable; }

}  // namespace

void EnsureCurlInitialised() {
  static std::once_flag once;
  // Global set-up has to be complete before any handle is made; call_once also holds back other
  // threads until the first has finished.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlTransfer::CurlTransfer(TransferRequest request) : request_(std::move(request)) {
  EnsureCurlInitialised();
  easy_ = curl_easy_init();
  if (easy_) Configure();
}

CurlTransfer::~CurlTransfer() {
  // The handle goes first because it still points at the header list, which libcurl does not copy.
  if (easy_) curl_easy_cleanup(easy_);
  curl_slist_free_all(headers_);
}

void CurlTransfer::Configure() {
  curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
  // The handle keeps raw pointers to this object and its members here and below, so the object
  // must stay at one address until the handle is cleaned up.
  curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_.data());
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);  // worker threads must not get SIGALRM
  // Web addresses only: an address from outside must not make us read files or talk SMTP.
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  // A secure request never follows a redirect to plain http.
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR,
                   IsHttps(request_.url) ? "https" : "http,https");
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request_.extraTrustedCertificatesPem.empty()) {
    curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &AddTrustedCertificates);
    curl_easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, &request_.extraTrustedCertificatesPem);
  }
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request_.connectTimeoutSeconds));
  curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, Milliseconds(request_.timeoutSeconds));
  curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Nightlight");
  // Lets libcurl refuse early when the server announces a size over the limit; OnBody enforces the
  // limit on the bytes that really arrive. Zero means no limit.
  if (request_.maxBodyBytes > 0) {
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request_.maxBodyBytes));
  }
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  // The progress callback runs only with this switched off, and without it neither an abort nor a
  // lost connection would stop the transfer.
  curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
  curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
  for (const auto& [name, value] : request_.headers) {
    // Each appended string is copied, so the temporary may go away; the list itself must outlive
    // the transfer.
    headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
  }
  if (headers_) curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  const size_t bytes = size * count;
  const size_t limit = transfer.request_.maxBodyBytes;
  // With a limit of 1000 and 900 bytes held, a chunk of 200 is refused whole, while one of 100
  // still fits. The flag lets Finish tell this from any other write error.
  if (limit > 0 && transfer.body_.size() + bytes > limit) {
    transfer.bodyTooLarge_ = true;
    return 0;  // libcurl stops with a write error
  }
  transfer.body_.insert(transfer.body_.end(), data, data + bytes);
  return bytes;
}

// A non-zero return makes libcurl abort. offline_ is never cleared, so a connection that comes
// back does not rescue the transfer.
int CurlTransfer::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<CurlTransfer*>(self);
  // The connection dropping mid-transfer fails it, as a phone losing its signal would.
  if (Offline()) transfer.offline_ = true;
  return transfer.offline_ || transfer.request_.control->aborted.load() ? 1 : 0;
}

std::string CurlTransfer::DescribeFailure(CURLcode code) const {
  // Our own reasons come first, since for them libcurl's code would only say that a callback
  // stopped the transfer. Being offline outranks an abort.
  if (offline_) return kNoInternetError;
  if (request_.control->aborted.load()) return kAbortedError;
  if (bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
    return "Body larger than the limit of " + std::to_string(request_.maxBodyBytes) + " bytes";
  }
  std::string text = curl_easy_strerror(code);
  if (errorText_[0] != '\0') text += std::string(": ") + errorText_.data();
  return text;
}

// Call it once, as the body is moved out.
WebRequest::Outcome CurlTransfer::Finish(CURLcode code) {
  WebRequest::Outcome outcome;
  if (easy_) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &outcome.responseCode);
  if (!easy_) {
    outcome.error = "Out of memory";
  } else if (code != CURLE_OK) {
    const bool tooLarge = bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED;
    outcome.result =
        tooLarge ? WebRequest::Result::DataProcessingError : WebRequest::Result::ConnectionError;
    // A transfer that libcurl completed can still fail here: status 404 becomes a ProtocolError,
    // while anything below 400 counts as Success.
    outcome.error = DescribeFailure(code);
  } else if (outcome.responseCode >= 400) {
    outcome.result = WebRequest::Result::ProtocolError;
    outcome.error = "HTTP " + std::to_string(outcome.responseCode);
  } else {
    outcome.result = WebRequest::Result::Success;
  }
  // The body is kept for HTTP errors, whose pages may explain them, and for broken connections as
  // far as it came; only an oversized one is dropped.
  if (outcome.result != WebRequest::Result::DataProcessingError) outcome.body = std::move(body_);
  return outcome;
}

WebRequest::Outcome PerformBlocking(TransferRequest request) {
  // Checked before any handle is made, so an offline call fails at once instead of waiting for a
  // timeout.
  if (Offline()) return {WebRequest::Result::ConnectionError, kNoInternetError, 0, {}};
  CurlTransfer transfer(std::move(request));
  if (!transfer.handle()) return transfer.Finish(CURLE_OUT_OF_MEMORY);
  return transfer.Finish(curl_easy_perform(transfer.handle()));
}

}  // namespace engine::detail
