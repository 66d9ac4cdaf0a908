#include "tools/music_generator/render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace musicgen {
namespace {

struct Partial {
  double ratio;
  double level;
  double decay;  // seconds for the partial to fall to 1/e; 0: it holds
};

struct Voice {
  double attack;   // seconds of the rise
  double release;  // seconds to fade once the note ends (the ring of a music box goes on)
  bool damped;     // the note stops at its end (piano, pad) or rings on (music box)
  double ring;     // the longest a note sounds, seconds
  std::vector<Partial> partials;
  // Soft noise instead of partials: the note's frequency is where its low-pass sets in. Its rise
  // and fall are equal-power curves, so the tail of a held loop wrapped over its own start
  // keeps the loudness even across the seam.
  bool noise = false;
};

const Voice& VoiceNamed(const std::string& name) {
  // A music box: a bright tine with a quick upper shimmer, ringing on after its beat.
  static const Voice musicbox{
      0.010, 0.25, false, 2.4, {{1, 1, 1.3}, {2, 0.20, 0.45}, {3, 0.06, 0.25}, {5.4, 0.025, 0.12}}};
  // A soft piano: warm, the upper partials fading first, damped when the key is let go.
  static const Voice piano{
      0.018, 0.40, true, 4.0, {{1, 1, 2.2}, {2, 0.30, 1.0}, {3, 0.10, 0.6}, {4, 0.04, 0.35}}};
  // A pad: slow swell, held, for the low notes under a tune.
  static const Voice pad{0.45, 0.9, true, 8.0, {{1, 1, 0}, {2, 0.12, 0}, {3, 0.03, 0}}};
  // Noise: a breath, a hush, a television between channels; low-passed, never hissing.
  static const Voice noise{0.30, 0.30, true, 120.0, {}, true};
  if (name == "musicbox") return musicbox;
  if (name == "piano") return piano;
  if (name == "noise") return noise;
  return pad;
}

// The envelope of a noise note: a quarter sine up, a quarter cosine down.
double EqualPowerEnvelope(const Voice& voice, double t, double releaseStart) {
  double envelope = 1;
  if (t < voice.attack) envelope = std::sin(0.5 * std::numbers::pi * t / voice.attack);
  if (t > releaseStart)
    envelope *=
        std::cos(0.5 * std::numbers::pi * std::min(1.0, (t - releaseStart) / voice.release));
  return envelope;
}

// Low-passed white noise: two one-pole stages at `hz`, then one high-pass stage at 60 Hz that
// keeps out the rumble. The seed comes from the note, so every build makes the same sound.
std::vector<float> NoiseSamples(const Voice& voice, double hz, double seconds, int rate,
                                uint32_t seed) {
  const double sounding = std::min(seconds + voice.release, voice.ring);
  const double releaseStart = sounding - voice.release;
  const size_t n = static_cast<size_t>(sounding * rate);
  std::vector<float> out(n);
  const double low = 1 - std::exp(-2 * std::numbers::pi * std::min(hz, rate * 0.45) / rate);
  const double high = 1 - std::exp(-2 * std::numbers::pi * 60.0 / rate);
  double stage1 = 0, stage2 = 0, rumble = 0;
  seed = seed ? seed : 2463534242u;
  for (size_t i = 0; i < n; ++i) {
    seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
    const double white = static_cast<double>(seed) / 4294967296.0 * 2.0 - 1.0;
    stage1 += low * (white - stage1);
    stage2 += low * (stage1 - stage2);
    rumble += high * (stage2 - rumble);
    const double t = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(EqualPowerEnvelope(voice, t, releaseStart) * (stage2 - rumble));
  }
  return out;
}

// One note, from its first sample to the end of its tail.
std::vector<float> NoteSamples(const Voice& voice, double hz, double seconds, int rate) {
  const double sounding = voice.damped ? std::min(seconds + voice.release, voice.ring) : voice.ring;
  const size_t n = static_cast<size_t>(sounding * rate);
  std::vector<float> out(n);
  const double releaseStart = voice.damped ? seconds : voice.ring - voice.release;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double envelope = 1;
    if (t < voice.attack) envelope = 0.5 - 0.5 * std::cos(std::numbers::pi * t / voice.attack);
    if (t > releaseStart) {
      const double x = std::min(1.0, (t - releaseStart) / voice.release);
      envelope *= 0.5 + 0.5 * std::cos(std::numbers::pi * x);  // to exactly 0 at the end
    }
    double value = 0;
    for (const auto& p : voice.partials) {
      if (p.ratio * hz > rate * 0.45) continue;  // nothing above what the rate can hold
      const double decay = p.decay > 0 ? std::exp(-t / p.decay) : 1.0;
      value += p.level * decay * std::sin(2 * std::numbers::pi * p.ratio * hz * t);
    }
    out[i] = static_cast<float>(envelope * value);
  }
  return out;
}

void ScaleToPeak(std::vector<float>& samples, double peakDb) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  if (peak <= 0) return;
  const float scale = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
  for (float& s : samples) s *= scale;
}

}  // namespace

std::vector<float> Render(const Tune& tune, int rate) {
  const double secondsPerBeat = 60.0 / tune.tempo;
  const size_t length = static_cast<size_t>(std::lround(tune.Beats() * secondsPerBeat * rate));
  std::vector<float> out(length);
  for (const auto& track : tune.tracks) {
    Voice voice = VoiceNamed(track.voice);
    if (tune.ring > 0 && tune.ring < voice.ring) {
      voice.ring = tune.ring;
      voice.release = std::min(voice.release, voice.ring / 2);
    }
    for (const auto& note : track.notes) {
      const size_t start = static_cast<size_t>(std::lround(note.startBeat * secondsPerBeat * rate));
      const double seconds = note.beats * secondsPerBeat;
      const auto samples = voice.noise ? NoiseSamples(voice, note.hz, seconds, rate,
                                                      static_cast<uint32_t>(start) * 2654435761u)
                                       : NoteSamples(voice, note.hz, seconds, rate);
      if (!tune.loop && start + samples.size() > out.size()) out.resize(start + samples.size());
      for (size_t i = 0; i < samples.size(); ++i) {
        const size_t at = tune.loop ? (start + i) % length : start + i;
        out[at] += static_cast<float>(track.gain) * samples[i];
      }
    }
  }
  ScaleToPeak(out, tune.peakDb);
  return out;
}

std::vector<float> SoftClick(int rate, double peakDb) {
  const size_t n = static_cast<size_t>(0.06 * rate);
  std::vector<float> out(n);
  uint32_t seed = 2463534242u;  // the same click on every build
  float noise = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double rise = std::min(1.0, t / 0.002);
    const double fall = std::exp(-t / 0.010);
    const double end = std::min(1.0, static_cast<double>(n - 1 - i) / (0.005 * rate));
    seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
    const float white = static_cast<float>(seed) / 4294967296.0f * 2.0f - 1.0f;
    noise += 0.15f * (white - noise);  // a dull, low-passed breath of noise
    const double tock = std::sin(2 * std::numbers::pi * 620 * t) + 0.4 * noise;
    out[i] = static_cast<float>(rise * fall * end * tock);
  }
  ScaleToPeak(out, peakDb);
  return out;
}

double PeakDb(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak > 0 ? 20 * std::log10(peak) : -200;
}

}  // namespace musicgen
