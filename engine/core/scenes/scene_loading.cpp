/*
 * Loads and unloads scenes, either spread over frames or in one go. The entry points check a
 * request and put an operation into `pending`; Advance, run by a frame hook, gives each operation
 * one step and drops the finished ones. Load and UnloadNow do their work at once outside a frame,
 * but inside one they leave it to the hooks, so that objects are not torn down under the code that
 * asked. The active-scene event is raised here, because SceneRegistry::Unload stays silent.
 */
#include "engine/core/scenes/scene_loading.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/assets/file_text.h"
#include "engine/core/assets/scene_file.h"
#include "engine/core/engine.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scenes/build_settings.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace engine::detail {
namespace {

// A load goes through three steps, one per phase 9: read and parse the file (0.45), build its
// objects outside every scene (0.9), and, once allowed, activate (1).
class SceneLoadOperation final : public AsyncOperation {
 public:
  SceneLoadOperation(std::string name, LoadSceneMode mode, bool immediate)
      : name_(std::move(name)), mode_(mode), immediate_(immediate) {}

  // One step; true when the operation is finished.
  bool Advance() {
    // A normal load does one step per call: the first reads (0.45), the second builds (0.9) and,
    // if allowed, activates in that same call. Otherwise each later call asks again. An immediate
    // load loops through all of it in a single call.
    do {
      if (step_ == 0) {
        Read();
        step_ = 1;
        SetProgress(0.45f);
      } else if (step_ == 1) {
        Build();
        step_ = 2;
        SetProgress(0.9f);
        if (allowSceneActivation()) Activate();
      } else if (allowSceneActivation()) {
        Activate();
      }
    } while (immediate_ && !isDone());
    return isDone();
  }

  ~SceneLoadOperation() override {
    // Built but never activated (the engine stopped first): free the objects.
    for (GameObject* o : roots_) Object::DestroyImmediate(o);
  }

 private:
  void Read() {
    const std::string file = BuildSettings::SceneFile(name_);
    // If the file can't be read, parsed_ stays null, Build makes no objects, and the load still
    // completes with an empty scene.
    if (auto text = ReadFileText(file)) parsed_ = SceneFile::Parse(*text, file);
  }

  void Build() {
    if (parsed_) roots_ = SceneFile::BuildScene(*parsed_, "scenes/" + name_ + ".scene.json");
    // The document is of no use after the build, and activation may be held back for long.
    parsed_.reset();
  }

  void Activate() {
    // Noted before any unload, which would change the active scene.
    SceneData* previous = SceneRegistry::Active();
    const Scene previousScene(previous ? previous->handle : 0);
    // Single replaces all loaded scenes, newest first. The persistent scene is not in the list and
    // so survives.
    if (mode_ == LoadSceneMode::Single) {
      // Copy: unloading edits the list.
      const std::vector<SceneData*> loaded = SceneRegistry::Loaded();
      for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) SceneRegistry::Unload(*it);
    }
    SceneData* scene = SceneRegistry::Create(name_, BuildSettings::SceneFile(name_),
                                             BuildSettings::IndexOf(name_));
    // Taken out of the member, because the destructor destroys whatever is left in roots_, and
    // these objects now go to the scene.
    std::vector<GameObject*> roots = std::move(roots_);
    roots_.clear();
    // Every root joins the scene before the first one wakes below, so waking code finds the
    // scene's full set of roots.
    for (GameObject* root : roots) Lifecycle::Adopt(root, scene, nullptr);
    if (mode_ == LoadSceneMode::Single) {
      // Objects made while the new ones wake belong to the new scene.
      SceneRegistry::SetActiveQuietly(scene);
      TimeState::Get().levelLoadTime = TimeState::Get().time;
    }
    for (GameObject* root : roots) {
      // The waking of an earlier root may have destroyed this one.
      if (IsAlive(root)) Lifecycle::RefreshActive(root);
    }
    if (mode_ == LoadSceneMode::Single)
      SceneRegistry::ActiveChanged().Invoke(previousScene, Scene(scene->handle));
    // Comes last, so completion listeners run after the objects are awake and the scene change has
    // been announced.
    Complete();
  }

