/*
 * Starts the audio system on first use and turns names or clips into requests for the groups to
 * play. Init reads the saved listener volume, creates the groups and hooks into scene loading, the
 * play query and the time-scale bridge. Play resolves names to clips and pairs them with pauses;
 * the caller starts the handler it gets. A scene change closes the play gate when the screen goes
 * dark, and load progress, scene activation or the end of loading opens it again. The flags behind
 * this live in one FacadeState.
 */
#include "audio/facade/audio_controller_base.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "audio/groups/audio_groups.h"
#include "audio/groups/stream_group.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/hidden_menu/canvas_constructor.h"
#include "foundation/hidden_menu/hidden_menu_extension.h"
#include "foundation/pause/audio_core_bridge.h"
#include "foundation/shared/ads_interop.h"
#include "localization/localization_manager.h"
#include "platform/exceptions.h"
#include "platform/math/random.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "scenes/loader/scene_loader_base.h"

namespace Kedo::Audio {

// ---- [SECTION] State and start-up ------------------------------------------------------------

namespace {
struct FacadeState {
  // Set by the first Init and cleared only by the static reset, so the hooks are not added again
  // on each call.
  bool initialized = false;
  // Load progress may be reported from another thread than the one that plays.
  std::atomic<bool> valid_play{true};
  // Read when the screen goes dark: true stops the groups that are not music-like, false lets them
  // play on.
  bool release_on_change_scene = true;
};
// The state is built on the first call, so code that runs during static initialization can use it
// too.
FacadeState& S() {
  static FacadeState state;
  return state;
}
// A load that finishes while the fade still runs reports no progress before the new scene's
// objects start: its activation opens the gate, so their Start may play.
void OpenGateOnActivation(engine::Scene /*previous*/, engine::Scene /*next*/) {
  S().valid_play = true;
}

// Puts the flags back to their starting values and takes off the scene listener. Init adds that
// listener with +=, so without the removal the next Init would add it a second time.
NL_STATIC_RESET([] {
  FacadeState& s = S();
  s.initialized = false;
  s.valid_play = true;
  s.release_on_change_scene = true;
  engine::SceneManager::activeSceneChanged() -= &OpenGateOnActivation;
});

// The hook given to AudioCoreBridge; it passes one setting on to every group.
void SetAllHandleTimeScale(bool handle) {
  for (const auto& group : AudioGroups::groups()) group->SetHandleTimeScale(handle);
}

// Asks through IsValidPlay rather than reading the flag, so a gate left closed after a load can
// reopen on this query too.
bool PlayAllowed() { return AudioControllerBase::IsValidPlay(); }

// The seconds of a pause entry ("||0.5"), read in the invariant number format.
bool ParsePause(std::string_view entry, float& seconds) {
  // The entry must start with PAUSE, which Play checks before calling: "||0.5" leaves "0.5".
  std::string_view text = entry.substr(std::string_view(AudioControllerBase::PAUSE).size());
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars does not take a leading plus, so it is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The number must fill the whole text and be finite. "0.5s" stops at the s and is refused, "inf"
  // is read but refused, and an empty text fails in from_chars. After a refusal the value in
  // seconds is not to be used.
  return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
         std::isfinite(seconds);
}

// Builds the list for the error line: "a" and "b" become "a, b".
std::string JoinNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}
}  // namespace

void AudioControllerBase::Init() {
  FacadeState& s = S();
  if (s.initialized) return;
  // Set before the work below, so a facade call made during start-up returns from Init at once
  // instead of starting it again.
  s.initialized = true;
  s.valid_play = true;
  // Full volume when nothing has been saved yet.
  const float volume = engine::Prefs::GetFloat(main_volume_settings_pref, 1.0f);
  engine::AudioListener::SetVolume(volume);
  engine::AudioListener::SetPause(false);
  // Ads count as muted below one percent: 0.005 mutes them, 0.01 does not.
  Ads::AdsInterop::SetMuteSounds(volume < 0.01f);
  // The groups come before the hooks because the hooks walk through them.
  AudioGroups::Create();
  SceneLoaderBase::AddOnScreenObscured(&AudioControllerBase::OnScreenObscured);
  SceneLoaderBase::AddOnLoadProgressChange(&AudioControllerBase::OnLoadProgress);
  engine::SceneManager::activeSceneChanged() += &OpenGateOnActivation;
  PlayingSound::SetPlayAllowedQuery(&PlayAllowed);
  AudioCoreBridge::SetHook(&SetAllHandleTimeScale);
}

