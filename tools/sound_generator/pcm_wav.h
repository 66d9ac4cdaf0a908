// 16-bit PCM WAV files, the most widely read kind.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

// False when the file cannot be written.
bool WritePcm16Wav(const std::string& path, const std::vector<float>& interleaved, int channels,
                   int rate);

}  // namespace soundgen
