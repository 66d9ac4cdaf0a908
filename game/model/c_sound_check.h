// A sprite button that switches all sound on and off (the listener's volume), and tells the ads
// manager, whose full-screen ads follow the game's sound. A press on the button's own 3D collider
// flips it (the engine has no press callback for 3D colliders).
#pragma once

#include "platform/objects.h"
#include "platform/rendering.h"
#include "platform/resources.h"

namespace game {

class C_SoundCheck : public engine::Behaviour {
 public:
  bool sound = true;
  engine::Ref<engine::SpriteRenderer> ms_SpriteRenderer;
  engine::AssetRef<engine::Sprite> ms_On;
  engine::AssetRef<engine::Sprite> ms_Off;

  // Flips the sound and shows the matching picture.
  void f_soundCheck();
  void Update() override;

  void Fields(engine::FieldVisitor& v) override {
    v("sound", sound);
    v("ms_SpriteRenderer", ms_SpriteRenderer);
    v("ms_On", ms_On);
    v("ms_Off", ms_Off);
  }
  void Messages(engine::MessageTable& t) override {
    t.Add("f_soundCheck", &C_SoundCheck::f_soundCheck);
  }
};

}  // namespace game