  std::string name_;
  LoadSceneMode mode_;
  bool immediate_;
  int step_ = 0;
  std::unique_ptr<JsonDocument> parsed_;
  std::vector<GameObject*> roots_;
};

// An unload takes two phase 9s: 0.5, then the teardown.
class SceneUnloadOperation final : public AsyncOperation {
 public:
  explicit SceneUnloadOperation(Scene scene) : scene_(scene) {}
  bool Advance() {
    if (!halfway_) {
      halfway_ = true;
      SetProgress(0.5f);
      return false;
    }
    // Looked up anew, since the scene may have been unloaded between the two steps. Unload then
    // does nothing, and the operation still completes.
    SceneData* data = SceneRegistry::Find(scene_.handle());
    // Must be asked before Unload, which hands the active role to another scene.
    const bool wasActive = data && SceneRegistry::Active() == data;
    SceneRegistry::Unload(data);
    if (wasActive && SceneRegistry::Active()) {
      SceneRegistry::ActiveChanged().Invoke(scene_, Scene(SceneRegistry::Active()->handle));
    }
    Complete();
    return true;
  }

 private:
  Scene scene_;
  bool halfway_ = false;
};

// Loads and unloads share one list, so each operation travels with the function that casts it back
// to its own type. The pair must match, because the static_cast checks nothing.
struct Pending {
  std::shared_ptr<AsyncOperation> operation;
  bool (*advance)(AsyncOperation&);
};
std::vector<Pending> pending;
// Scenes to tear down at the frame's next safe point (UnloadNow during a frame).
std::vector<Scene> queuedUnloads;

NL_STATIC_RESET([] {
  pending.clear();
  queuedUnloads.clear();
});

void UnloadAtOnce(Scene scene) {
  SceneData* data = SceneRegistry::Find(scene.handle());
  if (!data) return;  // gone meanwhile
  const bool wasActive = SceneRegistry::Active() == data;
  SceneRegistry::Unload(data);
  // With no scene left there is no new active one to announce, so no event is raised.
  if (wasActive && SceneRegistry::Active()) {
    SceneRegistry::ActiveChanged().Invoke(scene, Scene(SceneRegistry::Active()->handle));
  }
}

// Initialised at program start just for its side effect: the lambda registers the two hooks.
const bool hookRegistered = [] {
  FrameHooks::Set(FrameHook::kSceneOperations, &SceneLoading::Advance);
  FrameHooks::Set(FrameHook::kQueuedUnloads, &SceneLoading::RunQueuedUnloads);
  return true;
}();

bool AdvanceLoad(AsyncOperation& op) { return static_cast<SceneLoadOperation&>(op).Advance(); }
bool AdvanceUnload(AsyncOperation& op) { return static_cast<SceneUnloadOperation&>(op).Advance(); }

// The list decides, not the disk: a scene file that is not named in build.json is refused.
bool InBuild(std::string_view name) {
  if (BuildSettings::IndexOf(name) >= 0) return true;
  Debug::LogError(
      "Scene '" + std::string(name) +
      "' couldn't be loaded because it has not been added to the build (assets/build.json).");
  return false;
}

}  // namespace

// Nothing is read yet on return; the first step comes with a later Advance. A scene outside the
// build gives null, so callers must check.
AsyncOperationPtr SceneLoading::LoadAsync(std::string_view name, LoadSceneMode mode) {
  if (!InBuild(name)) return nullptr;
  auto op = std::make_shared<SceneLoadOperation>(std::string(name), mode, false);
  pending.push_back({op, &AdvanceLoad});
  return op;
}

void SceneLoading::Load(std::string_view name, LoadSceneMode mode) {
  if (!InBuild(name)) return;
  auto op = std::make_shared<SceneLoadOperation>(std::string(name), mode, true);
  Engine* engine = Engine::Current();
  // Outside a frame the new scene is in place when Load returns. Inside one the old scene is still
  // there on return, and a later Advance does the whole load in one call.
  if (!engine || !engine->inFrame()) {
    op->Advance();
    return;
  }
  pending.push_back({op, &AdvanceLoad});
}

