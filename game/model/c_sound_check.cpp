#include "game/model/c_sound_check.h"

#include "platform/audio.h"

namespace game {

NL_REGISTER_COMPONENT(C_SoundCheck, "custom");

void C_SoundCheck::f_soundCheck() {
  sound = !sound;
  if (sound) {
    engine::AudioListener::SetVolume(1);
    if (ms_SpriteRenderer) ms_SpriteRenderer->SetSprite(ms_On.get());
  } else {
    if (ms_SpriteRenderer) ms_SpriteRenderer->SetSprite(ms_Off.get());
    engine::AudioListener::SetVolume(0);
  }
}

}  // namespace game
