#include "engine/audio/wav_writer.h"

#include <bit>
#include <cstring>

namespace engine::detail {
namespace {

static_assert(std::endian::native == std::endian::little,
              "WAV samples are written as they lie in memory");

void Put32(unsigned char* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* at, uint16_t v) {
  at[0] = static_cast<unsigned char>(v);
  at[1] = static_cast<unsigned char>(v >> 8);
}

// A WAV file cannot say more than 4 GiB; a capture that long keeps the largest size it can.
uint32_t Clamped32(int64_t v) { return v > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(v); }

}  // namespace

bool WavWriter::Open(const std::string& path, int channels, int sampleRate) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  channels_ = channels;
  sampleRate_ = sampleRate;
  frames_ = 0;
  WriteHeader();
  return true;
}

void WavWriter::Append(const float* samples, int frames) {
  if (!file_ || frames <= 0) return;
  std::fwrite(samples, sizeof(float) * static_cast<size_t>(channels_), static_cast<size_t>(frames),
              file_);
  frames_ += frames;
}

void WavWriter::Close() {
  if (!file_) return;
  std::fseek(file_, 0, SEEK_SET);
  WriteHeader();
  std::fclose(file_);
  file_ = nullptr;
}

// RIFF, a 16-byte "fmt " chunk for IEEE float (format 3), then the "data" chunk.
void WavWriter::WriteHeader() {
  unsigned char h[44];
  const int64_t dataBytes = frames_ * channels_ * 4;
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, Clamped32(36 + dataBytes));
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 3);
  Put16(h + 22, static_cast<uint16_t>(channels_));
  Put32(h + 24, static_cast<uint32_t>(sampleRate_));
  Put32(h + 28, static_cast<uint32_t>(sampleRate_ * channels_ * 4));
  Put16(h + 32, static_cast<uint16_t>(channels_ * 4));
  Put16(h + 34, 32);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, Clamped32(dataBytes));
  std::fwrite(h, 1, sizeof h, file_);
}

}  // namespace engine::detail
