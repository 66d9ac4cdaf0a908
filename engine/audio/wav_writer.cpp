/*
 * Streams interleaved float frames into one WAV file at a time through a libsndfile handle, which
 * is null whenever nothing is open. Opening closes the previous file first.
 */
#include "engine/audio/wav_writer.h"

#include <sndfile.h>

namespace engine::detail {

bool WavWriter::Open(const std::string& path, int channels, int sampleRate, WavSamples samples) {
  Close();
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format =
      SF_FORMAT_WAV | (samples == WavSamples::Float32 ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_16);
  file_ = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file_) return false;
  // Samples beyond full scale are clipped when stored as integers, never wrapped around.
  sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // The count restarts with each file that opens and survives Close, so it can still be read
  // afterwards.
  frames_ = 0;
  return true;
}

bool WavWriter::Append(const float* samples, int64_t frames) {
  // Zero or negative frames write nothing and succeed while a file is open.
  if (!file_ || frames <= 0) return file_ != nullptr;
  const sf_count_t written = sf_writef_float(file_, samples, frames);
  frames_ += written;
  return written == frames;
}

bool WavWriter::Close() {
  if (!file_) return true;
  const bool ok = sf_close(file_) == 0;
  file_ = nullptr;
  return ok;
}

}  // namespace engine::detail
