/*
 * Polls for a press each frame, casts a ray from the pointer, and flips the sound when that ray
 * reports this object's own collider.
 */
#include "game/model/c_sound_check.h"

#include "ads/ads_manager.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics.h"

namespace game {

NL_REGISTER_COMPONENT(C_SoundCheck, "custom");

void C_SoundCheck::f_soundCheck() {
  // Flipped first, so the picture, the volume and the ads manager all get the new state.
  sound = !sound;
  if (sound) {
    engine::AudioListener::SetVolume(1);
    if (ms_SpriteRenderer) ms_SpriteRenderer->SetSprite(ms_On.get());
  } else {
    if (ms_SpriteRenderer) ms_SpriteRenderer->SetSprite(ms_Off.get());
    engine::AudioListener::SetVolume(0);
  }
  Kedo::Ads::AdsManager::OnGameSoundSwitched(sound);
}

void C_SoundCheck::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  const auto* own = GetComponent<engine::Collider>();
  engine::Camera* camera = engine::Camera::main();
  engine::RaycastHit hit;
  // A disabled collider or a missing main camera makes the press do nothing, and a hit on another
  // collider is ignored.
  if (own && own->enabled() && camera &&
      engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit) &&
      hit.collider == own)
    f_soundCheck();
}

}  // namespace game
