/*
 * Keeps the record of every scene and resolves the Scene handles that the rest of the engine
 * passes around. A Scene holds just a number, which is searched for in the shared Registry at each
 * use, so a handle to an unloaded scene finds its record but no longer counts as valid.
 * SceneManager is the public side: it checks requests, logs the refused ones and hands the others
 * to SceneRegistry or Lifecycle.
 */
#include "engine/core/scene_registry.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace engine {
namespace detail {
namespace {

// `all` owns the records, and the other pointers only refer to them. The unique_ptr keeps each
// record at a fixed address while the vector grows.
struct Registry {
  std::vector<std::unique_ptr<SceneData>> all;
  std::vector<SceneData*> loaded;
  SceneData* active = nullptr;
  SceneData* persistent = nullptr;
  // Handles start at 1 because 0 stands for "no scene", as in the Scene(0) built when none is
  // active.
  int nextHandle = 1;
  Event<Scene, Scene> activeChanged;
};

Registry& R() {
  static Registry registry;
  return registry;
}

NL_STATIC_RESET([] {
  auto& r = R();
  // This frees the records, so every pointer into them has to be dropped in the same reset.
  r.all.clear();
  r.loaded.clear();
  r.active = nullptr;
  r.persistent = nullptr;
  r.nextHandle = 1;
  r.activeChanged.Clear();
});

// An unloaded scene keeps its record, so that handles to it still tell its name.
void Forget(SceneData* scene) {
  // Leaves `active` alone: the callers pick the next active scene or clear it.
  auto& r = R();
  scene->loaded = false;
  std::erase(r.loaded, scene);
  if (r.persistent == scene) r.persistent = nullptr;
}

}  // namespace

SceneData* SceneRegistry::Create(std::string_view name, std::string path, int buildIndex) {
  auto& r = R();
  auto data = std::make_unique<SceneData>();
  data->handle = r.nextHandle++;
  data->name = std::string(name);
  data->path = std::move(path);
  data->buildIndex = buildIndex;
  data->loadTime = TimeState::Get().time;
  SceneData* raw = data.get();
  r.all.push_back(std::move(data));
  r.loaded.push_back(raw);
  // The first scene becomes active by itself, without raising the change event.
  if (!r.active) r.active = raw;
  return raw;
}

// Finds unloaded scenes too, so callers that need a live one must check `loaded` as well.
SceneData* SceneRegistry::Find(int handle) {
  for (auto& s : R().all) {
    if (s->handle == handle) return s.get();
  }
  return nullptr;
}

SceneData* SceneRegistry::Active() { return R().active; }

bool SceneRegistry::SetActive(SceneData* scene) {
  auto& r = R();
  if (!scene || !scene->loaded || scene->persistent) return false;
  // Already active counts as success, but no event is raised as nothing changed.
  if (r.active == scene) return true;
  Scene previous(r.active ? r.active->handle : 0);
  // Switched before the event, so that listeners asking for the active scene get the new one; the
  // old handle was noted above for them.
  r.active = scene;
  r.activeChanged.Invoke(previous, Scene(scene->handle));
  return true;
}

void SceneRegistry::SetActiveQuietly(SceneData* scene) { R().active = scene; }

// Made on first use, and again with a new handle after UnloadAll. It is left out of `loaded`, so
// scene counts and name lookups do not see it.
SceneData* SceneRegistry::Persistent() {
  auto& r = R();
  if (!r.persistent) {
    auto data = std::make_unique<SceneData>();
    data->handle = r.nextHandle++;
    data->name = "DontDestroyOnLoad";
    data->persistent = true;
    r.persistent = data.get();
    r.all.push_back(std::move(data));
  }
  return r.persistent;
}

const std::vector<SceneData*>& SceneRegistry::Loaded() { return R().loaded; }

void SceneRegistry::Unload(SceneData* scene) {
  if (!scene || !scene->loaded) return;
  auto& r = R();
  // The objects go while the scene is still listed as loaded, so code that runs during their
  // teardown can still find it.
  Lifecycle::DestroyRoots(scene);
  Forget(scene);
  // With A, B and C loaded and A active, unloading A makes B active. No event is raised here;
  // callers that want one compare the active scene before and after.
  if (r.active == scene) r.active = r.loaded.empty() ? nullptr : r.loaded.front();
}

void SceneRegistry::UnloadAll() {
  auto& r = R();
  // Newest first, the persistent scene last: it holds the services the others may call.
  while (!r.loaded.empty()) Unload(r.loaded.back());
  // Not in `loaded`, so the loop above never reaches it.
  if (r.persistent) {
    Lifecycle::DestroyRoots(r.persistent);
    Forget(r.persistent);
  }
  r.active = nullptr;
}

void SceneRegistry::AddRoot(SceneData* scene, GameObject* object) {
  scene->roots.push_back(object);
}

void SceneRegistry::RemoveRoot(SceneData* scene, GameObject* object) {
  std::erase(scene->roots, object);
}

Event<Scene, Scene>& SceneRegistry::ActiveChanged() { return R().activeChanged; }

}  // namespace detail

