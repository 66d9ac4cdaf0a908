/*
 * Forwards the game's sound calls to AudioControllerBase, turning a StreamGroup into the group
 * index used there. A PlaySound call gets a handler from Play, sets group, volume and loop through
 * Configure, and starts it. The overloads with a caller's source finish in StartOn, which adds
 * pitch and listener and returns the time left. Each path reaches AudioControllerBase::Init, so no
 * start-up call is needed first.
 */
#include "audio/facade/audio_controller.h"

#include "audio/facade/audio_controller_base.h"

namespace Kedo::Audio {

// The enumerator's number is the index, so renumbering StreamGroup changes which group the calls
// here reach.
AudioStreamContainer& AudioController::GetGroup(StreamGroup group) {
  return AudioControllerBase::GetGroup(static_cast<int>(group));
}

void AudioController::SetStreamsVolume(StreamGroup group, float volume) {
  GetGroup(group).SetVolume(volume);
}

// Picks groups by whether they are music-like, so one call may change several groups, unlike the
// overload that takes a StreamGroup.
void AudioController::SetStreamsVolume(float volume, bool is_music) {
  if (is_music) {
    AudioControllerBase::SetMusicVolume(volume, false);
  } else {
    AudioControllerBase::SetSoundsVolume(volume, false);
  }
}

void AudioController::MuteStreams(StreamGroup group, bool param, bool save_settings) {
  GetGroup(group).Mute(param, save_settings);
}

// Enabling is the opposite of muting, hence the negation. Only the MUSIC group changes; another
// music-like group keeps its state.
void AudioController::EnableMusic(bool param) { GetGroup(StreamGroup::MUSIC).Mute(!param, true); }

// Looks in the one group with no fade. AudioControllerBase::StopSound goes through all groups
// instead.
void AudioController::StopSound(std::string_view snd_name, StreamGroup group) {
  GetGroup(group).StopSound(snd_name, 0.0f);
}

void AudioController::Release(StreamGroup group) { GetGroup(group).StopSounds(0.0f); }

float AudioController::GetGroupVolume(StreamGroup group) { return GetGroup(group).Volume(); }

// The false asks the group not to search the whole sequence for the name.
bool AudioController::IsSoundPlaying(std::string_view snd_name, StreamGroup group) {
  return GetGroup(group).IsSoundPlaying(snd_name, false);
}

// ---- Started at once -------------------------------------------------------------------------

AudioHandler& AudioController::Configure(AudioHandler& handler, StreamGroup group, float volume,
                                         bool loop) {
  // Changes the caller's handler in place and returns it, so a caller may chain on the result or
  // ignore it and go on with its own variable.
  return handler.Group(static_cast<int>(group)).Volume(volume).Loop(loop);
}

// Gives each name the same pause: two names with 0.5 add {0.5, 0.5}. At 0 or below nothing is
// added, and the pauses Play read from "||" entries stand alone.
AudioHandler AudioController::WithInterval(const std::vector<std::string>& snd_name,
                                           float interval) {
  AudioHandler handler = AudioControllerBase::Play(snd_name);
  if (interval > 0.0f) handler.AddIntervals(std::vector<float>(snd_name.size(), interval));
  return handler;
}

PlayingSound AudioController::PlaySound(engine::AudioClip* clip, StreamGroup group,
                                        float volume_override, bool loop) {
  // The handler needs a name because Configure takes a non-const reference, which a temporary
  // cannot bind to.
  AudioHandler handler = AudioControllerBase::Play(clip);
  return Configure(handler, group, volume_override, loop).Start();
}

PlayingSound AudioController::PlaySound(std::string_view snd_name, StreamGroup group,
                                        float volume_override, bool loop) {
  AudioHandler handler = AudioControllerBase::Play(snd_name);
  return Configure(handler, group, volume_override, loop).Start();
}

PlayingSound AudioController::PlaySound(const std::vector<engine::AudioClip*>& clips,
                                        StreamGroup group,
                                        std::optional<std::vector<float>> intervals,
                                        float volume_override, bool loop) {
  AudioHandler handler = AudioControllerBase::Play(clips);
  // An absent list is passed on as it is, so the handler itself decides what no intervals means.
  return Configure(handler, group, volume_override, loop).Intervals(std::move(intervals)).Start();
}

PlayingSound AudioController::PlaySound(const std::vector<std::string>& snd_name, StreamGroup group,
                                        float interval, float volume_override, bool loop) {
  AudioHandler handler = WithInterval(snd_name, interval);
  return Configure(handler, group, volume_override, loop).Start();
}

// ---- On the caller's source ------------------------------------------------------------------

float AudioController::StartOn(AudioHandler& handler, engine::AudioSource* custom_src, float pitch,
                               Action on_complete) {
  // Pitch and listener are set before Start, so they are in place when the sound begins. The time
  // left is read from the sound that Start returns.
  return handler.Pitch(pitch).OnComplete(std::move(on_complete)).Start(custom_src).TimeLeft();
}

float AudioController::PlaySound(engine::AudioClip* clip, engine::AudioSource* custom_src,
                                 StreamGroup group, float volume_override, bool loop, float pitch,
                                 Action on_complete) {
  AudioHandler handler = AudioControllerBase::Play(clip);
  // The result can be dropped because Configure has changed the handler itself.
  Configure(handler, group, volume_override, loop);
  return StartOn(handler, custom_src, pitch, std::move(on_complete));
}

float AudioController::PlaySound(std::string_view snd_name, engine::AudioSource* custom_src,
                                 StreamGroup group, float volume_override, bool loop, float pitch,
                                 Action on_complete) {
  AudioHandler handler = AudioControllerBase::Play(snd_name);
  Configure(handler, group, volume_override, loop);
  return StartOn(handler, custom_src, pitch, std::move(on_complete));
}

float AudioController::PlaySound(const std::vector<engine::AudioClip*>& clips,
                                 engine::AudioSource* custom_src, StreamGroup group,
                                 std::optional<std::vector<float>> intervals, float volume_override,
                                 bool loop, float pitch, Action on_complete) {
  AudioHandler handler = AudioControllerBase::Play(clips);
  // The intervals must be set before StartOn, which starts the sound.
  Configure(handler, group, volume_override, loop).Intervals(std::move(intervals));
  return StartOn(handler, custom_src, pitch, std::move(on_complete));
}

float AudioController::PlaySound(const std::vector<std::string>& snd_name,
                                 engine::AudioSource* custom_src, StreamGroup group, float interval,
                                 float volume_override, bool loop, float pitch,
                                 Action on_complete) {
  // WithInterval comes first because it creates the handler that the next two steps change and
  // start.
  AudioHandler handler = WithInterval(snd_name, interval);
  Configure(handler, group, volume_override, loop);
  return StartOn(handler, custom_src, pitch, std::move(on_complete));
}

}  // namespace Kedo::Audio
