/*
 * Initialises the tween library once the first scene has loaded and subscribes to pause changes. A
 * pause stores the tweens it stopped in a shared list, and the resume plays that list and empties
 * it.
 */
#include "foundation/bootstrap/tween_setup.h"

#include <vector>

#include "foundation/bootstrap/awake_static.h"
#include "foundation/pause/pause_manager.h"
#include "platform/application.h"
#include "platform/startup.h"
#include "platform/static_state.h"
#include "platform/tween.h"

namespace Kedo {

namespace {
std::vector<engine::tween::Tween>& PausedTweens() {
  static std::vector<engine::tween::Tween> paused;
  return paused;
}
NL_STATIC_RESET([] { PausedTweens().clear(); });

void OnPause(bool paused) {
  if (paused) {
    PausedTweens() = engine::tween::Tweens::PauseAll();
    return;
  }
  // Only the stored tweens are played, so one that game code had paused itself is left alone. A
  // resume without an earlier pause finds an empty list.
  for (engine::tween::Tween& tween : PausedTweens()) tween.Play();
  PausedTweens().clear();
}

NL_RUNTIME_INITIALIZE(engine::StartupPhase::AfterSceneLoad, TweenSetup::InitDefault);
}  // namespace

void TweenSetup::InitDefault() {
  // Throws when start-up is switched off, so it stays first: the library is then not initialised
  // here and no pause listener is added.
  AwakeStatic::Done(typeid(TweenSetup));
  // Safe mode on a device; in the editor the library's own default (which is also on).
  const bool safeMode =
      engine::Application::isEditor() ? engine::tween::TweenSettings().useSafeMode : true;
  engine::tween::Tweens::Init(false, safeMode, engine::tween::LogBehaviour::Verbose);
  engine::tween::Tweens::SetCapacity(200, 10);
  PauseManager::AddOnPause(&OnPause);
}

int TweenSetup::pausedCount() { return static_cast<int>(PausedTweens().size()); }

}  // namespace Kedo
