// The pause panel mirrors the game's pause: it shows while the game is paused and hides when it
// resumes; the back key (Escape) toggles the pause and a tap beside the panel resumes. While it
// shows, the screen does not go to sleep.
#pragma once

#include "platform/input.h"
#include "service_ui/panels/dialogue_panel.h"

namespace Kedo {

class PausePanel : public DialoguePanel {
 public:
  bool show_on_esc = true;
  bool ignore_application_pause = true;
  // The screen's sleep timeout before the panel changed it; -10 until read.
  int defaultSleepTimeout = -10;

  // With false, going to the background pauses the game.
  void IgnoreApplicationPause(bool param) { ignore_application_pause = param; }
  void ShowPannel(bool param, bool use_tween) override;

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  void OnBlockerClick() override;

 private:
  void OnPause(bool paused);
  void OnKey(engine::KeyCode key);
  void KeepScreenAwake(bool awake);
};

// A dialogue panel for the settings; OnSettingsShown is its visibility event.
class SettingsPanel : public DialoguePanel {
 public:
  engine::SceneEvent<bool>& OnSettingsShown() { return OnVisibleChanged; }
};

}  // namespace Kedo
