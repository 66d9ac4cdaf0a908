/*
 * Runs posted jobs one at a time on a single thread. Jobs run outside the mutex, so they can post
 * more work or sleep, and one condition variable wakes both the idle loop and a sleeping job.
 */
#include "engine/sdk/remote_config/sdk_worker.h"

#include <chrono>

namespace engine::detail {

// The thread starts last, as thread_ is the last member, so Loop finds the mutex and queue ready.
SdkWorker::SdkWorker() : thread_([this] { Loop(); }) {}

SdkWorker::~SdkWorker() { Stop(); }

void SdkWorker::Post(Job job) {
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      jobs_.push_back(std::move(job));
      wake_.notify_all();
      return;
    }
  }
  job(true);
}

bool SdkWorker::Sleep(double seconds) {
  std::unique_lock lock(mutex_);
  // A newly posted job also notifies, but the predicate lets only a stop end the wait early.
  wake_.wait_for(lock, std::chrono::duration<double>(seconds > 0.0 ? seconds : 0.0),
                 [this] { return stopping_; });
  return !stopping_;
}

void SdkWorker::SetTransfer(std::shared_ptr<TransferControl> control) {
  std::lock_guard lock(mutex_);
  transfer_ = std::move(control);
  if (stopping_ && transfer_) transfer_->aborted.store(true);
}

void SdkWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    if (transfer_) transfer_->aborted.store(true);
    wake_.notify_all();
  }
  // A job may itself lead to Stop, and a thread cannot join itself.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void SdkWorker::Loop() {
  for (;;) {
    Job job;
    bool stopping = false;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping with nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
      stopping = stopping_;
    }
    job(stopping);
  }
}

}  // namespace engine::detail
