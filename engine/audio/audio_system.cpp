/*
 * Runs the playback of audio sources on the main thread and tells the mixer about it through
 * commands. Each sound has a Playback record here and a numbered voice in the mixer. Play,
 * PlayOneShot and Seek start voices, ParamsChanged updates them and StopVoice ends them. Positions
 * are not read back from the mixer: once per frame the hook runs the output, then Advance moves
 * every unheld record by the same step and drops those that ended. State holds the listed sources
 * and the listener settings.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/stream_cursor.h"
#include "engine/core/frame_hooks.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace engine::detail {
namespace {

// Summed frame steps (1/60 s is not exact in binary) must not push the end of a clip into the
// next frame: a position this close to the end counts as the end.
constexpr double kEndSlack = 1e-6;

struct State {
  // Raw pointers without ownership; a source leaves the list in Advance, or in Forget when it is
  // destroyed.
  std::vector<AudioSource*> sources;   // those with something playing or paused
  std::vector<AudioSource*> finished;  // Advance's list, kept grown (no allocation per frame)
  std::vector<std::shared_ptr<const EncodedClip>> damaged;  // streams the mixer found damaged
  // Starts at 1, so the 0 in a new Playback stands for no voice yet.
  uint64_t nextVoice = 1;
  float volume = 1.0f;
  float ceiling = 1.0f;
  bool pause = false;
};

State& S() {
  static State state;
  return state;
}

NL_STATIC_RESET([] { AudioSystem::Reset(); });

void Post(const VoiceCommand& command) { AudioOutput::mixer().Post(command); }

void StopVoice(uint64_t voice) {
  VoiceCommand c;
  c.kind = VoiceCommand::Kind::kStop;
  c.voice = voice;
  Post(c);
}

// A streamed clip is decoded on the mixing thread, which leaves the error line to us.
void ReportDamagedStreams() {
  std::vector<std::shared_ptr<const EncodedClip>>& damaged = S().damaged;
  AudioOutput::mixer().TakeDamaged(damaged);
  for (const auto& clip : damaged)
    Debug::LogError("AudioClip: cannot decode " + clip->file + ": the OGG Vorbis data is damaged");
  // Releases the clips but keeps the vector for the next frame.
  damaged.clear();
}

// The mixer first plays what was asked for during the last frame, then the positions move on
// by the same step, so both agree on where every clip is.
struct FrameRegistrar {
  static void Run() {
    const double step = TimeState::Get().unscaledDeltaTime;
    AudioOutput::Advance(step);
    ReportDamagedStreams();
    AudioSystem::Advance(step);
  }
  // Constructing the static registrar below installs the hook, so no explicit start-up call is
  // needed.
  FrameRegistrar() { FrameHooks::Set(FrameHook::kAudioOutput, &Run); }
};
const FrameRegistrar registrar;

}  // namespace

VoiceParams AudioSystem::ParamsOf(const AudioSource& source, const Playback& playback,
                                  bool oneShot) {
  const SourcePlayback& pb = *source.playback_;
  VoiceParams p;
  // A source at volume 0.5 with a one-shot scale of 0.8 plays at 0.4. Mute only zeroes the gain,
  // so a muted sound keeps moving on.
  p.gain = source.mute_ ? 0.0f : source.volume_ * playback.volumeScale;
  p.pitch = source.pitch_;
  p.loop = !oneShot && source.loop_;
  // The same condition stands in Advance; the two must agree, or the position here would drift
  // from the mixer's.
  p.held = pb.paused || (S().pause && !source.ignoreListenerPause_);
  p.outsideMaster = source.ignoreListenerVolume_;
  return p;
}

// The clip and position in playback must be set before the call. Every start takes a new number,
// so a command for an earlier voice cannot reach this one.
void AudioSystem::StartVoice(AudioSource& source, Playback& playback, bool oneShot) {
  playback.voice = S().nextVoice++;
  VoiceCommand c;
  c.kind = VoiceCommand::Kind::kStart;
  c.voice = playback.voice;
  c.clip = playback.clip;
  // A streamed clip gets a decoder of its own for this voice, opened here rather than on the
  // mixing thread.
  if (playback.clip->encoded) c.cursor = StreamCursor::Open(playback.clip->encoded);
  c.position = playback.position;
  c.params = ParamsOf(source, playback, oneShot);
  Post(c);
}

void AudioSystem::List(AudioSource& source) {
  // The flag saves a search and keeps a source from being listed, and so advanced, twice.
  if (source.playback_->listed) return;
  source.playback_->listed = true;
  S().sources.push_back(&source);
}

void AudioSystem::Play(AudioSource& source) {
  AudioClip* clip = source.clip();
  if (!clip) return;
  SourcePlayback& pb = *source.playback_;
  // A stopped source begins where Seek last put it, while one with a main clip, playing or paused,
  // starts over.
  double start = pb.stoppedPosition;
  if (pb.main) {
    StopVoice(pb.main->voice);
    start = 0.0;
  }
  const ClipData data = clip->sound();
  // Backwards from the start means from the end.
  if (source.pitch_ < 0.0f && start <= 0.0) start = static_cast<double>(data->frames());
  // Has to be cleared before StartVoice, since ParamsOf would otherwise start the voice held.
  pb.paused = false;
  pb.stoppedPosition = 0.0;
  pb.main = Playback{0, data, start, 1.0f};
  StartVoice(source, *pb.main, false);
  ParamsChanged(source);  // one-shots held by an earlier Pause play on
  List(source);
}

void AudioSystem::PlayOneShot(AudioSource& source, const ClipData& clip, float volumeScale) {
  SourcePlayback& pb = *source.playback_;
  const double start = source.pitch_ < 0.0f ? static_cast<double>(clip->frames()) : 0.0;
  pb.oneShots.push_back(Playback{0, clip, start, volumeScale});
  // Takes the stored element, not a copy, so that the new voice number is kept for later updates
  // and stops. On a paused source the voice starts held, as paused is left unchanged.
  StartVoice(source, pb.oneShots.back(), true);
  List(source);
}

// The stop commands go out first because clearing the records loses the voice numbers. The source
// stays listed until the next Advance finds it empty.
void AudioSystem::Stop(AudioSource& source) {
  SourcePlayback& pb = *source.playback_;
  if (pb.main) StopVoice(pb.main->voice);
  for (const Playback& p : pb.oneShots) StopVoice(p.voice);
  pb.main.reset();
  pb.oneShots.clear();
  pb.paused = false;
  pb.stoppedPosition = 0.0;
}

void AudioSystem::Pause(AudioSource& source, bool pause) {
  SourcePlayback& pb = *source.playback_;
  // Pausing a source with nothing to play has no effect, so it does not hold back a later
  // one-shot.
  if (pb.paused == pause || (!pb.main && pb.oneShots.empty())) return;
  pb.paused = pause;
  ParamsChanged(source);
}

// Without a main clip the place is only remembered for the next Play. Either way it is kept within
// the clip: frame 88200 in a clip of 66150 frames becomes 66150.
void AudioSystem::Seek(AudioSource& source, double frames) {
  SourcePlayback& pb = *source.playback_;
  if (!pb.main) {
    AudioClip* clip = source.clip();
    const double length = clip ? static_cast<double>(clip->samples()) : 0.0;
    pb.stoppedPosition = std::clamp(frames, 0.0, length);
    return;
  }
  // The mixer's voice starts over at the new place.
  StopVoice(pb.main->voice);
  pb.main->position = std::clamp(frames, 0.0, static_cast<double>(pb.main->clip->frames()));
  StartVoice(source, *pb.main, false);
}

double AudioSystem::Position(const AudioSource& source) {
  const SourcePlayback& pb = *source.playback_;
  return pb.main ? pb.main->position : pb.stoppedPosition;
}

// Sends each voice its own parameters, because volume scale and looping differ between the main
// clip and the one-shots.
void AudioSystem::ParamsChanged(AudioSource& source) {
  SourcePlayback& pb = *source.playback_;
  VoiceCommand c;
  c.kind = VoiceCommand::Kind::kUpdate;
  if (pb.main) {
    c.voice = pb.main->voice;
    c.params = ParamsOf(source, *pb.main, false);
    Post(c);
  }
  for (const Playback& p : pb.oneShots) {
    c.voice = p.voice;
    c.params = ParamsOf(source, p, true);
    Post(c);
  }
}

void AudioSystem::Forget(AudioSource& source) {
  Stop(source);
  std::erase(S().sources, &source);
}

float AudioSystem::listenerVolume() { return S().volume; }

float AudioSystem::peakCeiling() { return S().ceiling; }

void AudioSystem::SetPeakCeiling(float ceiling) {
  S().ceiling = std::isnan(ceiling) ? 1.0f : std::clamp(ceiling, 0.0f, 1.0f);
  VoiceCommand c;
  c.kind = VoiceCommand::Kind::kPeakCeiling;
  // The ceiling travels in the masterVolume field; the command's kind tells the mixer which value
  // it is.
  c.masterVolume = S().ceiling;
  Post(c);
}

void AudioSystem::SetListenerVolume(float volume) {
  S().volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  VoiceCommand c;
  c.kind = VoiceCommand::Kind::kMasterVolume;
  c.masterVolume = S().volume;
  Post(c);
}

bool AudioSystem::listenerPause() { return S().pause; }

void AudioSystem::SetListenerPause(bool pause) {
  if (S().pause == pause) return;
  S().pause = pause;
  // Only listed sources need an update now. Others pick up the new flag in ParamsOf when they
  // start a voice.
  for (AudioSource* source : S().sources) ParamsChanged(*source);
}

// Moves one record on and returns false when it is done. At 44100 Hz and pitch 1, a step of 1/60 s
// adds 735 frames; a negative pitch counts down.
bool AudioSystem::AdvancePlayback(const AudioSource& source, Playback& playback, bool loop,
                                  double seconds) {
  const auto frames = static_cast<double>(playback.clip->frames());
  playback.position += static_cast<double>(playback.clip->frequency) * source.pitch_ * seconds;
  double& pos = playback.position;
  const bool ended = source.pitch_ >= 0.0f ? pos + kEndSlack >= frames : pos - kEndSlack < 0.0;
  if (!ended) return true;
  if (!loop) return false;
  // In a loop of 1000 frames, 1010 wraps to 10. Backwards, -10 stays -10 under fmod and becomes
  // 990 by the addition.
  pos = std::fmod(pos, frames);
  if (pos < 0.0) pos += frames;
  // A position such as 999.9999999 counted as the end but is unchanged by fmod, so it is moved to
  // 0 here.
  if (pos + kEndSlack >= frames) pos = 0.0;
  return true;
}

void AudioSystem::Advance(double seconds) {
  std::vector<AudioSource*>& sources = S().sources;
  std::vector<AudioSource*>& finished = S().finished;
  finished.clear();
  for (AudioSource* source : sources) {
    SourcePlayback& pb = *source->playback_;
    const bool held = pb.paused || (S().pause && !source->ignoreListenerPause_);
    if (!held) {
      if (pb.main && !AdvancePlayback(*source, *pb.main, source->loop_, seconds)) pb.main.reset();
      std::erase_if(pb.oneShots,
                    [&](Playback& p) { return !AdvancePlayback(*source, p, false, seconds); });
    }
    // Tested for held sources too, so one that was stopped during a listener pause still leaves
    // the list.
    if (!pb.main && pb.oneShots.empty()) finished.push_back(source);
  }
  // Removal waits for this second loop because erasing from sources during the first would
  // invalidate its iteration.
  for (AudioSource* source : finished) {
    source->playback_->listed = false;
    source->playback_->paused = false;
    std::erase(sources, source);
    if (source->destroyWhenDone_) Object::Destroy(source->gameObject());
  }
  finished.clear();
}

void AudioSystem::Reset() {
  // The flags must be cleared while the list still exists; otherwise List would take these sources
  // as listed and Advance would no longer reach them.
  for (AudioSource* source : S().sources) source->playback_->listed = false;
  S() = State{};
}

}  // namespace engine::detail
