/*
 * Connects a light switch to the room completion event and starts a scene's background music.
 * C_Audio raises the event, and the handler then fires on_click. A switch listens only while
 * enabled.
 */
#include "game/menu/c_switch_click.h"

#include "audio/facade/audio_controller_base.h"
#include "game/model/c_audio.h"
#include "platform/resources.h"

namespace game {

NL_REGISTER_COMPONENT(C_SwitchCLick, "custom");
NL_REGISTER_COMPONENT(C_Dark1, "custom");
NL_REGISTER_COMPONENT(bebebe, "custom");
NL_REGISTER_COMPONENT(MainMenuController, "custom");

void C_SwitchCLick::OnEnable() {
  C_Audio::OnEndPhrasePlayed() += NL_BIND(this, &C_SwitchCLick::OnEndPhrasePlayed);
}

void C_SwitchCLick::OnDisable() {
  // Binds the same object and method as OnEnable, so the removal matches.
  C_Audio::OnEndPhrasePlayed() -= NL_BIND(this, &C_SwitchCLick::OnEndPhrasePlayed);
}

void MainMenuController::Start() {
  // Music lives in its own folder, loaded by name when first played.
  if (auto* clip = engine::Resources::Load<engine::AudioClip>("Sounds/Music/" + BackMusic))
    Kedo::Audio::AudioControllerBase::PlayMusic(clip, 1, true);
  else
    Kedo::Audio::AudioControllerBase::PlayMusic(BackMusic, 1, true);
}

}  // namespace game
