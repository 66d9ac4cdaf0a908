// Turns the bytes of a sound file into samples. WAV goes through SDL's reader, OGG Vorbis
// through libvorbisfile; the format is told by the first bytes, not by the name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/clip_samples.h"

namespace engine::detail {

// Null, with `error` saying why, when the bytes are not a complete sound file we can read.
std::shared_ptr<ClipSamples> DecodeAudio(std::string_view bytes, std::string& error);

std::shared_ptr<ClipSamples> DecodeWav(std::string_view bytes, std::string& error);
std::shared_ptr<ClipSamples> DecodeOgg(std::string_view bytes, std::string& error);

}  // namespace engine::detail
