// The game's short way to its sounds: groups named by StreamGroup, sounds started at once.
//
//   AudioController::PlaySound("Button - Click", StreamGroup::FX);
//   AudioController::PlaySound({"Good night", "1"}, StreamGroup::VOICE, 0.5f);  // pause before
//   each
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/facade/audio_handler.h"
#include "audio/groups/audio_stream_container.h"
#include "audio/groups/stream_group.h"
#include "audio/streams/playing_sound.h"
#include "platform/audio.h"

namespace Kedo::Audio {

// Holds no state: the members are static and work on groups kept behind AudioControllerBase.
// PlaySound comes in two families, told apart by the second argument. With a group there, or
// nothing, the call returns a PlayingSound to hold on to; with an AudioSource there, it returns
// only the time left as a float.
class AudioController {
 public:
  using Action = AudioHandler::Action;

  // The reference is to the shared group, not a copy, so a change made through it affects every
  // user of that group.
  static AudioStreamContainer& GetGroup(StreamGroup group);
  // The group volume, not saved.
  static void SetStreamsVolume(StreamGroup group, float volume);
  // The same call with its arguments the other way round. A bool as second argument selects the
  // private overload instead, which does not compile outside the class.
  static void SetStreamsVolume(float volume, StreamGroup group) { SetStreamsVolume(group, volume); }
  // Not saved unless asked, whereas EnableMusic always saves.
  static void MuteStreams(StreamGroup group, bool param, bool save_settings = false);
  // Mutes or unmutes the MUSIC group, saved.
  static void EnableMusic(bool param);
  // Stops without a fade; the same sound playing in another group goes on.
  static void StopSound(std::string_view snd_name, StreamGroup group);
  // Stops all sounds of the group without a fade. The group itself stays and can be used again.
  static void Release(StreamGroup group);
  static float GetGroupVolume(StreamGroup group);
  // A second name for GetGroupVolume, with the same result.
  static float GetStreamVolume(StreamGroup group) { return GetGroupVolume(group); }
  static bool IsSoundPlaying(std::string_view snd_name, StreamGroup group);

  // A null clip is logged as an error by AudioControllerBase::Play, which then returns an empty
  // handler.
  static PlayingSound PlaySound(engine::AudioClip* clip, StreamGroup group = StreamGroup::FX,
                                float volume_override = 1.0f, bool loop = false);
  // The name is looked up through the localization, so the clip found can depend on the language.
  static PlayingSound PlaySound(std::string_view snd_name, StreamGroup group = StreamGroup::FX,
                                float volume_override = 1.0f, bool loop = false);
  // The intervals are given one by one here; the overload for names takes a single value for all
  // of them.
  static PlayingSound PlaySound(const std::vector<engine::AudioClip*>& clips,
                                StreamGroup group = StreamGroup::FX,
                                std::optional<std::vector<float>> intervals = std::nullopt,
                                float volume_override = 1.0f, bool loop = false);
  // A pause of `interval` before every clip when it is above 0.
  static PlayingSound PlaySound(const std::vector<std::string>& snd_name,
                                StreamGroup group = StreamGroup::FX, float interval = 0.0f,
                                float volume_override = 1.0f, bool loop = false);

  // The same on the caller's source, with pitch and a completion listener; the time left.
  static float PlaySound(engine::AudioClip* clip, engine::AudioSource* custom_src,
                         StreamGroup group = StreamGroup::FX, float volume_override = 1.0f,
                         bool loop = false, float pitch = 1.0f, Action on_complete = {});
  // Looks the name up as the overload without a source does; only the start differs.
  static float PlaySound(std::string_view snd_name, engine::AudioSource* custom_src,
                         StreamGroup group = StreamGroup::FX, float volume_override = 1.0f,
                         bool loop = false, float pitch = 1.0f, Action on_complete = {});
  static float PlaySound(const std::vector<engine::AudioClip*>& clips,
                         engine::AudioSource* custom_src, StreamGroup group = StreamGroup::FX,
                         std::optional<std::vector<float>> intervals = std::nullopt,
                         float volume_override = 1.0f, bool loop = false, float pitch = 1.0f,
                         Action on_complete = {});
  // The interval works as in the overload without a source: 0 or below adds no pause.
  static float PlaySound(const std::vector<std::string>& snd_name, engine::AudioSource* custom_src,
                         StreamGroup group = StreamGroup::FX, float interval = 0.0f,
                         float volume_override = 1.0f, bool loop = false, float pitch = 1.0f,
                         Action on_complete = {});

 private:
  // The facade's music or sounds volume, not saved.
  static void SetStreamsVolume(float volume, bool is_music);
  // Shared by all PlaySound overloads, so a setting added here reaches each of them.
  static AudioHandler& Configure(AudioHandler& handler, StreamGroup group, float volume, bool loop);
  static AudioHandler WithInterval(const std::vector<std::string>& snd_name, float interval);
  // The common last step of the four overloads that take a source. It takes over on_complete, and
  // the handler must be configured by then.
  static float StartOn(AudioHandler& handler, engine::AudioSource* custom_src, float pitch,
                       Action on_complete);
};

}  // namespace Kedo::Audio
