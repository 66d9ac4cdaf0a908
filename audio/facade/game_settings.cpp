/*
 * Forwards each settings call to the owner of the value: Vibration, the FX and MUSIC groups, the
 * audio controller or the language code. It keeps no state, so a change made elsewhere shows in
 * the next read. Volume listeners are attached to the group itself and therefore also hear changes
 * that did not come through here.
 */
#include "audio/facade/game_settings.h"

#include "audio/facade/audio_controller_base.h"
#include "audio/facade/vibration.h"
#include "audio/groups/stream_group.h"
#include "localization/languages.h"

namespace Kedo::Audio {

namespace {
AudioStreamContainer& Group(StreamGroup group) {
  return AudioControllerBase::GetGroup(static_cast<int>(group));
}
}  // namespace

bool GameSettings::IsVibroEnabled() { return Vibration::IsEnabled(); }
void GameSettings::EnableVibro(bool param) { Vibration::SetEnabled(param, true); }

// Reads the mute of the FX group alone, so a music group muted by itself does not change the
// answer.
bool GameSettings::IsSoundsEnabled() { return !Group(StreamGroup::FX).IsMuted(); }
void GameSettings::EnableSounds(bool param) { AudioControllerBase::MuteAllStreams(!param, true); }

float GameSettings::GetMusicVol() { return Group(StreamGroup::MUSIC).Volume(); }
void GameSettings::SetMusicVol(float v) { Group(StreamGroup::MUSIC).SetVolume(v, true); }
float GameSettings::GetSoundsVol() { return Group(StreamGroup::FX).Volume(); }
void GameSettings::SetSoundsVol(float v) { Group(StreamGroup::FX).SetVolume(v, true); }

Language GameSettings::GetCurrentLang() { return Languages::GetLanguage(); }
void GameSettings::SetCurrentLang(Language /*lang*/) {}

void GameSettings::AddOnMusicVolumeChanged(VolumeListener listener) {
  // Listeners get the group's multiplier times the volume: with a multiplier of 0.5,
  // SetMusicVol(0.8) reports 0.4.
  Group(StreamGroup::MUSIC).AddOnGroupVolumeChanged(std::move(listener));
}
void GameSettings::RemoveOnMusicVolumeChanged(const VolumeListener& listener) {
  Group(StreamGroup::MUSIC).RemoveOnGroupVolumeChanged(listener);
}
void GameSettings::AddOnSoundsVolumeChanged(VolumeListener listener) {
  Group(StreamGroup::FX).AddOnGroupVolumeChanged(std::move(listener));
}
void GameSettings::RemoveOnSoundsVolumeChanged(const VolumeListener& listener) {
  Group(StreamGroup::FX).RemoveOnGroupVolumeChanged(listener);
}
void GameSettings::AddOnVibroEnabled(BoolListener listener) {
  Vibration::OnVibroEnabled().Add(std::move(listener));
}
void GameSettings::RemoveOnVibroEnabled(const BoolListener& listener) {
  Vibration::OnVibroEnabled().Remove(listener);
}

}  // namespace Kedo::Audio
