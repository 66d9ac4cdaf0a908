// Writes 32-bit float WAV files a piece at a time; the header gets its sizes on Close().
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine::detail {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { Close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // False (and nothing open) when the file cannot be created.
  bool Open(const std::string& path, int channels, int sampleRate);
  // `frames` frames of interleaved samples.
  void Append(const float* samples, int frames);
  // Finishes the header. Harmless when nothing is open.
  void Close();
  bool isOpen() const { return file_ != nullptr; }
  int64_t framesWritten() const { return frames_; }

 private:
  void WriteHeader();
  std::FILE* file_ = nullptr;
  int channels_ = 2;
  int sampleRate_ = 48000;
  int64_t frames_ = 0;
};

}  // namespace engine::detail
