// 16-bit PCM WAV files for the generated sounds, through the engine's one WAV writer.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

// Writes interleaved samples in -1..1 as 16-bit PCM, the most widely read kind of WAV file.
bool WritePcm16Wav(const std::string& path, const std::vector<float>& interleaved, int channels,
                   int rate);

}  // namespace soundgen
