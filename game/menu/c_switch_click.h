// A light switch in a room: its click reaction runs when the room completes.
#pragma once

#include "platform/objects.h"
#include "platform/objects/scene_event.h"

namespace game {

class C_SwitchCLick : public engine::Behaviour {
 public:
  engine::SceneEvent<> on_click;

  void OnEnable() override;
  void OnDisable() override;
  void OnEndPhrasePlayed() { on_click.Invoke(); }

  void Fields(engine::FieldVisitor& v) override { v("on_click", on_click); }
};

// Shows its dark picture (bound in a scene).
class C_Dark1 : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ms_Dark;

  void f_Dark() {
    if (ms_Dark) ms_Dark->SetActive(true);
  }
  void Fields(engine::FieldVisitor& v) override { v("ms_Dark", ms_Dark); }
  void Messages(engine::MessageTable& t) override { t.Add("f_Dark", &C_Dark1::f_Dark); }
};

// Empty; scenes still carry one.
class bebebe : public engine::Behaviour {};

// Plays the rooms' background music when the scene starts.
class MainMenuController : public engine::Behaviour {
 public:
  std::string BackMusic = "GameBackground";

  void Start() override;
  void Fields(engine::FieldVisitor& v) override { v("BackMusic", BackMusic); }
};

}  // namespace game