// ---- [SECTION] The play gate -----------------------------------------------------------------

void AudioControllerBase::OnScreenObscured() {
  // Only groups that are not music-like are stopped, so music carries on through the scene change.
  if (S().release_on_change_scene) ReleaseLeaveMusic();
  S().valid_play = false;
}

// Exactly half keeps the gate closed; 0.51 opens it. Each report sets the flag anew, so a later
// low value closes it again.
void AudioControllerBase::OnLoadProgress(float progress) { S().valid_play = progress > 0.5f; }

bool AudioControllerBase::IsValidPlay() {
  FacadeState& s = S();
  // A query may change the state: if the gate is still closed but no level is loading, it opens
  // here. Without this, a transition that ends without reporting more than half could leave the
  // game silent.
  if (!s.valid_play && !SceneLoaderBase::IsLoadingLevel()) s.valid_play = true;
  return s.valid_play;
}

void AudioControllerBase::ReleaseOnChangeScene(bool enabled) {
  Init();
  S().release_on_change_scene = enabled;
}

// ---- [SECTION] Requests ----------------------------------------------------------------------

AudioHandler AudioControllerBase::Play(const std::vector<engine::AudioClip*>& clip) {
  Init();
  // An empty list is logged and answered with an empty handler, not with an exception as in
  // PlayRandom.
  if (clip.empty()) {
    KedoDebugExtensions::Error(KedoDebug::Audio, "ArgumentNull - AudioClips can not be empty!");
    return AudioHandler();
  }
  if (!clip.front()) {
    KedoDebugExtensions::Error(KedoDebug::Audio,
                               "You're trying to play a NULL AudioClip! Check it.");
    return AudioHandler();
  }
  // The raw pointers become engine references held by the handler.
  return AudioHandler(std::vector<engine::Ref<engine::AudioClip>>(clip.begin(), clip.end()));
}

AudioHandler AudioControllerBase::Play(const std::vector<std::string>& sound) {
  Init();
  if (sound.empty()) {
    KedoDebugExtensions::Error(KedoDebug::Audio,
                               "ArgumentNull - Audio clip names can not be empty!");
    return AudioHandler();
  }
  // A single name needs no queue: it is looked up directly, with no pause parsing and no
  // intervals.
  if (sound.size() == 1) {
    engine::AudioClip* clip = GetSound(sound.front());
    if (!clip) return AudioHandler();  // localization has said which one is missing
    return AudioHandler({engine::Ref<engine::AudioClip>(clip)});
  }
  std::vector<engine::Ref<engine::AudioClip>> clips;
  // intervals[i] is the pause before clips[i], so both lists grow together in the loop. {"Good
  // night", "||0.5", "1"} gives two clips and the intervals {0, 0.5}.
  std::vector<float> intervals;
  float pending_pause = 0.0f;
  for (const std::string& entry : sound) {
    if (entry.starts_with(PAUSE)) {
      float seconds = 0.0f;
      // Pauses in a row add up: "||0.5" and "||1" make 1.5 seconds. An entry that cannot be read
      // adds nothing.
      if (ParsePause(entry, seconds)) pending_pause += seconds;
      continue;
    }
    engine::AudioClip* clip = GetSound(entry);
    if (!clip) continue;  // its pause carries over to the next clip found
    intervals.push_back(pending_pause);
    clips.emplace_back(clip);
    pending_pause = 0.0f;
  }
  // Reached when the list held only pauses or names without a clip.
  if (clips.empty()) {
    KedoDebugExtensions::Error(KedoDebug::Audio,
                               "No sound was found for a queue! Sound Names: " + JoinNames(sound));
    return AudioHandler();
  }
  // A pause after the last clip becomes one extra interval at the end: two clips followed by "||2"
  // give {0, 0, 2}.
  if (pending_pause > 0.0f) intervals.push_back(pending_pause);
  AudioHandler handler(std::move(clips));
  handler.Intervals(std::move(intervals));
  return handler;
}

