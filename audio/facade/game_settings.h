// The game's settings screen as one static front: vibration, sounds, music, their volumes and
// the language, each stored where its owner keeps it.
#pragma once

#include "audio/groups/audio_stream_container.h"
#include "foundation/settings/language.h"
#include "platform/delegate.h"

namespace Kedo::Audio {

class GameSettings {
 public:
  using VolumeListener = AudioStreamContainer::VolumeListener;
  using BoolListener = engine::Delegate<void(bool)>;

  static bool IsVibroEnabled();
  static void EnableVibro(bool param);
  // Sounds and music share one switch: every group, saved.
  static bool IsSoundsEnabled();
  static bool IsMusicEnabled() { return IsSoundsEnabled(); }
  static void EnableSounds(bool param);
  static void EnableMusic(bool param) { EnableSounds(param); }
  // Group volumes, saved.
  static float GetMusicVol();
  static void SetMusicVol(float v);
  static float GetSoundsVol();
  static void SetSoundsVol(float v);
  static Language GetCurrentLang();
  // The language panel chooses the language; this does nothing.
  static void SetCurrentLang(Language lang);

  static void AddOnMusicVolumeChanged(VolumeListener listener);
  static void RemoveOnMusicVolumeChanged(const VolumeListener& listener);
  static void AddOnSoundsVolumeChanged(VolumeListener listener);
  static void RemoveOnSoundsVolumeChanged(const VolumeListener& listener);
  static void AddOnVibroEnabled(BoolListener listener);
  static void RemoveOnVibroEnabled(const BoolListener& listener);
  // Nothing raises these; listeners are accepted and forgotten.
  static void AddOnSoundsEnabled(const BoolListener&) {}
  static void RemoveOnSoundsEnabled(const BoolListener&) {}
  static void AddOnMusicEnabled(const BoolListener&) {}
  static void RemoveOnMusicEnabled(const BoolListener&) {}
};

}  // namespace Kedo::Audio
