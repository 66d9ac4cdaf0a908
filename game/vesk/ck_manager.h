// Pins the scene's side controls to the screen edges when it wakes, and keeps the shared sound
// and pause toggles.
#pragma once

#include <vector>

#include "game/vesk/ck_sprite_data.h"
#include "platform/objects.h"

namespace VeskLibrary {

class CK_Manager : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> ml_LeftPos;
  std::vector<engine::Ref<engine::Transform>> ml_RightPos;
  static CK_SpriteData& mc_Sound();
  static CK_SpriteData& mc_Pause();

  void Awake() override;
  // Replaces the toggles that are given.
  static void f_InitSprite(const CK_SpriteData* sound, const CK_SpriteData* pause);
  void f_SoundChek();
  void f_PauseCheck();

  void Fields(engine::FieldVisitor& v) override {
    v("ml_LeftPos", ml_LeftPos);
    v("ml_RightPos", ml_RightPos);
  }
  void Messages(engine::MessageTable& t) override {
    t.Add("f_SoundChek", &CK_Manager::f_SoundChek);
    t.Add("f_PauseCheck", &CK_Manager::f_PauseCheck);
  }
};

}  // namespace VeskLibrary
