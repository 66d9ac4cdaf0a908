/*
 * Lets a transition wait for a download that reports from another thread. The routine hands the
 * loadable to its bridge once, then yields frame by frame until the atomic flag drops. Meanwhile
 * the listener operations store the byte total, a ratio and a text under the mutex, and the
 * getters copy them out under the same mutex. Dispose lets go of the bridge and clears the flag,
 * which ends the wait.
 */
#include "scenes/loadables/in_app_update_loadable.h"

#include "foundation/diagnostics/kedo_debug.h"
#include "scenes/loadables/in_app_update_platform.h"
#include "scenes/loadables/loadable_object.h"

namespace Kedo {
namespace {

engine::Coroutine UpdateRoutine(std::shared_ptr<InAppUpdateLoadable> self) {
  if (auto platform = self->platform()) {
    try {
      platform->CheckForUpdates(self);
    } catch (const std::exception& e) {
      KedoDebugExtensions::Exception(KedoDebug::SceneLoader, "Check app version", e);
      // Without this a failed check would leave the flag set and the loop below waiting.
      self->Dispose();
    }
  }
  while (self->isUpdateInProgress.load()) co_yield nullptr;
}

}  // namespace

InAppUpdateLoadable::InAppUpdateLoadable(std::shared_ptr<InAppUpdatePlatform> platform)
    : platform_(std::move(platform)) {}

float InAppUpdateLoadable::progress() {
  std::lock_guard lock(mutex_);
  return progress_;
}

std::string InAppUpdateLoadable::GetProgressBytesString() {
  std::lock_guard lock(mutex_);
  return progressString_;
}

engine::RoutinePtr InAppUpdateLoadable::GetEnumerator() {
  return UpdateRoutine(shared_from_this());
}

void InAppUpdateLoadable::Dispose() {
  // Declared outside the lock's block, so this reference to the bridge is released after the mutex
  // is unlocked.
  std::shared_ptr<InAppUpdatePlatform> forgotten;
  {
    std::lock_guard lock(mutex_);
    forgotten = std::move(platform_);
  }
  isUpdateInProgress = false;
}

void InAppUpdateLoadable::OnBeginLoadUpdate(int64_t totalBytes) {
  std::lock_guard lock(mutex_);
  totalBytes_ = totalBytes;
  progress_ = 0.0f;
}

void InAppUpdateLoadable::OnLoadProgressChanged(int64_t loadedBytes) {
  std::lock_guard lock(mutex_);
  // No size announced yet: nothing to divide by.
  progress_ =
      totalBytes_ > 0
          ? static_cast<float>(static_cast<double>(loadedBytes) / static_cast<double>(totalBytes_))
          : 0.0f;
  // With 1572864 of 3407872 bytes the ratio is about 0.46 and the text is "1.5/3.25 Mb".
  progressString_ = LoadableObject::BytesToString(static_cast<double>(loadedBytes),
                                                  static_cast<double>(totalBytes_));
}

std::shared_ptr<InAppUpdatePlatform> InAppUpdateLoadable::platform() {
  std::lock_guard lock(mutex_);
  return platform_;
}

int64_t InAppUpdateLoadable::totalBytes() {
  std::lock_guard lock(mutex_);
  return totalBytes_;
}

}  // namespace Kedo