AudioHandler AudioControllerBase::PlayRandom(const std::vector<std::string>& sound) {
  if (sound.empty())
    throw engine::ArgumentException("PlayRandom needs at least one sound", "sound");
  // The drawn name goes on as a list of one, so it takes the single-name path of Play.
  return Play(std::vector{
      sound[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sound.size())))]});
}

AudioHandler AudioControllerBase::PlayRandom(const std::vector<engine::AudioClip*>& clip) {
  if (clip.empty()) throw engine::ArgumentException("PlayRandom needs at least one clip", "clip");
  // A null clip that is drawn is the first of its list, so Play logs it and returns an empty
  // handler.
  return Play(std::vector{
      clip[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clip.size())))]});
}

// With duplicates off, asking again for music that already plays joins it instead of laying a
// second copy over it. A scene can therefore ask for its music each time it starts.
PlayingSound AudioControllerBase::PlayMusic(std::string_view name, float volume, bool loop) {
  return Play(name).LikeMusic().Volume(volume).AllowDuplicate(false).Loop(loop).Start();
}

PlayingSound AudioControllerBase::PlayMusic(engine::AudioClip* clip, float volume, bool loop) {
  return Play(clip).LikeMusic().Volume(volume).AllowDuplicate(false).Loop(loop).Start();
}

// Like PlayMusic it allows no duplicate, but a voice does not loop unless asked.
PlayingSound AudioControllerBase::PlayVoice(std::string_view snd_name, float volume_override,
                                            bool loop) {
  return Play(snd_name)
      .LikeVoice()
      .Volume(volume_override)
      .AllowDuplicate(false)
      .Loop(loop)
      .Start();
}

// ---- [SECTION] The listener ------------------------------------------------------------------

void AudioControllerBase::SetVolume(float volume, bool save_prefs) {
  // Must come first: a first Init after the change would put the saved volume back over it.
  Init();
  engine::AudioListener::SetVolume(volume);
  // An unsaved change affects the listener alone; the stored volume and the ads' mute state stay
  // as they were.
  if (!save_prefs) return;
  engine::Prefs::SetFloat(main_volume_settings_pref, volume);
  Ads::AdsInterop::SetMuteSounds(volume < 0.01f);
}

float AudioControllerBase::GetVolume() {
  Init();
  return engine::AudioListener::volume();
}

// Works through the volume, so unmuting sets full volume and not the earlier one: 0.4, muted and
// unmuted, ends at 1.0. With save_prefs that value is stored as well.
void AudioControllerBase::Mute(bool main_mute, bool save_prefs) {
  SetVolume(main_mute ? 0.0f : 1.0f, save_prefs);
}

// Only exactly 0 counts; 0.005 is not muted here, although SetVolume mutes the ads at that level
// when it saves.
bool AudioControllerBase::IsMuted() { return GetVolume() == 0.0f; }

void AudioControllerBase::Pause(bool param) {
  // Init clears the pause, so it has to run before the new value is set.
  Init();
  engine::AudioListener::SetPause(param);
}

bool AudioControllerBase::IsPaused() {
  Init();
  return engine::AudioListener::pause();
}

// ---- [SECTION] Groups ------------------------------------------------------------------------

void AudioControllerBase::SetSoundsVolume(float volume, bool save_prefs) {
  // GetGroups(false) selects the groups that are not music-like, so effects and voices change and
  // music does not.
  for (AudioStreamContainer* group : GetGroups(false)) group->SetVolume(volume, save_prefs);
}

void AudioControllerBase::SetMusicVolume(float volume, bool save_prefs) {
  for (AudioStreamContainer* group : GetGroups(true)) group->SetVolume(volume, save_prefs);
}

void AudioControllerBase::MuteAllStreams(bool mute, bool save_prefs) {
  for (AudioStreamContainer* group : GetGroups()) group->Mute(mute, save_prefs);
}

