/*
 * Keeps a dialogue panel in step with PauseManager. Escape and a tap on the blocker only change
 * the pause; the OnPause callback then shows or hides the panel. The ShowPannel override also sets
 * the screen's sleep timeout, so both follow the same request.
 */
#include "service_ui/panels/pause_panel.h"

#include "foundation/pause/key_listener.h"
#include "foundation/pause/pause_manager.h"
#include "foundation/shared/ads_interop.h"
#include "platform/screen.h"

namespace Kedo {

NL_REGISTER_COMPONENT(PausePanel, "Kedo");
NL_REGISTER_COMPONENT(SettingsPanel, "Kedo");

namespace {
constexpr int kNotRead = -10;
}  // namespace

void PausePanel::OnEnable() {
  DialoguePanel::OnEnable();
  // Picks up a pause that began before the panel was listening.
  ShowPannel(PauseManager::IsPaused(), false);
  PauseManager::AddOnPause(NL_BIND(this, &PausePanel::OnPause));
  if (show_on_esc) KeyListener::AddOnKeyPressed(NL_BIND(this, &PausePanel::OnKey));
}

void PausePanel::OnDisable() {
  DialoguePanel::OnDisable();
  // Unsubscribed before the resume below, so that SetPause does not call OnPause on a panel that
  // is being disabled.
  PauseManager::RemoveOnPause(NL_BIND(this, &PausePanel::OnPause));
  if (PauseManager::IsPaused()) PauseManager::SetPause(false);
  KeyListener::RemoveOnKeyPressed(NL_BIND(this, &PausePanel::OnKey));
  KeepScreenAwake(false);
}

void PausePanel::OnPause(bool paused) {
  // An ad over everything keeps the game paused without this panel on top of it.
  if (Ads::AdsInterop::isFullscreenAdVisible()) return;
  ShowPannel(paused, true);
}

void PausePanel::OnKey(engine::KeyCode key) {
  if (key == engine::KeyCode::Escape) PauseManager::TogglePause();
}

void PausePanel::OnBlockerClick() { PauseManager::SetPause(false); }

void PausePanel::OnApplicationPause(bool paused) {
  if (paused && !ignore_application_pause) PauseManager::SetPause(true);
}

void PausePanel::ShowPannel(bool param, bool use_tween) {
  DialoguePanel::ShowPannel(param, use_tween);
  KeepScreenAwake(param);
}

void PausePanel::KeepScreenAwake(bool awake) {
  // Read once, before the first change: a later read could return the NeverSleep set here and lose
  // the real default.
  if (defaultSleepTimeout == kNotRead) defaultSleepTimeout = engine::Screen::sleepTimeout();
  // A screen that never slept needs no switching.
  if (defaultSleepTimeout == engine::SleepTimeout::NeverSleep) return;
  engine::Screen::SetSleepTimeout(awake ? engine::SleepTimeout::NeverSleep : defaultSleepTimeout);
}

void PausePanel::Fields(engine::FieldVisitor& v) {
  DialoguePanel::Fields(v);
  v("show_on_esc", show_on_esc);
  v("ignore_application_pause", ignore_application_pause);
}

}  // namespace Kedo
