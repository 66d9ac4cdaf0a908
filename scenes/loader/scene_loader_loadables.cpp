// The scene loader's registry of loadables and the resource step of a transition.
#include "foundation/diagnostics/kedo_debug.h"
#include "scenes/loadables/load_resources.h"
#include "scenes/loader/loader_state.h"

namespace Kedo {

using detail::Loader;

// A null or already finished loadable is dropped silently, so the list gains only entries that
// still had work when they were added.
void SceneLoaderBase::AddLoadable(std::shared_ptr<ILoadable> loadable) {
  if (!loadable || loadable->isDone()) return;
  Loader().loaddable_list.push_back(std::move(loadable));
}

// Matches by identifier rather than by object, so other entries sharing this loadable's identifier
// go with it.
void SceneLoaderBase::RemoveLoadable(const std::shared_ptr<ILoadable>& loadable) {
  if (!loadable || loadable->isDone()) return;
  RemoveLoadable(loadable->identifier());
}

void SceneLoaderBase::RemoveLoadable(const std::string& identifier) {
  if (identifier.empty()) return;
  auto& list = Loader().loaddable_list;
  for (auto it = list.begin(); it != list.end();) {
    if ((*it)->identifier() != identifier) {
      ++it;
      continue;
    }
    // A std::exception from Dispose is logged and the entry is still erased, so the loop goes on
    // to the remaining matches.
    try {
      (*it)->Dispose();
    } catch (const std::exception& e) {
      KedoDebugExtensions::Exception(KedoDebug::SceneLoader, "Loadable", e);
    }
    it = list.erase(it);
  }
}

// Also tidies up: the list is cleared once no entry waits, while a single unfinished one keeps the
// finished ones listed.
bool SceneLoaderBase::IsResourcesAreWaiting() {
  auto& list = Loader().loaddable_list;
  for (const auto& loadable : list) {
    if (loadable && !loadable->isDone()) return true;
  }
  list.clear();
  return false;
}

engine::RoutinePtr SceneLoaderBase::LoadResourcesAction() {
  if (IsResourcesAreWaiting()) return std::make_shared<LoadResources>();
  detail::LogScene("Not found waiting respurces for target scene");
  return nullptr;
}

const std::list<std::shared_ptr<ILoadable>>& SceneLoaderBase::loadables() {
  return Loader().loaddable_list;
}

}  // namespace Kedo
