// One transfer as the network worker sees it: a copy of everything it needs, so the worker
// never touches the WebRequest (a main-thread object).
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net.h"

namespace engine::detail {

// Shared between the request (main thread) and the worker.
struct TransferControl {
  std::atomic<bool> aborted{false};
};

struct TransferRequest {
  int id = 0;  // the WebRequest's operation id, to find it again on the main thread
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  double connectTimeoutSeconds = 10.0;
  double timeoutSeconds = 30.0;
  std::size_t maxBodyBytes = 0;
  std::string extraTrustedCertificatesPem;
  std::shared_ptr<TransferControl> control = std::make_shared<TransferControl>();
};

// The texts a failed transfer reports.
inline constexpr const char* kNoInternetError = "No internet connection";
inline constexpr const char* kAbortedError = "Request aborted";

}  // namespace engine::detail