AsyncOperationPtr SceneLoading::UnloadAsync(Scene scene) {
  SceneData* data = SceneRegistry::Find(scene.handle());
  if (!data || !data->loaded || data->persistent) {
    Debug::LogError("UnloadSceneAsync: the scene is not loaded.");
    return nullptr;
  }
  // The persistent scene is not counted, so it does not make up for the last ordinary one.
  if (SceneRegistry::Loaded().size() == 1) {
    Debug::LogError("Unloading the last loaded scene " + data->name + " is not supported.");
    return nullptr;
  }
  auto op = std::make_shared<SceneUnloadOperation>(scene);
  pending.push_back({op, &AdvanceUnload});
  return op;
}

bool SceneLoading::UnloadNow(Scene scene) {
  SceneData* data = SceneRegistry::Find(scene.handle());
  if (!data) {
    Debug::LogError("UnloadScene: the scene is not loaded.");
    return false;
  }
  if (SceneRegistry::Loaded().size() == 1) {
    Debug::LogError("Unloading the last loaded scene " + data->name + " is not supported.");
    return false;
  }
  Engine* engine = Engine::Current();
  if (!engine || !engine->inFrame()) {
    UnloadAtOnce(scene);
  } else {
    queuedUnloads.push_back(scene);
  }
  // True means accepted: during a frame the scene is still loaded at this point and goes when the
  // queue is run.
  return true;
}

void SceneLoading::RunQueuedUnloads() {
  // Copy: a scene's teardown may queue another.
  const std::vector<Scene> scenes = std::exchange(queuedUnloads, {});
  // Scenes queued by these teardowns went into the emptied list and wait for the next run.
  for (Scene scene : scenes) UnloadAtOnce(scene);
}

void SceneLoading::Advance() {
  // Queued unloads come first, so the operations below already see those scenes gone.
  RunQueuedUnloads();
  if (pending.empty()) return;
  // Operations started while these advance (from an Awake, say) wait for the next frame.
  const size_t count = pending.size();
  for (size_t i = 0; i < count && i < pending.size(); ++i) {
    // A copy, because a step may append to `pending` and move its storage; it also keeps the
    // operation alive during its own step.
    Pending p = pending[i];
    // Finished entries are only marked here and erased after the loop, so that the indexes stay
    // put. With three operations and the second one done, the third is still found at index 2.
    if (p.advance(*p.operation)) pending[i].operation = nullptr;
  }
  std::erase_if(pending, [](const Pending& p) { return !p.operation; });
}

bool SceneLoading::HasPendingOperations() { return !pending.empty(); }

}  // namespace engine::detail

// ---- SceneManager's loading side --------------------------------------------------------------

namespace engine {

AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  return detail::SceneLoading::LoadAsync(name, mode);
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  const auto& names = detail::BuildSettings::SceneNames();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded: not in the build.");
    return nullptr;
  }
  return LoadSceneAsync(names[static_cast<size_t>(buildIndex)], mode);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  detail::SceneLoading::Load(name, mode);
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene scene) {
  return detail::SceneLoading::UnloadAsync(scene);
}

bool SceneManager::UnloadScene(Scene scene) { return detail::SceneLoading::UnloadNow(scene); }

AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
  // An unknown name gives an empty Scene, which UnloadAsync logs and answers with null.
  return detail::SceneLoading::UnloadAsync(GetSceneByName(name));
}

// Tells only that the name is listed in the build; the scene's file is not looked for.
bool SceneManager::CanLoadScene(std::string_view name) {
  return detail::BuildSettings::IndexOf(name) >= 0;
}

int SceneManager::sceneCountInBuildSettings() {
  return static_cast<int>(detail::BuildSettings::SceneNames().size());
}

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) {
  const auto& names = detail::BuildSettings::SceneNames();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) return {};
  return names[static_cast<size_t>(buildIndex)];
}

int SceneManager::GetBuildIndexByName(std::string_view name) {
  return detail::BuildSettings::IndexOf(name);
}

// Searches the loaded scenes, not the build list: a listed scene that is not loaded gives an empty
// Scene. If it is loaded more than once, the earliest is returned.
Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (int i = 0; i < sceneCount(); ++i) {
    Scene s = GetSceneAt(i);
    if (s.buildIndex() == buildIndex) return s;
  }
  return Scene();
}

}  // namespace engine