// ---- Scene -----------------------------------------------------------------------------------

namespace {
// The accessors return references, so the empty result must outlive the call.
const std::string& EmptyString() {
  static const std::string empty;
  return empty;
}
}  // namespace

bool Scene::IsValid() const {
  auto* s = detail::SceneRegistry::Find(handle_);
  return s && s->loaded;
}

// Works after the unload too, unlike IsValid, because the record is kept.
const std::string& Scene::name() const {
  auto* s = detail::SceneRegistry::Find(handle_);
  return s ? s->name : EmptyString();
}

const std::string& Scene::path() const {
  auto* s = detail::SceneRegistry::Find(handle_);
  return s ? s->path : EmptyString();
}

int Scene::buildIndex() const {
  auto* s = detail::SceneRegistry::Find(handle_);
  return s ? s->buildIndex : -1;
}

bool Scene::isLoaded() const {
  auto* s = detail::SceneRegistry::Find(handle_);
  return s && s->loaded;
}

int Scene::rootCount() const {
  auto* s = detail::SceneRegistry::Find(handle_);
  return s ? static_cast<int>(s->roots.size()) : 0;
}

// A copy, so the caller may destroy or move roots while walking it.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
  auto* s = detail::SceneRegistry::Find(handle_);
  return s ? s->roots : std::vector<GameObject*>{};
}

// ---- SceneManager ----------------------------------------------------------------------------

Scene SceneManager::GetActiveScene() {
  auto* s = detail::SceneRegistry::Active();
  return Scene(s ? s->handle : 0);
}

bool SceneManager::SetActiveScene(Scene scene) {
  auto* s = detail::SceneRegistry::Find(scene.handle());
  // The same conditions as in SetActive, tested here so that the refusal is logged.
  if (!s || !s->loaded || s->persistent) {
    Debug::LogError("SceneManager.SetActiveScene failed: the scene is not loaded.");
    return false;
  }
  return detail::SceneRegistry::SetActive(s);
}

Scene SceneManager::CreateScene(std::string_view name) {
  // Only loaded scenes are compared, so the name of an unloaded one can be used again.
  if (GetSceneByName(name).IsValid()) {
    Debug::LogError("A scene named '" + std::string(name) + "' is already loaded.");
    return Scene();
  }
  return Scene(detail::SceneRegistry::Create(name)->handle);
}

// When several loaded scenes share a name, the one loaded first is returned.
Scene SceneManager::GetSceneByName(std::string_view name) {
  for (auto* s : detail::SceneRegistry::Loaded()) {
    if (s->name == name) return Scene(s->handle);
  }
  return Scene();
}

int SceneManager::sceneCount() { return static_cast<int>(detail::SceneRegistry::Loaded().size()); }

Scene SceneManager::GetSceneAt(int index) {
  const auto& loaded = detail::SceneRegistry::Loaded();
  if (index < 0 || index >= static_cast<int>(loaded.size())) return Scene();
  return Scene(loaded[static_cast<size_t>(index)]->handle);
}

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene scene) {
  // The persistent scene is accepted as a target, since only `loaded` is tested.
  auto* target = detail::SceneRegistry::Find(scene.handle());
  if (!object || !target || !target->loaded) {
    Debug::LogError("MoveGameObjectToScene: invalid object or scene.");
    return;
  }
  if (object->transform()->parent()) {
    Debug::LogError("MoveGameObjectToScene: only root objects can be moved.");
    return;
  }
  detail::Lifecycle::MoveToScene(object, target);
}

Event<Scene, Scene>& SceneManager::activeSceneChanged() {
  return detail::SceneRegistry::ActiveChanged();
}

}  // namespace engine
