// The engine instance: owns the clock and runs the frame.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/clock.h"

namespace engine {

class Engine {
 public:
  explicit Engine(std::unique_ptr<FrameClock> clock);
  // Tears every scene down (OnDisable and OnDestroy run) and clears the frame's state.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine, or null.
  static Engine* Current();

  // Start-up: hooks before the first scene, `loadFirstScene`, hooks after it.
  void Boot(const std::function<void()>& loadFirstScene);
  // One frame, all twelve phases.
  void RunFrame();

  FrameClock& clock() { return *clock_; }
  // True while RunFrame runs.
  bool inFrame() const { return inFrame_; }

  // Application notifications; delivered to behaviours in phase 2 of the next frame.
  void PostApplicationPause(bool paused);
  void PostApplicationFocus(bool focused);
  // OnApplicationQuit to every behaviour, now. The caller then stops running frames.
  void SendApplicationQuit();
  // Asked for by Application::Quit; the main loop stops after the frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  void AdvanceClock();
  void DeliverBackendEvents();
  void RunFixedSteps();
  void StartAndUpdate();
  void ResumeRoutines();
  void AdvanceTweens();
  void AdvanceAnimators();
  void LateUpdate();
  void AdvanceSceneOperations();
  void LayoutAndRender();
  void ResumeEndOfFrameRoutines();
  void CarryOutDestroys();

  struct AppEvent {
    enum Kind { kPause, kFocus } kind;
    bool value;
  };
  std::unique_ptr<FrameClock> clock_;
  std::vector<AppEvent> appEvents_;
  std::vector<AppEvent> deliveringEvents_;
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

}  // namespace engine
