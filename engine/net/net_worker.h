// The network worker: one thread running every transfer through a libcurl multi handle and
// handing each outcome to the main thread (the engine's main-thread queue).
#pragma once

#include <functional>
#include <memory>

#include "engine/net/transfer.h"

namespace engine::detail {

class NetWorker {
 public:
  using Delivery = std::function<void(int id, WebRequest::Outcome outcome)>;

  // Queues a transfer; the thread starts on first use. `deliver` runs on the main thread.
  static void Start(TransferRequest request, Delivery deliver);
  // Wakes the worker so that an aborted transfer ends now rather than at its next progress.
  static void Wake();
  // Ends every transfer (without delivering) and joins the thread. Main thread; tests reset
  // with it.
  static void Stop();
};

}  // namespace engine::detail
