/*
 * Hands out typed remote values from one lazily made service shared by all callers. Each typed
 * getter passes its read to ReadOr, which gets the service and turns a failure into the default or
 * lets it through. The mutex guards the factory and the service pointer, while reads and callbacks
 * run outside it.
 */
#include "services/remote_config/remote_config.h"

#include <exception>
#include <mutex>

#include "foundation/diagnostics/catched_exception.h"
#include "platform/application.h"
#include "platform/static_state.h"
#include "scenes/loader/scene_loader_base.h"

namespace Kedo {

namespace {
std::mutex g_mutex;
RemoteConfig::Factory& factory() {
  // Being local to the function, it is constructed on first use, so another file's static
  // initialiser can register a factory whatever the initialisation order.
  static RemoteConfig::Factory instance;  // program wiring: kept between test worlds
  return instance;
}
std::shared_ptr<RemoteConfig::IService> g_service;
NL_STATIC_RESET([] {
  std::lock_guard lock(g_mutex);
  g_service.reset();
});

engine::Coroutine Done() { co_return; }

template <class T, class Read>
T ReadOr(Read read, T defaultValue, bool throwOnNotFound) {
  try {
    return read(*RemoteConfig::service());
  } catch (const std::exception&) {
    // Covers each failed read, not just a missing key: a number too wide for GetInt is rethrown
    // here too, or becomes the default when the flag is off.
    if (throwOnNotFound) throw;
    return defaultValue;
  }
}
}  // namespace

engine::RoutinePtr RemoteConfig::InvalidService::GetEnumerator() { return Done(); }

void RemoteConfig::SetServiceFactory(Factory made) {
  std::lock_guard lock(g_mutex);
  factory() = std::move(made);
}

std::shared_ptr<RemoteConfig::IService> RemoteConfig::service() {
  std::lock_guard lock(g_mutex);
  if (g_service) return g_service;
  if (engine::Application::isMobilePlatform() && factory()) {
    try {
      // The factory runs with the mutex held, so it must not call service() or
      // SetServiceFactory(): std::mutex is not recursive.
      g_service = factory()();
    } catch (const std::exception& e) {
      CatchedException::Log("RemoteConfig", e);
    }
  }
  // The fallback is kept like a real service, so a factory registered after this point is not
  // tried until the static reset.
  if (!g_service) g_service = std::make_shared<InvalidService>();
  return g_service;
}

bool RemoteConfig::IsUpdated() {
  std::shared_ptr<IService> current;
  {
    std::lock_guard lock(g_mutex);
    current = g_service;
  }
  // Does not create the service, so the answer is false until something else has asked for it.
  return current && current->isDone();
}

void RemoteConfig::Update(Callback callback) {
  const auto current = service();
  // The update may end between the two tests; AddOnUpdated then returns false and the callback
  // runs here instead of being lost. It is passed as a copy so that it can still be called.
  if (current->isDone() || !current->AddOnUpdated(callback)) {
    if (callback) callback();
  }
}

void RemoteConfig::UpdateWhileSceneLoading() { SceneLoaderBase::AddLoadable(service()); }

std::string RemoteConfig::GetString(const std::string& key, const std::string& defaultValue,
                                    bool throwOnNotFound) {
  return ReadOr<std::string>([&](IService& s) { return s.GetString(key); }, defaultValue,
                             throwOnNotFound);
}

int32_t RemoteConfig::GetInt(const std::string& key, int32_t defaultValue, bool throwOnNotFound) {
  return ReadOr<int32_t>([&](IService& s) { return s.GetInt(key); }, defaultValue, throwOnNotFound);
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue, bool throwOnNotFound) {
  return ReadOr<bool>([&](IService& s) { return s.GetBool(key); }, defaultValue, throwOnNotFound);
}

engine::JsonData::Dictionary RemoteConfig::GetDictionary(const std::string& key,
                                                         engine::JsonData::Dictionary defaultValue,
                                                         bool throwOnNotFound) {
  return ReadOr<engine::JsonData::Dictionary>([&](IService& s) { return s.GetDictionary(key); },
                                              std::move(defaultValue), throwOnNotFound);
}

}  // namespace Kedo
