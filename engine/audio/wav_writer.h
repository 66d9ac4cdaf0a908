// Writes WAV files a piece at a time through libsndfile: 32-bit float (the mixer's capture) or
// 16-bit PCM (the generated sounds, clipped to full scale). Also used by the tools, so it is a
// small library of its own (nightlight_wav_writer) that needs nothing else of the engine.
#pragma once

#include <cstdint>
#include <string>

struct sf_private_tag;

namespace engine::detail {

enum class WavSamples { Float32, Pcm16 };

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { Close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // False (and nothing open) when the file cannot be created.
  bool Open(const std::string& path, int channels, int sampleRate,
            WavSamples samples = WavSamples::Float32);
  // `frames` frames of interleaved samples; false when they could not all be written.
  bool Append(const float* samples, int64_t frames);
  // Finishes the header; false when the file could not be completed. Harmless when nothing is
  // open.
  bool Close();
  bool isOpen() const { return file_ != nullptr; }
  int64_t framesWritten() const { return frames_; }

 private:
  sf_private_tag* file_ = nullptr;
  int64_t frames_ = 0;
};

}  // namespace engine::detail
