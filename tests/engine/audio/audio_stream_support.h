// Long OGG files made in the test (streamed clips), and a mixer fed by hand.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/mixer.h"
#include "engine/audio/stream_cursor.h"
#include "tools/sound_generator/vorbis_file.h"

namespace engine::audio_test {

// Every frame differs from its neighbours and the channels differ from each other, so a sample
// read from the wrong place shows.
inline std::vector<float> Melody(int channels, int rate, double seconds) {
  const auto frames = static_cast<size_t>(std::lround(seconds * rate));
  std::vector<float> out(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double swell = 0.6 + 0.4 * std::sin(2 * std::numbers::pi * 0.7 * t);
    for (int c = 0; c < channels; ++c) {
      out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<float>(
          0.3 * swell * std::sin(2 * std::numbers::pi * (330.0 + 220.0 * c) * t));
    }
  }
  return out;
}

// Writes the melody as an OGG Vorbis file and gives its bytes.
inline std::string WriteMelodyOgg(const std::string& path, int channels, int rate, double seconds) {
  EXPECT_TRUE(soundgen::WriteOggVorbis(path, Melody(channels, rate, seconds), channels, rate));
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline detail::ClipData Streamed(std::string bytes) {
  std::string error;
  detail::ClipData clip = detail::StreamOgg(bytes, "melody.ogg", error);
  EXPECT_TRUE(clip && clip->encoded) << error;
  return clip;
}

inline detail::ClipData DecodedWhole(const std::string& bytes) {
  std::string error;
  detail::ClipData clip = detail::DecodeOgg(bytes, error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

// Starts a voice as the engine does: a streamed clip gets its own decoder.
inline void StartVoice(detail::Mixer& mixer, const detail::ClipData& clip, uint64_t voice,
                       double position, detail::VoiceParams params) {
  detail::VoiceCommand start;
  start.kind = detail::VoiceCommand::Kind::kStart;
  start.voice = voice;
  start.clip = clip;
  if (clip->encoded) start.cursor = detail::StreamCursor::Open(clip->encoded);
  start.position = position;
  start.params = params;
  mixer.Post(start);
}

// `frames` frames of the mix, asked for in uneven pieces as a device would.
inline std::vector<float> MixFrames(detail::Mixer& mixer, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  for (int at = 0, piece = 0; at < frames; ++piece) {
    const int n = std::min(frames - at, 333 + 512 * (piece % 3));
    mixer.Mix(out.data() + 2 * at, n);
    at += n;
  }
  return out;
}

}  // namespace engine::audio_test
