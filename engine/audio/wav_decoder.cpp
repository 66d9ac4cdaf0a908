// WAV files through SDL's reader, which knows PCM, float, ADPCM and the law codecs.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/audio/audio_decoder.h"

namespace engine::detail {
namespace {

// A cut-off file is refused instead of played up to the cut: a clip that silently ends early
// would make every length and completion time wrong.
void RefuseTruncatedFiles() {
  static const bool once = [] {
    return SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict") == SDL_TRUE;
  }();
  (void)once;
}

// SDL allocates a chunk's declared size before it reads the chunk, so a small file whose header
// claims gigabytes would ask for them. Cut-off files are refused anyway: refuse them first.
bool ChunksFitTheFile(std::string_view bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return true;  // SDL says what is wrong with it
  auto at = [&bytes](size_t i) {
    return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i]));
  };
  for (size_t chunk = 12; chunk + 8 <= bytes.size();) {
    const uint32_t size =
        at(chunk + 4) | at(chunk + 5) << 8 | at(chunk + 6) << 16 | at(chunk + 7) << 24;
    if (size > bytes.size() - chunk - 8) {
      std::string id(bytes.substr(chunk, 4));
      for (char& c : id) c = c >= 0x20 && c < 0x7f ? c : '?';
      error = "the WAV file is cut off: its \"" + id + "\" chunk claims " + std::to_string(size) +
              " bytes, " + std::to_string(bytes.size() - chunk - 8) + " follow";
      return false;
    }
    chunk += 8 + static_cast<size_t>(size) + (size & 1u);  // chunks are padded to even sizes
  }
  return true;
}

bool ConvertToFloat(const SDL_AudioSpec& spec, Uint8* buffer, Uint32 length, ClipSamples& out,
                    std::string& error) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels,
                        spec.freq) < 0) {
    error = std::string("unsupported sample format: ") + SDL_GetError();
    return false;
  }
  const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
  const size_t whole = frameBytes ? length - length % frameBytes : 0;
  if (whole == 0) return true;  // no samples: said by the caller
  std::vector<Uint8> work(whole * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
  std::memcpy(work.data(), buffer, whole);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(whole);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = std::string("cannot convert the samples: ") + SDL_GetError();
    return false;
  }
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : whole;
  out.interleaved.resize(bytes / sizeof(float));
  if (!out.interleaved.empty())
    std::memcpy(out.interleaved.data(), work.data(), out.interleaved.size() * sizeof(float));
  return true;
}

}  // namespace

std::shared_ptr<ClipSamples> DecodeWav(std::string_view bytes, std::string& error) {
  RefuseTruncatedFiles();
  if (!ChunksFitTheFile(bytes, error)) return nullptr;
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length)) {
    error = std::string("not a readable WAV file: ") + SDL_GetError();
    return nullptr;
  }
  auto clip = std::make_shared<ClipSamples>();
  clip->channels = spec.channels;
  clip->frequency = spec.freq;
  const bool converted =
      spec.channels > 0 && spec.freq > 0 && ConvertToFloat(spec, buffer, length, *clip, error);
  SDL_FreeWAV(buffer);
  if (!converted) {
    if (error.empty()) error = "the WAV file names no channels or no sample rate";
    return nullptr;
  }
  if (clip->frames() == 0) {
    error = "the WAV file holds no samples";
    return nullptr;
  }
  return clip;
}

}  // namespace engine::detail
