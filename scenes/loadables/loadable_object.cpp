/*
 * Runs a loadable's work along one path: DefaultLoader sets the flags, asks GetInstruction for the
 * routine and wraps it in a coroutine whose last step is Dispose. The entry points differ in who
 * drives that coroutine: LoadAsync hands it to CoroutineHandler, while GetEnumerator gives it to
 * the loader, or gives a mere wait if the work was already started. loadPrepared is what keeps the
 * work from being started twice. Self() needs a std::shared_ptr owner, so none of this may be
 * called from a constructor.
 */
#include "scenes/loadables/loadable_object.h"

#include <cmath>
#include <vector>

#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "platform/application.h"
#include "platform/time.h"
#include "platform/uri.h"
#include "scenes/loader/scene_loader_base.h"
#include "scenes/transitions/transition_handler.h"

namespace Kedo {
namespace {

// Runs an instruction to its end, nested routines included. A routine that throws is logged and
// dropped and its parent goes on, as in the loader's own handling. The default loader relies on
// it to reach its last step whatever the work does, so that a failed load still counts as done
// and no transition waits for it for ever.
class GuardedRoutine : public engine::Routine {
 public:
  explicit GuardedRoutine(engine::RoutinePtr routine) { stack_.push_back(std::move(routine)); }

  // Walks nested routines depth first on an explicit stack. One call keeps looping through
  // finished, failed and newly nested routines until one yields a plain wait, so the runner never
  // sees a nested routine.
  bool MoveNext() override {
    while (!stack_.empty()) {
      const engine::RoutinePtr top = stack_.back();
      bool more = false;
      try {
        more = top->MoveNext();
      } catch (const std::exception& e) {
        KedoDebugExtensions::Exception(KedoDebug::SceneLoader, "Loadable", e);
        stack_.pop_back();
        continue;
      }
      if (!more) {
        stack_.pop_back();
        continue;
      }
      current_ = top->Current();
      if (current_.kind() != engine::WaitCondition::Kind::kRoutine) return true;
      // A null nested routine is not pushed, so the parent is resumed within the same call.
      if (current_.routine()) stack_.push_back(current_.routine());
    }
    return false;
  }
  engine::WaitCondition Current() const override { return current_; }

