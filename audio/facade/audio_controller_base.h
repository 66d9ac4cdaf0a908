// The audio facade: every sound of the game starts here. It owns the audio groups, finds clips by
// name in the current language, builds requests, keeps the main listener volume, and gates
// playback while a scene change has the screen dark.
//
//   AudioControllerBase::PlayMusic("00_MenuLoop");                    // joins it if it plays
//   AudioControllerBase::Play({"Good night", "||0.5", "1"}).LikeVoice().Start();
//   AudioControllerBase::SetVolume(0.0f, true);                       // silent, remembered
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "audio/facade/audio_handler.h"
#include "audio/groups/audio_stream_container.h"
#include "audio/streams/playing_sound.h"
#include "platform/audio.h"
#include "platform/objects.h"
#include "platform/ui.h"

namespace Kedo::Audio {

class AudioControllerBase {
 public:
  static constexpr const char* main_volume_settings_pref = "KedoMainVolume";
  static constexpr const char* PAUSE = "||";

  // Start-up on first use; every operation below calls it. Safe to call again.
  static void Init();

  // ---- Requests (not started) ----------------------------------------------------------------
  static AudioHandler Play(const std::vector<engine::AudioClip*>& clip);
  // Clips by name; an entry "||" + seconds is a pause before the next found clip.
  static AudioHandler Play(const std::vector<std::string>& sound);
  static AudioHandler Play(std::string_view sound) { return Play(std::vector{std::string(sound)}); }
  static AudioHandler Play(engine::AudioClip* clip) {
    return Play(std::vector<engine::AudioClip*>{clip});
  }
  // One entry drawn uniformly; the list must not be empty.
  static AudioHandler PlayRandom(const std::vector<std::string>& sound);
  static AudioHandler PlayRandom(const std::vector<engine::AudioClip*>& clip);

  // ---- Started at once -----------------------------------------------------------------------
  static PlayingSound PlayMusic(std::string_view name, float volume = 1.0f, bool loop = true);
  static PlayingSound PlayMusic(engine::AudioClip* clip, float volume = 1.0f, bool loop = true);
  static PlayingSound PlayVoice(std::string_view snd_name, float volume_override = 1.0f,
                                bool loop = false);

  // ---- The listener --------------------------------------------------------------------------
  static void SetVolume(float volume, bool save_prefs = false);
  static float GetVolume();
  static void Mute(bool main_mute, bool save_prefs = false);
  static bool IsMuted();
  static void Pause(bool param);
  static bool IsPaused();

  // ---- Groups --------------------------------------------------------------------------------
  static void SetSoundsVolume(float volume, bool save_prefs = false);
  static void SetMusicVolume(float volume, bool save_prefs = false);
  static void MuteAllStreams(bool mute, bool save_prefs = false);
  static void EnableSounds(bool enable, bool save_prefs = false);
  static bool IsEnabledSounds();
  static int StopSound(std::string_view snd_name) { return StopSound(snd_name, 0.0f); }
  static int StopSound(std::string_view snd_name, float fade_duration);
  static void Release(bool leave_music = false);
  static void ReleaseLeaveMusic();
  // Whether the screen going dark for a scene change stops effects and voices (default on).
  static void ReleaseOnChangeScene(bool enabled);
  static AudioStreamContainer& GetGroup(int index);
  static std::vector<AudioStreamContainer*> GetGroups();
  static std::vector<AudioStreamContainer*> GetGroups(bool music_like);
  static engine::AudioClip* GetSound(std::string_view snd_name);
  static bool IsSoundPlaying(std::string_view snd_name, bool searchInWholeSequence = false);

  // ---- The play gate -------------------------------------------------------------------------
  // Closed from the dark screen of a scene change until its load passes half way; reopens by
  // itself once no transition runs.
  static bool IsValidPlay();

  // The hidden menu's "Enable Music" toggle under `parent`: on while the MUSIC group plays,
  // switching mutes or unmutes it for this run only.
  static engine::Toggle* AddMuteMusicToHiddenMenu(engine::Transform* parent);
  static constexpr const char* mute_music_toggle_name = "Enable Music";

 private:
  static void OnScreenObscured();
  static void OnLoadProgress(float progress);
};

}  // namespace Kedo::Audio
