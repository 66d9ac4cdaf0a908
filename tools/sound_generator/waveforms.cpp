/*
 * Computes mono signals sample by sample from a length in seconds and a rate, and joins two of
 * them into stereo. Nothing is kept between calls, so equal arguments give equal samples on the
 * same build.
 */
#include "tools/sound_generator/waveforms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

size_t FrameCount(double seconds, int rate) {
  // Rounds, since a product just under a whole number would lose a frame if cut off.
  return static_cast<size_t>(std::lround(seconds * rate));
}

}  // namespace

std::vector<float> Tone(double hz, double seconds, int rate, float amplitude) {
  const size_t n = FrameCount(seconds, rate);
  const double ramp = 0.005 * rate;
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    // The gain is the smallest of full level, rise and fall. At 48000 Hz the ramp is 240 frames,
    // so frame 120 has gain 0.5, and the first and last frames are silent.
    const double edge =
        std::min({1.0, static_cast<double>(i) / ramp, static_cast<double>(n - 1 - i) / ramp});
    out[i] = static_cast<float>(
        amplitude * edge * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
  }
  return out;
}

std::vector<float> Click(double seconds, int rate, float amplitude) {
  const size_t n = FrameCount(seconds, rate);
  std::vector<float> out(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The decay reaches about 0.000006 after 0.03 s, so a click of that length needs no ramp at
    // its end.
    out[i] = static_cast<float>(amplitude * std::exp(-t * 400.0) *
                                std::sin(2.0 * std::numbers::pi * 2000.0 * t));
  }
  return out;
}

std::vector<float> Noise(double seconds, int rate, float amplitude, uint32_t seed) {
  const size_t n = FrameCount(seconds, rate);
  std::vector<float> out(n);
  // Xorshift never leaves zero, so a zero seed is replaced by 1.
  uint32_t x = seed ? seed : 1u;
  for (size_t i = 0; i < n; ++i) {
    x ^= x << 13;  // xorshift32
    x ^= x >> 17;
    x ^= x << 5;
    out[i] = amplitude * (static_cast<float>(x) / 4294967295.0f * 2.0f - 1.0f);
  }
  return out;
}

std::vector<float> Interleave(const std::vector<float>& left, const std::vector<float>& right) {
  // The shorter input sets the length; extra samples of the longer one are dropped.
  std::vector<float> out(2 * std::min(left.size(), right.size()));
  for (size_t i = 0; i < out.size() / 2; ++i) {
    out[2 * i] = left[i];
    out[2 * i + 1] = right[i];
  }
  return out;
}

}  // namespace soundgen
