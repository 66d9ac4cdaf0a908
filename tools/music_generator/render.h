// Plays a tune into samples: additive voices with soft attacks and natural decay. A looping
// tune is exactly its notes' length, and every note's tail that runs past the end is added at
// the start, so the loop point cannot be heard.
#pragma once

#include <vector>

#include "tools/music_generator/tune.h"

namespace musicgen {

// Mono samples at `rate`, scaled so that the loudest sample sits at the tune's peak.
std::vector<float> Render(const Tune& tune, int rate);

// A soft click for buttons: a short low "tock" with a touch of noise, peak at `peakDb`.
std::vector<float> SoftClick(int rate, double peakDb);

// The loudest sample, in dBFS.
double PeakDb(const std::vector<float>& samples);

}  // namespace musicgen
