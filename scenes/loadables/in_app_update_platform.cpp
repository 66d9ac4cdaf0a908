/*
 * Carries a Java plug-in's answers to the update loadable. The constructor binds the listener
 * methods by name, and CheckForUpdates stores the loadable, then passes this object to the bridge
 * as the listener. An answer looks the loadable up under the mutex, since it may arrive on another
 * thread. At start-up on Android, Init registers a loadable that owns its bridge.
 */
#include "scenes/loadables/in_app_update_platform.h"

#include "platform/application.h"
#include "platform/startup.h"
#include "scenes/loadables/in_app_update_loadable.h"
#include "scenes/loader/scene_loader_base.h"

namespace Kedo {

InAppUpdatePlatform::InAppUpdatePlatform() : AndroidJavaProxy(listener_interface) {
  Bind("onSkippedAppUpdate", [this](const engine::JavaArgs&) {
    if (auto loadable = Loadable()) loadable->Dispose();
  });
  Bind("onBeginLoadAppUpdate", [this](const engine::JavaArgs& args) {
    if (auto loadable = Loadable()) loadable->OnBeginLoadUpdate(args.at(0).As<int64_t>());
  });
  Bind("onLoadProgressAppUpdated", [this](const engine::JavaArgs& args) {
    if (auto loadable = Loadable()) loadable->OnLoadProgressChanged(args.at(0).As<int64_t>());
  });
}

void InAppUpdatePlatform::CheckForUpdates(const std::shared_ptr<InAppUpdateLoadable>& loadable) {
  {
    std::lock_guard lock(mutex_);
    // Stored before the check starts, so an early answer finds it. The lock ends before that call
    // because Loadable takes the same non-recursive mutex.
    loadable_ = loadable;
  }
  engine::AndroidJavaClass(bridge_class).CallStatic("check", shared_from_this());
}

std::shared_ptr<InAppUpdateLoadable> InAppUpdatePlatform::Loadable() {
  std::lock_guard lock(mutex_);
  // Null once the loadable is gone, and the answer is then dropped; otherwise the result keeps it
  // alive during the call.
  return loadable_.lock();
}

// ---- Start-up --------------------------------------------------------------------------------

void InAppUpdate::Init() {
  // Only an Android device has the bridge: elsewhere every start would log a failed check.
  if (engine::Application::isEditor()) return;
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  SceneLoaderBase::AddLoadable(
      std::make_shared<InAppUpdateLoadable>(std::make_shared<InAppUpdatePlatform>()));
}

namespace {
NL_RUNTIME_INITIALIZE(engine::StartupPhase::BeforeSceneLoad, InAppUpdate::Init);
}  // namespace

}  // namespace Kedo
