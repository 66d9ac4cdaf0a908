#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/stream_cursor.h"

namespace engine::detail {
namespace {

// The frames of a clip decoded in memory: its first two channels, mono on both.
struct MemoryFrames {
  const float* data;
  int stride;
  int right;
  void Frame(int64_t i, bool, float& l, float& r) const {
    const float* f = data + i * stride;
    l = f[0];
    r = f[right];
  }
};

// A streamed clip read through its voice's decoder.
struct StreamedFrames {
  StreamCursor& cursor;
  void Frame(int64_t i, bool forward, float& l, float& r) const { cursor.Frame(i, forward, l, r); }
};

// A streamed clip whose decoder could not be opened.
struct SilentFrames {
  void Frame(int64_t, bool, float& l, float& r) const { l = r = 0.0f; }
};

// Brings a position that ran off either end back into the clip; false when the voice ends.
bool Wrap(double& position, int64_t frames, bool loop, bool forward) {
  const auto length = static_cast<double>(frames);
  if (forward ? position < length : position >= 0.0) return true;
  if (!loop) return false;
  position = std::fmod(position, length);
  if (position < 0.0) position += length;
  return true;
}

// Adds `n` frames of a voice moving by `step` clip frames per output frame to `out`; false once
// it ends. Past the end a voice reads silence, or the clip's start when it loops.
template <class Frames>
bool MixFrames(const Frames& frames, int64_t length, const VoiceParams& p, double step,
               double& voicePosition, float* out, int n) {
  const bool forward = step >= 0.0;
  auto at = [&](int64_t i, float& l, float& r) {
    if (i >= length) {
      if (!p.loop) {
        l = r = 0.0f;
        return;
      }
      i -= length;
    }
    if (i < 0 || i >= length) {
      l = r = 0.0f;
      return;
    }
    frames.Frame(i, forward, l, r);
  };
  double position = voicePosition;
  for (int k = 0; k < n; ++k) {
    if (!Wrap(position, length, p.loop, forward)) return false;
    const double whole = std::floor(position);
    const auto i = static_cast<int64_t>(whole);
    const auto t = static_cast<float>(position - whole);
    float la = 0.0f, ra = 0.0f, lb = 0.0f, rb = 0.0f;
    at(i, la, ra);
    at(i + 1, lb, rb);
    out[2 * k] += (la + (lb - la) * t) * p.gain;
    out[2 * k + 1] += (ra + (rb - ra) * t) * p.gain;
    position += step;
  }
  voicePosition = position;
  return Wrap(voicePosition, length, p.loop, forward);
}

// Moves a voice on by `n` output frames as MixFrames does, step by step (so the position is the
// same double a mix would leave), without reading or adding a sample; false once it ends.
bool AdvanceFrames(int64_t length, const VoiceParams& p, double step, double& voicePosition,
                   int n) {
  const bool forward = step >= 0.0;
  double position = voicePosition;
  for (int k = 0; k < n; ++k) {
    if (!Wrap(position, length, p.loop, forward)) return false;
    position += step;
  }
  voicePosition = position;
  return Wrap(voicePosition, length, p.loop, forward);
}

}  // namespace

Mixer::Mixer() { damaged_.reserve(8); }
Mixer::~Mixer() = default;

void Mixer::TakeDamaged(std::vector<std::shared_ptr<const EncodedClip>>& into) {
  if (!hasDamaged_.load(std::memory_order_acquire)) return;
  std::lock_guard lock(damagedMutex_);
  for (auto& clip : damaged_) into.push_back(std::move(clip));
  damaged_.clear();
  hasDamaged_.store(false, std::memory_order_release);
}

void Mixer::ReportDamaged(const std::shared_ptr<const EncodedClip>& clip) {
  std::lock_guard lock(damagedMutex_);
  if (damaged_.size() < damaged_.capacity()) damaged_.push_back(clip);  // no allocation here
  hasDamaged_.store(true, std::memory_order_release);
}

void Mixer::Post(const VoiceCommand& command) {
  std::lock_guard lock(inboxMutex_);
  inbox_.push_back(command);
  hasMail_.store(true, std::memory_order_release);
}

Mixer::Voice* Mixer::Find(uint64_t id) {
  for (Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

void Mixer::Apply(VoiceCommand& c) {
  switch (c.kind) {
    case VoiceCommand::Kind::kStart:
      if (c.clip && c.clip->frames() > 0)
        voices_.push_back({c.voice, std::move(c.clip), c.position, c.params, std::move(c.cursor)});
      break;
    case VoiceCommand::Kind::kUpdate:
      if (Voice* v = Find(c.voice)) v->params = c.params;
      break;
    case VoiceCommand::Kind::kStop:
      std::erase_if(voices_, [&c](const Voice& v) { return v.id == c.voice; });
      break;
    case VoiceCommand::Kind::kStopAll:
      voices_.clear();
      break;
    case VoiceCommand::Kind::kMasterVolume:
      masterVolume_ = c.masterVolume;
      break;
    case VoiceCommand::Kind::kPeakCeiling:
      ceiling_ = c.masterVolume;
      break;
  }
}

void Mixer::Mix(float* out, int frames) {
  {
    std::lock_guard lock(inboxMutex_);
    applying_.swap(inbox_);
    hasMail_.store(false, std::memory_order_release);
  }
  for (VoiceCommand& c : applying_) Apply(c);
  // Dropping the clips here (not under the lock) keeps the posting thread from waiting on a free.
  applying_.clear();

  const size_t values = static_cast<size_t>(frames) * kChannels;
  std::memset(out, 0, sizeof(float) * values);
  bool anyOutside = false;
  for (const Voice& v : voices_) anyOutside = anyOutside || v.params.outsideMaster;
  if (anyOutside && outside_.size() < values) outside_.resize(values);  // rare: grows once
  if (anyOutside) std::memset(outside_.data(), 0, sizeof(float) * values);
  float* outside = outside_.data();
  std::erase_if(voices_, [this, out, outside, frames](Voice& v) {
    return !v.params.held && !MixVoice(v, v.params.outsideMaster ? outside : out, frames);
  });
  const float master = masterVolume_;
  if (!anyOutside) {
    for (size_t i = 0; i < values; ++i) out[i] = out[i] * master;
  } else {
    for (size_t i = 0; i < values; ++i) out[i] = out[i] * master + outside[i];
  }
  if (ceiling_ < 1.0f) Limit(out, frames);
  for (size_t i = 0; i < values; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Skip(int frames) {
  {
    std::lock_guard lock(inboxMutex_);
    applying_.swap(inbox_);
    hasMail_.store(false, std::memory_order_release);
  }
  for (VoiceCommand& c : applying_) Apply(c);
  applying_.clear();
  std::erase_if(voices_, [frames](Voice& v) {
    if (v.params.held) return false;
    const ClipSamples& clip = *v.clip;
    const double step = static_cast<double>(clip.frequency) / kSampleRate * v.params.pitch;
    return !AdvanceFrames(clip.frames(), v.params, step, v.position, frames);
  });
}

void Mixer::Limit(float* out, int frames) {
  // The gain falls at once to what keeps the frame under the ceiling and rises back towards 1
  // with a time constant of about 80 ms: no sample passes the ceiling, and no pumping on a
  // single loud moment.
  constexpr float kRelease = 1.0f / (0.08f * kSampleRate);
  float gain = limiterGain_;
  for (int i = 0; i < frames; ++i) {
    float& left = out[2 * i];
    float& right = out[2 * i + 1];
    gain += (1.0f - gain) * kRelease;
    const float peak = std::max(std::abs(left), std::abs(right)) * gain;
    if (peak > ceiling_) gain *= ceiling_ / peak;
    left *= gain;
    right *= gain;
  }
  limiterGain_ = gain;
}

bool Mixer::MixVoice(Voice& voice, float* out, int frames) {
  const ClipSamples& clip = *voice.clip;
  const int64_t length = clip.frames();
  const VoiceParams& p = voice.params;
  const double step = static_cast<double>(clip.frequency) / kSampleRate * p.pitch;
  if (!clip.encoded) {
    const MemoryFrames memory{clip.interleaved.data(), clip.channels, clip.channels > 1 ? 1 : 0};
    return MixFrames(memory, length, p, step, voice.position, out, frames);
  }
  if (!voice.cursor) return MixFrames(SilentFrames{}, length, p, step, voice.position, out, frames);
  const bool playing =
      MixFrames(StreamedFrames{*voice.cursor}, length, p, step, voice.position, out, frames);
  if (voice.cursor->TakeDamageReport()) ReportDamaged(clip.encoded);
  return playing;
}

}  // namespace engine::detail
