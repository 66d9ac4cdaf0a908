// Web requests: HTTP(S) GET on the engine's network worker, results picked up on the main thread.
//
//   auto request = engine::WebRequest::Get("https://example.org/text.json");
//   request->SetRequestHeader("User-Agent", "...");
//   request->SendWebRequest().OnCompleted([request](engine::AsyncOperation&) {
//     if (request->error().empty()) Use(request->text());
//   });
//
// TLS peers are always verified (system trust store plus an optional extra certificate). While
// Application::internetReachability() is NotReachable every request fails with
// "No internet connection", as on a device without a connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/async_operation.h"

namespace engine {

namespace detail {
struct TransferControl;
}

// Limits shared by every request; a backend setting that the executable and tests change.
struct WebRequestSettings {
  double connectTimeoutSeconds = 10.0;
  double timeoutSeconds = 30.0;  // the whole transfer; a request's own timeout overrides it
  std::size_t maxBodyBytes = 32u * 1024u * 1024u;
  // PEM text of certificates trusted in addition to the system's (a test server, a staging
  // host). Verification itself can never be switched off.
  std::string extraTrustedCertificatesPem;
};

class WebRequest final : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

  // A GET request for `url`; nothing is sent before SendWebRequest.
  static std::shared_ptr<WebRequest> Get(std::string url);
  ~WebRequest() override;

  // Adds a request header. Names and values with line breaks are refused (ArgumentException),
  // so outside text cannot add headers of its own.
  void SetRequestHeader(std::string name, std::string value);
  // Seconds for the whole transfer; 0 keeps the settings' timeout.
  void SetTimeout(double seconds);
  double timeout() const { return timeoutSeconds_; }

  // Starts the transfer on the network worker and returns this request as its operation. The
  // request stays alive until it is done, even when the caller lets go of it. A second call
  // does nothing.
  AsyncOperation& SendWebRequest();
  // Stops a running transfer; it completes (on the main thread) with "Request aborted".
  void Abort();

  const std::string& url() const { return url_; }
  Result result() const { return result_; }
  // Empty on success; otherwise why the request failed ("HTTP 404", "Request timeout: ...").
  const std::string& error() const { return error_; }
  // The HTTP status of the last response, 0 when none arrived.
  long responseCode() const { return responseCode_; }
  bool isNetworkError() const { return result_ == Result::ConnectionError; }
  bool isHttpError() const { return result_ == Result::ProtocolError; }
  // The response body (also the body of an error response).
  const std::vector<std::uint8_t>& data() const { return body_; }
  std::string text() const { return std::string(body_.begin(), body_.end()); }
  std::size_t downloadedBytes() const { return body_.size(); }

  static WebRequestSettings settings();
  static void SetSettings(WebRequestSettings settings);
  // `url` without user info, query and fragment: what may appear in a log line.
  static std::string RedactedUrl(std::string_view url);
  // Requests sent and not yet delivered to the main thread.
  static std::size_t inFlightCount();

  // What the worker hands back. Public only for the engine's network code.
  struct Outcome {
    Result result = Result::ConnectionError;
    std::string error;
    long responseCode = 0;
    std::vector<std::uint8_t> body;
  };
  void Deliver(Outcome outcome);

 private:
  explicit WebRequest(std::string url) : url_(std::move(url)) {}

  std::string url_;
  std::vector<std::pair<std::string, std::string>> headers_;
  double timeoutSeconds_ = 0.0;
  bool sent_ = false;
  Result result_ = Result::InProgress;
  std::string error_;
  long responseCode_ = 0;
  std::vector<std::uint8_t> body_;
  std::shared_ptr<detail::TransferControl> control_;
};

}  // namespace engine
