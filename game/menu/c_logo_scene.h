// The logo scene: after a short while (or a tap, through its GoToSceneButton) the house opens.
#pragma once

#include "platform/objects.h"
#include "scenes/loader/scenes.h"

namespace game {

class C_LogoScene : public engine::Behaviour {
 public:
  float m_Delay = 2.0f;
  Kedo::Scenes m_NextScene = Kedo::Scenes::startScreen_Menu;

  void Start() override;
  void Fields(engine::FieldVisitor& v) override {
    v("m_Delay", m_Delay);
    v("m_NextScene", m_NextScene);
  }

 private:
  void f_GoOn();
};

}  // namespace game