 private:
  std::vector<engine::RoutinePtr> stack_;
  engine::WaitCondition current_;
};

// Holding self by value keeps the loadable alive until the coroutine is destroyed, even if nobody
// else refers to it. A null instruction goes straight to Dispose.
engine::Coroutine RunDefaultLoader(std::shared_ptr<LoadableObject> self,
                                   engine::RoutinePtr instruction) {
  if (instruction) co_yield engine::Wait::For(std::make_shared<GuardedRoutine>(instruction));
  self->Dispose();  // done
}

bool TransitionRunning(std::string& target) {
  const auto handler = SceneLoaderBase::GetTransitionHandler();
  if (!handler) return false;
  target = handler->target_scene;
  return true;
}

}  // namespace

LoadableObject::LoadableObject(std::string identifier) : identifier_(std::move(identifier)) {}

void LoadableObject::LoadForNextScene() {
  if (isDone_) {
    KedoDebugExtensions::Error(
        KedoDebug::SceneLoader,
        "LoadableObject already loaded, but you try call LoadForNextScene().");
    return;
  }
  SceneLoaderBase::AddLoadable(Self());
}

void LoadableObject::LoadAsync() {
  // DefaultLoader sets loadPrepared while the coroutine is being made, so a second call in the
  // same frame already stops here.
  if (isDone_ || loadPrepared) return;
  loadMode = modeLoadAsync;
  CoroutineHandler::Start(DefaultLoader());
}

void LoadableObject::LoadOnZeroScene() {
  if (isDone_) {
    KedoDebugExtensions::Error(
        KedoDebug::SceneLoader,
        "LoadableObject already loaded, but you try call LoadOnZeroScene().");
    return;
  }
  if (!loadPrepared) {
    const bool zeroScene = SceneLoaderBase::GetCurrentSceneName() == SceneLoaderBase::zero_scene;
    const bool editorStopped = engine::Application::isEditor() && !engine::Application::isPlaying();
    // Once started here, the object registered below gives the loader only a WaitUntilDone. In the
    // start scene of a running game it is registered unstarted, and GetEnumerator later supplies
    // the work itself.
    if (!zeroScene || editorStopped) LoadAsync();
  }
  SceneLoaderBase::AddLoadable(Self());
}

void LoadableObject::SetNecessaryFor(std::set<std::string> necessary_for_scenes) {
  if (isDone_) return;
  std::string target;
  // During a transition to "Menu", the set {"Menu"} or an empty set joins the load list at once,
  // while {"Game"} is left as an offer.
  if (TransitionRunning(target) &&
      (necessary_for_scenes.empty() || necessary_for_scenes.count(target) > 0)) {
    SceneLoaderBase::AddLoadable(Self());
    if (dependent_scenes) SceneLoaderBase::RemoveOffer(Self());
  } else if (!dependent_scenes) {
    SceneLoaderBase::AddOffer(Self());
  }
  // Stored last, because the branches above decide by the previous value whether an offer has to
  // be added or removed.
  dependent_scenes = std::move(necessary_for_scenes);
}

void LoadableObject::ClearNecessaryAll() {
  if (isDone_) return;
  SceneLoaderBase::RemoveOffer(Self());
  SceneLoaderBase::RemoveLoadable(std::static_pointer_cast<ILoadable>(Self()));
  dependent_scenes.reset();
}

bool LoadableObject::IsValidURL() const { return engine::Uri::IsWellFormedHttps(identifier_); }

std::string LoadableObject::GetProgressBytesString() {
  // Without a total there is nothing to scale. With progress 0.25 and a length of 4000, the counts
  // passed on are 1000 and 4000.
  if (content_length == 0) return {};
  return BytesToString(static_cast<double>(progress()) * static_cast<double>(content_length),
                       static_cast<double>(content_length));
}

engine::RoutinePtr LoadableObject::GetEnumerator() {
  loadMode = modeLoadForNextScene;
  if (!loadPrepared) return DefaultLoader();
  return std::make_shared<WaitUntilDone>(Self());
}

OfferReply LoadableObject::TryShow(const std::string& current_scene,
                                   const std::string& target_scene) {
  const std::set<std::string> scenes = ScenesList();
  if (current_scene != target_scene && (scenes.empty() || scenes.count(target_scene) > 0)) {
    SceneLoaderBase::AddLoadable(Self());
  }
  // The reply is the same on both paths: this offer only puts work on the load list and has
  // nothing to show.
  return OfferReply::Skipped;
}

engine::RoutinePtr LoadableObject::DefaultLoader() {
  isDone_ = false;
  loadPrepared = true;
  engine::RoutinePtr instruction;
  try {
    // If this throws, the instruction stays null and the coroutine still reaches Dispose, so the
    // loadable ends as done.
    instruction = GetInstruction();
  } catch (const std::exception& e) {
    KedoDebugExtensions::Exception(KedoDebug::SceneLoader, "Loadable", e);
  }
  return RunDefaultLoader(Self(), std::move(instruction));
}

// ---- LoadableEnumerator ----------------------------------------------------------------------

LoadableObject::LoadableEnumerator::LoadableEnumerator(std::string identifier,
                                                       engine::RoutinePtr instruction)
    : LoadableObject(std::move(identifier)), instruction_(std::move(instruction)) {}

float LoadableObject::LoadableEnumerator::progress() {
  // At 5 s of game time 5 x 0.3 = 1.5 gives 0.5. The value starts over about every 3.3 s and says
  // nothing about the real work.
  return std::fmod(engine::Time::time() * 0.3f, 1.0f);
}

}  // namespace Kedo
