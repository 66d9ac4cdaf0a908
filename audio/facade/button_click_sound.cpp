/*
 * Plays the configured click sound and a short vibration, on a click or on the "Play" message.
 * IgnorePause has to precede Start, because a request whose sound plays refuses it.
 */
#include "audio/facade/button_click_sound.h"

#include <string>
#include <vector>

#include "audio/facade/audio_controller_base.h"
#include "audio/facade/vibration.h"
#include "foundation/settings/kedo_settings.h"

namespace Kedo::Audio {

NL_REGISTER_COMPONENT(ButtonClickSound, "Kedo");

void ButtonClickSound::Click(engine::PointerEventData& /*eventData*/) { Play(); }

void ButtonClickSound::Play() {
  const std::vector<std::string> sound{KedoSettings::settings().click_btn_sound};
  AudioControllerBase::Play(sound).IgnorePause(true).Start();
  Vibration::Vibrate(vibration_milliseconds);
}

}  // namespace Kedo::Audio
