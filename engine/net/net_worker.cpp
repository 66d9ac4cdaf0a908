/*
 * Runs transfers on one background thread, started by the first request. A request crosses over
 * through a mutex-guarded list; the thread then moves it into a list of its own, drives it with
 * the multi handle and posts its outcome to the main-thread queue. Apart from waking the poll, the
 * multi handle is used by that thread alone until it has been joined.
 */
#include "engine/net/net_worker.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/main_thread_queue.h"
#include "engine/net/curl_transfer.h"
#include "platform/static_state.h"

namespace engine::detail {
namespace {

struct Pending {
  TransferRequest request;
  NetWorker::Delivery deliver;
};

struct Running {
  std::unique_ptr<CurlTransfer> transfer;
  NetWorker::Delivery deliver;
};

class Worker {
 public:
  Worker() {
    EnsureCurlInitialised();
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Loop(); });
  }
  ~Worker() {
    stopping_.store(true);
    curl_multi_wakeup(multi_);
    thread_.join();
    // After the join this thread may touch running_. Each easy handle leaves the multi handle
    // before its transfer is destroyed, and the multi handle goes last.
    for (auto& running : running_) curl_multi_remove_handle(multi_, running.transfer->handle());
    running_.clear();
    curl_multi_cleanup(multi_);
  }

  void Add(Pending pending) {
    {
      std::lock_guard lock(mutex_);
      pending_.push_back(std::move(pending));
    }
    curl_multi_wakeup(multi_);
  }
  void Wake() { curl_multi_wakeup(multi_); }

 private:
  void Loop() {
    while (!stopping_.load()) {
      TakePending();
      DropAborted();
      int active = 0;
      curl_multi_perform(multi_, &active);
      CollectFinished();
      // Sleeps until a socket is ready, a wakeup comes or a second passes. A wakeup sent before
      // this call still ends it at once, so a request added after TakePending is not left waiting.
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  void TakePending() {
    std::vector<Pending> taken;
    {
      std::lock_guard lock(mutex_);
      // Swapping keeps the lock short: transfers are set up without blocking Add.
      taken.swap(pending_);
    }
    for (auto& pending : taken) {
      auto transfer = std::make_unique<CurlTransfer>(std::move(pending.request));
      if (!transfer->handle() || curl_multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
        Post(pending.deliver, transfer->request().id, transfer->Finish(CURLE_OUT_OF_MEMORY));
        continue;
      }
      running_.push_back({std::move(transfer), std::move(pending.deliver)});
    }
  }

  // An aborted transfer ends at once, without waiting for libcurl's next progress call.
  void DropAborted() {
    for (size_t i = 0; i < running_.size();) {
      if (!running_[i].transfer->request().control->aborted.load()) {
        ++i;
        continue;
      }
      // i stays put, because End erases this entry and the next one slides into its place.
      End(i, CURLE_ABORTED_BY_CALLBACK);
    }
  }

  void CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      for (size_t i = 0; i < running_.size(); ++i) {
        if (running_[i].transfer->handle() != message->easy_handle) continue;
        // The result is copied into the argument before End removes the handle, which invalidates
        // the message.
        End(i, message->data.result);
        break;
      }
    }
  }

  void End(size_t index, CURLcode code) {
    Running done = std::move(running_[index]);
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(index));
    curl_multi_remove_handle(multi_, done.transfer->handle());
    Post(done.deliver, done.transfer->request().id, done.transfer->Finish(code));
  }

  static void Post(const NetWorker::Delivery& deliver, int id, WebRequest::Outcome outcome) {
    // std::function needs a copyable callable, so the outcome is held through a shared pointer and
    // copies of the task share it. The task moves the outcome out, so it can deliver it only once.
    auto shared = std::make_shared<WebRequest::Outcome>(std::move(outcome));
    MainThreadQueue::Post([deliver, id, shared] { deliver(id, std::move(*shared)); });
  }

  CURLM* multi_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<Pending> pending_;  // guarded by mutex_
  std::vector<Running> running_;  // worker thread only
};

// Main thread only. Destroyed at exit or by a reset, which joins the thread.
std::unique_ptr<Worker>& TheWorker() {
  static std::unique_ptr<Worker> worker;
  return worker;
}

NL_STATIC_RESET([] { NetWorker::Stop(); });

}  // namespace

void NetWorker::Start(TransferRequest request, Delivery deliver) {
  auto& worker = TheWorker();
  if (!worker) worker = std::make_unique<Worker>();
  worker->Add({std::move(request), std::move(deliver)});
}

void NetWorker::Wake() {
  if (auto& worker = TheWorker()) worker->Wake();
}

void NetWorker::Stop() { TheWorker().reset(); }

}  // namespace engine::detail
