// The worker thread of one simulated SDK: runs its jobs in order, sleeps for simulated network
// time, and stops promptly (jobs still queued then run with `stopping`, so that they can fail
// their tasks instead of leaving them open).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/net/transfer.h"

namespace engine::detail {

class SdkWorker {
 public:
  using Job = std::function<void(bool stopping)>;

  SdkWorker();
  ~SdkWorker();
  SdkWorker(const SdkWorker&) = delete;
  SdkWorker& operator=(const SdkWorker&) = delete;

  // Queues a job; after Stop it runs at once, on the calling thread, with `stopping` true.
  void Post(Job job);
  // Worker thread: waits up to `seconds`; false when the worker is stopping.
  bool Sleep(double seconds);
  // Worker thread: the transfer under way, aborted when the worker stops.
  void SetTransfer(std::shared_ptr<TransferControl> control);
  // Ends the current job early where it can, runs the queued ones as stopping, joins.
  void Stop();

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;                       // guarded by mutex_
  std::shared_ptr<TransferControl> transfer_;  // guarded by mutex_
  bool stopping_ = false;                      // guarded by mutex_
  std::thread thread_;
};

}  // namespace engine::detail
