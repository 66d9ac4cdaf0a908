#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::detail {
namespace {

// One channel of a clip, read with the loop in mind: past the end is silence or the start.
struct ChannelReader {
  const float* data;
  int64_t frames;
  int stride;
  bool loop;

  float At(int64_t i) const {
    if (i >= frames) {
      if (!loop) return 0.0f;
      i -= frames;
    }
    return (i < 0 || i >= frames) ? 0.0f : data[i * stride];
  }
  float Interpolated(double position) const {
    const double whole = std::floor(position);
    const auto i = static_cast<int64_t>(whole);
    const auto t = static_cast<float>(position - whole);
    const float a = At(i);
    return a + (At(i + 1) - a) * t;
  }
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

}  // namespace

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
        voices_.push_back({c.voice, std::move(c.clip), c.position, c.params});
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
  std::erase_if(voices_, [out, outside, frames](Voice& v) {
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
  const bool forward = step >= 0.0;
  // Mono plays on both sides; from more than two channels the first two are heard.
  const ChannelReader left{clip.interleaved.data(), length, clip.channels, p.loop};
  const ChannelReader right{clip.interleaved.data() + (clip.channels > 1 ? 1 : 0), length,
                            clip.channels, p.loop};
  double position = voice.position;
  for (int i = 0; i < frames; ++i) {
    if (!Wrap(position, length, p.loop, forward)) return false;
    out[2 * i] += left.Interpolated(position) * p.gain;
    out[2 * i + 1] += right.Interpolated(position) * p.gain;
    position += step;
  }
  voice.position = position;
  return Wrap(voice.position, length, p.loop, forward);
}

}  // namespace engine::detail
