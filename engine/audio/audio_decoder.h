// Turns the bytes of a sound file into samples. WAV goes through libsndfile, OGG Vorbis
// through libvorbisfile; the format is told by the first bytes, not by the name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/clip_samples.h"

namespace engine::detail {

// Far beyond any clip of a phone game; it also keeps sizes within the decoders' int lengths.
constexpr size_t kMaxClipFileBytes = size_t{256} << 20;

// Null, with `error` saying why, when the bytes are not a complete sound file we can read.
std::shared_ptr<ClipSamples> DecodeAudio(std::string_view bytes, std::string& error);

std::shared_ptr<ClipSamples> DecodeWav(std::string_view bytes, std::string& error);
// The shape of a WAV file from its header, with the checks DecodeWav makes before it reads
// samples; false with `error` saying why.
struct ClipShape {
  int channels = 0;
  int frequency = 0;
  int64_t frames = 0;
};
bool ReadWavShape(std::string_view bytes, ClipShape& shape, std::string& error);
bool IsWav(std::string_view bytes);
std::shared_ptr<ClipSamples> DecodeOgg(std::string_view bytes, std::string& error);

// OGG clips whose samples would take more than this play from their compressed bytes.
constexpr int64_t kStreamAboveDecodedBytes = int64_t{512} << 10;
// A long OGG file as a streamed clip (ClipSamples::encoded set, no samples decoded); the bytes
// move into it. Null with the bytes left alone and `error` empty when the clip is short or
// declares no length (decode it whole), with `error` set when the file is refused. Damage after
// the headers is found only as the clip plays.
std::shared_ptr<ClipSamples> StreamOgg(std::string& bytes, std::string file, std::string& error);

}  // namespace engine::detail
