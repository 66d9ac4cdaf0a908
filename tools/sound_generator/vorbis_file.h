// OGG Vorbis files through libvorbisenc, so the engine's OGG path has real files to read.
#pragma once

#include <string>
#include <vector>

namespace soundgen {

// Mono or stereo; quality 0.4 (about 128 kbit/s). False when encoding or writing fails.
bool WriteOggVorbis(const std::string& path, const std::vector<float>& interleaved, int channels,
                    int rate);

}  // namespace soundgen
