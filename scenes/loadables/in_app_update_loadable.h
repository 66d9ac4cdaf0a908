// The in-app update as a loadable: the first transition (from the start scene) waits while the
// update bridge checks for an update and downloads it, and shows the downloaded bytes.
//
// The bridge's plug-in answers on a thread of its own, so the listener operations below may run
// on any thread; the progress fields are kept under a lock and the in-progress flag is atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "scenes/loadables/loadable.h"

namespace Kedo {

class InAppUpdatePlatform;

class InAppUpdateLoadable : public ILoadable,
                            public std::enable_shared_from_this<InAppUpdateLoadable> {
 public:
  static constexpr const char* update_identifier = "Update application version";

  explicit InAppUpdateLoadable(std::shared_ptr<InAppUpdatePlatform> platform);

  std::string identifier() override { return update_identifier; }
  bool isDone() override { return !isUpdateInProgress.load(); }
  float progress() override;
  std::string GetProgressBytesString() override;
  // Starts the check on its first step, then waits frame by frame until the flow ends.
  engine::RoutinePtr GetEnumerator() override;
  // Forgets the bridge; the loadable is done. Any thread.
  void Dispose() override;

  // ---- Listener operations, called by the bridge on the plug-in's thread ----------------------
  void OnBeginLoadUpdate(int64_t totalBytes);
  void OnLoadProgressChanged(int64_t loadedBytes);

  std::shared_ptr<InAppUpdatePlatform> platform();
  int64_t totalBytes();

  std::atomic<bool> isUpdateInProgress{true};

 private:
  std::mutex mutex_;
  int64_t totalBytes_ = 0;
  std::string progressString_ = "...";
  float progress_ = 0.0f;
  std::shared_ptr<InAppUpdatePlatform> platform_;
};

}  // namespace Kedo
