#include "engine/core/engine.h"

#include "engine/core/frame_hooks.h"
#include "engine/core/frame_lists.h"
#include "engine/core/input/input_journal.h"
#include "engine/core/lifecycle.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_registry.h"
#include "platform/editor.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"
#include "platform/startup.h"
#include "platform/time.h"

namespace engine {

using detail::FrameHooks;
using detail::FrameLists;
using detail::FramePhase;
using detail::Lifecycle;
using detail::RoutineScheduler;
using detail::TimeState;

namespace {
Engine* current = nullptr;
// More fixed steps than this in one frame means the game cannot keep up; the rest is dropped.
constexpr int kMaxFixedStepsPerFrame = 8;
// Frame steps are sums of binary fractions; do not lose a fixed step to rounding.
constexpr double kStepSlack = 1e-9;

// Which behaviours of a list get a per-frame callback: those that are active and enabled and
// not dying, and for the update callbacks also started (FixedUpdate, like Update, waits for
// Start).
enum class Needs : uint8_t { kAlive, kStarted };

template <class Callback>
void CallEach(FrameLists::List list, Needs needs, Callback&& callback) {
  FrameLists::ForEach(list, [&callback, needs](Behaviour* b) {
    if (!b->isActiveAndEnabled() || b->isDying()) return;
    if (needs == Needs::kStarted && !b->hasStarted()) return;
    Lifecycle::Guarded(b, [&callback, b] { callback(b); });
  });
}
}  // namespace

Engine::Engine(std::unique_ptr<FrameClock> clock) : clock_(std::move(clock)) {
  if (current) Debug::LogError("A second engine was created while one is running.");
  current = this;
  detail::g_mainThread = std::this_thread::get_id();
  EditorApplication::SetIsPlaying(true);
}

Engine::~Engine() {
  detail::SceneRegistry::UnloadAll();
  Lifecycle::CarryOutDueDestroys();
  RoutineScheduler::Clear();
  FrameLists::Clear();
  EditorApplication::SetIsPlaying(false);
  if (current == this) current = nullptr;
}

Engine* Engine::Current() { return current; }

void Engine::Boot(const std::function<void()>& loadFirstScene) {
  StartupHooks::Run(StartupPhase::BeforeSceneLoad);
  if (loadFirstScene) loadFirstScene();
  TimeState::Get().levelLoadTime = TimeState::Get().time;
  StartupHooks::Run(StartupPhase::AfterSceneLoad);
}

// The frame. Every test relies on this order. The hooks of the engine's modules run where
// their phase says, in the order of FrameHook (engine/core/frame_hooks.h).
void Engine::RunFrame() {
  inFrame_ = true;
  AdvanceClock();              // 1
  DeliverBackendEvents();      // 2  hooks: audio output, window events, video end, input
  RunFixedSteps();             // 3  hooks: 2D rigid bodies, after each step's FixedUpdate
  StartAndUpdate();            // 4
  ResumeRoutines();            // 5
  AdvanceTweens();             // 6  hook: tweens
  AdvanceAnimators();          // 7  hook: animators, skeletons
  LateUpdate();                // 8
  AdvanceSceneOperations();    // 9  hook: scene operations
  LayoutAndRender();           // 10 hooks: canvas layout, picture orders; OnGUI; pictures
  ResumeEndOfFrameRoutines();  // 11
  CarryOutDestroys();          // 12
  inFrame_ = false;
}

void Engine::AdvanceClock() {
  auto& t = TimeState::Get();
  const double step = clock_->NextStep();
  t.unscaledDeltaTime = step;
  t.deltaTime = step * static_cast<double>(t.timeScale);
  t.unscaledTime += step;
  t.time += t.deltaTime;
  t.realtime = clock_->Realtime();
  ++t.frameCount;
}

void Engine::DeliverBackendEvents() {
  FrameHooks::Run(FramePhase::kBackendEvents);
  detail::MainThreadQueue::Drain();
  detail::InputJournal* journal = detail::InputJournal::current();
  deliveringEvents_.swap(appEvents_);
  for (const AppEvent& e : deliveringEvents_) {
    if (journal && e.kind == AppEvent::kPause) journal->OnApplicationPause(e.value);
    if (journal && e.kind == AppEvent::kFocus) journal->OnApplicationFocus(e.value);
    const auto list =
        e.kind == AppEvent::kPause ? FrameLists::kApplicationPause : FrameLists::kApplicationFocus;
    CallEach(list, Needs::kAlive, [&e](Behaviour* b) {
      if (e.kind == AppEvent::kPause) {
        b->OnApplicationPause(e.value);
      } else {
        b->OnApplicationFocus(e.value);
      }
    });
  }
  deliveringEvents_.clear();
  if (journal) journal->OnBackendEventsDone();
}

void Engine::RunFixedSteps() {
  auto& t = TimeState::Get();
  t.fixedAccumulator += t.deltaTime;
  int steps = 0;
  while (t.fixedAccumulator + kStepSlack >= t.fixedDeltaTime) {
    if (steps == kMaxFixedStepsPerFrame) {
      t.fixedAccumulator = 0.0;
      break;
    }
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    ++t.fixedStepCount;
    ++steps;
    t.inFixedTimeStep = true;
    CallEach(FrameLists::kFixedUpdate, Needs::kStarted, [](Behaviour* b) { b->FixedUpdate(); });
    FrameHooks::Run(FramePhase::kFixedStep);
    RoutineScheduler::ResumeFixedStep();
    t.inFixedTimeStep = false;
  }
}

void Engine::StartAndUpdate() {
  FrameLists::RunStarts();
  FrameLists::RunUpdates();
}

void Engine::ResumeRoutines() {
  RoutineScheduler::ResumeFrame();
  RoutineScheduler::RunInvokes();
}

void Engine::AdvanceTweens() { FrameHooks::Run(FramePhase::kTweens); }

void Engine::AdvanceAnimators() { FrameHooks::Run(FramePhase::kAnimators); }

void Engine::LateUpdate() {
  CallEach(FrameLists::kLateUpdate, Needs::kStarted, [](Behaviour* b) { b->LateUpdate(); });
}

void Engine::AdvanceSceneOperations() { FrameHooks::Run(FramePhase::kSceneOperations); }

void Engine::LayoutAndRender() {
  FrameHooks::Run(FramePhase::kLayout);
  CallEach(FrameLists::kOnGUI, Needs::kAlive, [](Behaviour* b) { b->OnGUI(); });
  FrameHooks::Run(FramePhase::kRender);
}

void Engine::ResumeEndOfFrameRoutines() { RoutineScheduler::ResumeEndOfFrame(); }

void Engine::CarryOutDestroys() { Lifecycle::CarryOutDueDestroys(); }

void Engine::PostApplicationPause(bool paused) { appEvents_.push_back({AppEvent::kPause, paused}); }

void Engine::PostApplicationFocus(bool focused) {
  appEvents_.push_back({AppEvent::kFocus, focused});
}

void Engine::SendApplicationQuit() {
  CallEach(FrameLists::kApplicationQuit, Needs::kAlive,
           [](Behaviour* b) { b->OnApplicationQuit(); });
}

}  // namespace engine
