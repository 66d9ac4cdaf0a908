#include "engine/audio/audio_decoder.h"

#include <cmath>

namespace engine::detail {

std::shared_ptr<ClipSamples> DecodeAudio(std::string_view bytes, std::string& error) {
  if (bytes.size() > kMaxClipFileBytes) {
    error = "the file is too large for a sound clip";
    return nullptr;
  }
  std::shared_ptr<ClipSamples> clip;
  if (bytes.starts_with("RIFF") || bytes.starts_with("RIFX")) {
    clip = DecodeWav(bytes, error);
  } else if (bytes.starts_with("OggS")) {
    clip = DecodeOgg(bytes, error);
  } else {
    error = bytes.empty() ? "the file is empty" : "not a WAV or OGG Vorbis file";
  }
  // A float file may carry NaN or infinities; one of them would poison the whole mix.
  if (clip) {
    for (float& s : clip->interleaved) {
      if (!std::isfinite(s)) s = 0.0f;
    }
  }
  return clip;
}

}  // namespace engine::detail
