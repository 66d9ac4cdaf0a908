// The shapes of the generated sounds, as float samples in -1..1.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

// A sine of `hz` lasting `seconds`, with 5 ms ramps at both ends so that it starts and stops
// without a click of its own.
std::vector<float> Tone(double hz, double seconds, int rate, float amplitude);
// A short tick: a 2 kHz burst that dies away exponentially.
std::vector<float> Click(double seconds, int rate, float amplitude);
// White noise from a fixed seed: the same file on every build.
std::vector<float> Noise(double seconds, int rate, float amplitude, uint32_t seed);
// Two mono signals of equal length as one interleaved stereo signal.
std::vector<float> Interleave(const std::vector<float>& left, const std::vector<float>& right);

}  // namespace soundgen
