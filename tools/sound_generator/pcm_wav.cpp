/*
 * Passes float samples to the engine's WAV writer, which stores them as 16-bit PCM.
 */
#include "tools/sound_generator/pcm_wav.h"

#include "engine/audio/wav_writer.h"

namespace soundgen {

bool WritePcm16Wav(const std::string& path, const std::vector<float>& interleaved, int channels,
                   int rate) {
  engine::detail::WavWriter wav;
  if (!wav.Open(path, channels, rate, engine::detail::WavSamples::Pcm16)) return false;
  const bool written =
      wav.Append(interleaved.data(), static_cast<int64_t>(interleaved.size()) / channels);
  // Close comes first so that it runs even after a failed Append.
  return wav.Close() && written;
}

}  // namespace soundgen
