// The sound list of the room scene: characters and the room play its entries by index.
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/objects.h"

namespace game {

class C_AudioInv : public engine::Behaviour {
 public:
  std::vector<std::string> ml_Sounds_;
  std::vector<engine::AudioClip*> ml_Sounds;  // kept for scenes that still list clips

  // The list of the scene that woke last.
  static C_AudioInv* Instance();

  void Awake() override;
  // Plays entry `index` as an effect unless it is playing already.
  void f_PLaySound(int index);
  // Stops every effect sound.
  void f_Release();
  static void f_Erese();

  void Fields(engine::FieldVisitor& v) override { v("ml_Sounds_", ml_Sounds_); }
  void Messages(engine::MessageTable& t) override {
    t.Add("f_PLaySound", &C_AudioInv::f_PLaySound);
    t.Add("f_Release", &C_AudioInv::f_Release);
  }
};

}  // namespace game
