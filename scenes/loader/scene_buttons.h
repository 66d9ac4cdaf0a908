// Scene changes from the user interface: a tap target that switches scene, and the back key.
#pragma once

#include <string>

#include "foundation/controls/pointer_click_base.h"
#include "platform/input.h"
#include "scenes/loader/scenes.h"

namespace Kedo {

// A tap switches to `safeTarget` (when not empty) or to `target`.
class GoToSceneButton : public PointerClickBase {
 public:
  std::string safeTarget;
  bool resetGameMode = false;
  Scenes target = Scenes::None;

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Click(engine::PointerEventData& eventData) override;
};

// While enabled, the back key (Escape) switches to `sceneName` or, when that is empty, to
// `target_scene`.
class SwitchBackToScene : public engine::Behaviour {
 public:
  std::string sceneName;
  Scenes target_scene = Scenes::None;

  void Action();
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& table) override {
    table.Add("Action", &SwitchBackToScene::Action);
  }

 private:
  void OnKey(engine::KeyCode key);
};

}  // namespace Kedo