// Switches the groups only. With the listener at 0, IsEnabledSounds stays false even after
// enabling.
void AudioControllerBase::EnableSounds(bool enable, bool save_prefs) {
  MuteAllStreams(!enable, save_prefs);
}

bool AudioControllerBase::IsEnabledSounds() {
  // Sound counts as enabled when the listener is above silence and at least one group is not
  // muted.
  if (GetVolume() == 0.0f) return false;
  for (AudioStreamContainer* group : GetGroups()) {
    if (!group->IsMuted()) return true;
  }
  return false;
}

// Returns the sum of the counts that the groups report.
int AudioControllerBase::StopSound(std::string_view snd_name, float fade_duration) {
  int count = 0;
  for (AudioStreamContainer* group : GetGroups())
    count += group->StopSound(snd_name, fade_duration);
  return count;
}

void AudioControllerBase::Release(bool leave_music) {
  if (leave_music) {
    ReleaseLeaveMusic();
    return;
  }
  for (AudioStreamContainer* group : GetGroups()) group->StopSounds(0.0f);
}

void AudioControllerBase::ReleaseLeaveMusic() {
  for (AudioStreamContainer* group : GetGroups(false)) group->StopSounds(0.0f);
}

AudioStreamContainer& AudioControllerBase::GetGroup(int index) {
  // The groups are created in Init, so it has to run before the index is looked up.
  Init();
  return AudioGroups::Get(index);
}

// The list is new on each call, but its pointers are borrowed: AudioGroups keeps the ownership,
// and callers must not delete them.
std::vector<AudioStreamContainer*> AudioControllerBase::GetGroups() {
  Init();
  std::vector<AudioStreamContainer*> groups;
  for (const auto& group : AudioGroups::groups()) groups.push_back(group.get());
  return groups;
}

// Splits the groups by IsMusicLike, so the true and false lists together hold each group once.
std::vector<AudioStreamContainer*> AudioControllerBase::GetGroups(bool music_like) {
  Init();
  std::vector<AudioStreamContainer*> groups;
  for (const auto& group : AudioGroups::groups()) {
    if (group->IsMusicLike() == music_like) groups.push_back(group.get());
  }
  return groups;
}

// A plain lookup that does not call Init. The result can be null, and callers must check it as
// Play does.
engine::AudioClip* AudioControllerBase::GetSound(std::string_view snd_name) {
  return LocalizationManager::GetSound(snd_name);
}

// Stops at the first group that reports the sound.
bool AudioControllerBase::IsSoundPlaying(std::string_view snd_name, bool searchInWholeSequence) {
  for (AudioStreamContainer* group : GetGroups()) {
    if (group->IsSoundPlaying(snd_name, searchInWholeSequence)) return true;
  }
  return false;
}

// ---- [SECTION] Hidden menu -------------------------------------------------------------------

engine::Toggle* AudioControllerBase::AddMuteMusicToHiddenMenu(engine::Transform* parent) {
  // GetGroup runs Init here, which is why the listener below can go to AudioGroups directly.
  const bool on = !GetGroup(static_cast<int>(StreamGroup::MUSIC)).IsMuted();
  // The groups live for the run; the toggle may not.
  engine::Toggle* toggle = CanvasConstructor::AddToggle(
      parent, mute_music_toggle_name, on, [](CanvasConstructor::ChangeToggle&, bool enabled) {
        AudioGroups::Get(static_cast<int>(StreamGroup::MUSIC)).Mute(!enabled, false);
      });
  toggle->gameObject()->SetName(mute_music_toggle_name);
  return toggle;
}

namespace {
// Fits the toggle function to the menu's row callback by dropping the toggle it returns.
void AddMuteMusicToHiddenMenuRow(engine::RectTransform* row) {
  AudioControllerBase::AddMuteMusicToHiddenMenu(row);
}
}  // namespace
HIDDEN_MENU_EXTENSION(Kedo::Audio::AudioControllerBase, AddMuteMusicToHiddenMenuRow,
                      HiddenMenuExtension::Utility, 0);

}  // namespace Kedo::Audio
