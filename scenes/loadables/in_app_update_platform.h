// The native update bridge: a listener of "com.veroruvuziv.appupdate.AppUpdateListener" handed to
// the static check of "com.veroruvuziv.appupdate.AppUpdateBridge". The plug-in answers through
// the listener, on its own thread: skipped (no update, or the user declined), the download's
// size, and its progress in bytes.
#pragma once

#include <memory>
#include <mutex>

#include "platform/android.h"

namespace Kedo {

class InAppUpdateLoadable;

class InAppUpdatePlatform : public engine::AndroidJavaProxy,
                            public std::enable_shared_from_this<InAppUpdatePlatform> {
 public:
  static constexpr const char* bridge_class = "com.veroruvuziv.appupdate.AppUpdateBridge";
  static constexpr const char* listener_interface = "com.veroruvuziv.appupdate.AppUpdateListener";

  InAppUpdatePlatform();

  // Remembers the loadable and asks the bridge; throws what the bridge throws.
  void CheckForUpdates(const std::shared_ptr<InAppUpdateLoadable>& loadable);

 private:
  std::shared_ptr<InAppUpdateLoadable> Loadable();

  std::mutex mutex_;
  // Weak: the loadable owns the bridge, not the other way round.
  std::weak_ptr<InAppUpdateLoadable> loadable_;
};

// The start-up entry point that registers the update loadable before the first scene loads.
class InAppUpdate {
 public:
  // On an Android device (not in the editor): the loadable on a new bridge, added to the loader.
  static void Init();
};

}  // namespace Kedo
