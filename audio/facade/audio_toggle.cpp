/*
 * Keeps a settings toggle and one audio switch in step in both directions. OnEnable shows the
 * current state on the control, and OnValueChanged carries a change of the control to the main
 * volume, the vibration or a group. The `active` flag keeps the two apart: changes that arrive
 * while it is false are ignored.
 */
#include "audio/facade/audio_toggle.h"

#include "audio/facade/audio_controller_base.h"
#include "audio/facade/vibration.h"
#include "audio/groups/stream_group.h"
#include "platform/application.h"

namespace Kedo::Audio {

NL_REGISTER_COMPONENT(AudioToggle, "Kedo");

namespace {
// Null for the types without a group of their own: Sounds, Vibro and MusicDeprecated.
AudioStreamContainer* GroupOf(Toggles type) {
  switch (type) {
    case Toggles::FX:
      return &AudioControllerBase::GetGroup(static_cast<int>(StreamGroup::FX));
    case Toggles::Music:
      return &AudioControllerBase::GetGroup(static_cast<int>(StreamGroup::MUSIC));
    case Toggles::Voice:
      return &AudioControllerBase::GetGroup(static_cast<int>(StreamGroup::VOICE));
    default:
      return nullptr;
  }
}
}  // namespace

void AudioToggle::Awake() {
  const bool hidden = ToggleType == Toggles::MusicDeprecated ||
                      (ToggleType == Toggles::Vibro &&
                       !Vibration::IsAllowPlatform(engine::Application::platform()));
  // Returns before the base Awake, so a hidden toggle skips the button's own set-up.
  if (hidden) {
    gameObject()->SetActive(false);
    return;
  }
  ToggleButton::Awake();
}

bool AudioToggle::IsSilenced() const {
  switch (ToggleType) {
    case Toggles::Sounds:
      return AudioControllerBase::GetVolume() == 0.0f;
    case Toggles::Vibro:
      return !Vibration::IsEnabled();
    default:
      if (AudioStreamContainer* group = GroupOf(ToggleType)) return group->IsMuted();
      return false;
  }
}

void AudioToggle::OnEnable() {
  active = false;
  if (toggle) toggle->SetIsOnWithoutNotify(IsSilenced());
  active = true;
}

void AudioToggle::OnValueChanged(bool value) {
  if (!active) return;
  switch (ToggleType) {
    case Toggles::Sounds:
      AudioControllerBase::Mute(value, true);
      return;
    case Toggles::Vibro:
      // Inverted because "on" means silenced.
      Vibration::SetEnabled(!value, true);
      return;
    default:
      // The false keeps this mute out of the preferences.
      if (AudioStreamContainer* group = GroupOf(ToggleType)) group->Mute(value, false);
      return;
  }
}

}  // namespace Kedo::Audio
