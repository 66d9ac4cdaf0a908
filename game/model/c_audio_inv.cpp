/*
 * Plays a scene's effect sounds by index through a static reference, which each Awake points at
 * the newest list.
 */
#include "game/model/c_audio_inv.h"

#include "audio/facade/audio_controller.h"
#include "audio/facade/audio_controller_base.h"
#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_AudioInv, "custom");

namespace {
engine::Ref<C_AudioInv>& Current() {
  static engine::Ref<C_AudioInv> current;
  return current;
}
NL_STATIC_RESET([] { Current() = {}; });
}  // namespace

C_AudioInv* C_AudioInv::Instance() { return Current().get(); }

void C_AudioInv::Awake() { Current() = engine::Ref<C_AudioInv>(this); }

void C_AudioInv::f_PLaySound(int index) {
  // An index outside the list, negative ones included, makes at() throw.
  const std::string& name = ml_Sounds_.at(static_cast<size_t>(index));
  // Repeated calls do not stack copies of the same sound.
  if (Kedo::Audio::AudioControllerBase::IsSoundPlaying(name, false)) return;
  Kedo::Audio::AudioController::PlaySound(name, Kedo::Audio::StreamGroup::FX, 1, false);
}

void C_AudioInv::f_Release() {
  Kedo::Audio::AudioController::Release(Kedo::Audio::StreamGroup::FX);
}

// Forgets the current list without stopping its sounds.
void C_AudioInv::f_Erese() { Current() = {}; }

}  // namespace game
