/*
 * Carries a web request from the main thread to the network worker and back. SendWebRequest copies
 * the request and the current settings into a TransferRequest, keeps the request alive in
 * InFlight() and starts the worker with DeliverTo as its callback. DeliverTo finds the request by
 * id, takes it out of the map and hands it the outcome, which completes the operation. Abort and
 * the destructor reach a running transfer through the shared TransferControl. The settings are
 * guarded by a mutex, the map by staying on the main thread.
 */
#include <mutex>
#include <unordered_map>

#include "engine/core/main_thread_queue.h"
#include "engine/net/net_worker.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/net.h"
#include "platform/static_state.h"

namespace engine {
namespace {

std::mutex settingsMutex;
WebRequestSettings currentSettings;  // guarded by settingsMutex

// Sent requests by operation id: they stay alive until delivered. Main thread only.
std::unordered_map<int, std::shared_ptr<WebRequest>>& InFlight() {
  static std::unordered_map<int, std::shared_ptr<WebRequest>> requests;
  return requests;
}

// The worker is stopped before the map is emptied. An outcome still queued at that point finds no
// entry in DeliverTo and is dropped.
NL_STATIC_RESET([] {
  detail::NetWorker::Stop();
  InFlight().clear();
  std::lock_guard lock(settingsMutex);
  currentSettings = {};
});

void DeliverTo(int id, WebRequest::Outcome outcome) {
  auto& requests = InFlight();
  const auto found = requests.find(id);
  if (found == requests.end()) return;  // reset meanwhile
  // The map may hold the last reference, so this local one keeps the request alive through Deliver
  // after its entry is erased.
  const std::shared_ptr<WebRequest> request = std::move(found->second);
  requests.erase(found);
  request->Deliver(std::move(outcome));
}

bool HasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

WebRequest::~WebRequest() {
  if (control_) control_->aborted.store(true);
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
  // A line break would end the header early and begin another one, and a colon would end the name
  // early.
  if (name.empty() || HasLineBreak(name) || name.find(':') != std::string::npos) {
    throw ArgumentException("Invalid header name", "name");
  }
  if (HasLineBreak(value))
    throw ArgumentException("Header values cannot contain line breaks", "value");
  headers_.emplace_back(std::move(name), std::move(value));
}

// Zero or less is stored as 0, which SendWebRequest takes to mean the timeout from the settings.
void WebRequest::SetTimeout(double seconds) { timeoutSeconds_ = seconds > 0.0 ? seconds : 0.0; }

AsyncOperation& WebRequest::SendWebRequest() {
  if (sent_) return *this;
  sent_ = true;
  const WebRequestSettings limits = settings();
  detail::TransferRequest transfer;
  transfer.id = id();
  transfer.url = url_;
  transfer.headers = headers_;
  transfer.connectTimeoutSeconds = limits.connectTimeoutSeconds;
  transfer.timeoutSeconds = timeoutSeconds_ > 0.0 ? timeoutSeconds_ : limits.timeoutSeconds;
  transfer.maxBodyBytes = limits.maxBodyBytes;
  transfer.extraTrustedCertificatesPem = limits.extraTrustedCertificatesPem;
  control_ = transfer.control;
  // shared_from_this needs a shared_ptr owner, which Get provides. The entry must exist before the
  // transfer starts or the offline outcome is posted, because DeliverTo ignores ids it does not
  // find.
  InFlight()[id()] = shared_from_this();
  if (Application::internetReachability() == NetworkReachability::NotReachable) {
    // Offline: fail without touching the network, but still asynchronously (next frame).
    const int requestId = id();
    detail::MainThreadQueue::Post([requestId] {
      DeliverTo(requestId, {Result::ConnectionError, detail::kNoInternetError, 0, {}});
    });
    return *this;
  }
  detail::NetWorker::Start(std::move(transfer), &DeliverTo);
  return *this;
}

void WebRequest::Abort() {
  if (!control_ || isDone()) return;
  // The flag is set before Wake so that the woken worker can see it. Before sending there is no
  // control, and the call has already returned.
  control_->aborted.store(true);
  detail::NetWorker::Wake();
}

void WebRequest::Deliver(Outcome outcome) {
  if (isDone()) return;
  result_ = outcome.result;
  error_ = std::move(outcome.error);
  responseCode_ = outcome.responseCode;
  body_ = std::move(outcome.body);
  Complete();
}

WebRequestSettings WebRequest::settings() {
  std::lock_guard lock(settingsMutex);
  return currentSettings;
}

void WebRequest::SetSettings(WebRequestSettings settings) {
  std::lock_guard lock(settingsMutex);
  currentSettings = std::move(settings);
}

std::size_t WebRequest::inFlightCount() { return InFlight().size(); }

std::string WebRequest::RedactedUrl(std::string_view url) {
  const size_t cut = url.find_first_of("?#");
  std::string_view kept = url.substr(0, cut);
  // Drop "user:password@" from the authority.
  const size_t scheme = kept.find("://");
  const size_t authorityStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  const size_t authorityEnd = kept.find('/', authorityStart);
  // The search stops at the first slash after the authority begins, so an '@' in the path does not
  // count. With "://" at 1 the authority starts at 4; an '@' at 7 then keeps characters 0 to 3 and
  // everything from 8 on.
  const size_t at = kept.substr(0, authorityEnd).rfind('@');
  if (at != std::string_view::npos && at >= authorityStart) {
    return std::string(kept.substr(0, authorityStart)) + std::string(kept.substr(at + 1));
  }
  return std::string(kept);
}

}  // namespace engine
