// WAV files through libsndfile, which knows PCM, float, ADPCM and the law codecs. (SDL's reader
// would map SDL and its X11 and sound-server libraries into every headless run that plays a
// sound.)
#include <sndfile.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/audio/audio_decoder.h"

namespace engine::detail {
namespace {

// A cut-off file is refused instead of played up to the cut: a clip that silently ends early
// would make every length and completion time wrong. The chunk sizes are checked against the
// file before the reader sees them, so a small file whose header claims gigabytes asks for none.
bool ChunksFitTheFile(std::string_view bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return true;  // the reader says what is wrong with it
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

// libsndfile reads the file from memory through these.
struct MemoryFile {
  std::string_view bytes;
  sf_count_t at = 0;
};

sf_count_t Length(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
  const sf_count_t base = whence == SEEK_CUR ? file->at : whence == SEEK_END ? size : 0;
  const sf_count_t to = base + offset;
  if (to < 0 || to > size) return -1;
  file->at = to;
  return to;
}

sf_count_t Read(void* into, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t left = static_cast<sf_count_t>(file->bytes.size()) - file->at;
  const sf_count_t n = count < left ? count : left;
  if (n <= 0) return 0;
  std::memcpy(into, file->bytes.data() + file->at, static_cast<size_t>(n));
  file->at += n;
  return n;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

// The file opened for reading after the checks on its header, or null with `error` set.
SNDFILE* OpenWav(MemoryFile& memory, SF_INFO& info, std::string& error) {
  const std::string_view bytes = memory.bytes;
  if (!ChunksFitTheFile(bytes, error)) return nullptr;
  if (!IsWav(bytes)) {
    error = "not a readable WAV file: no RIFF WAVE header";
    return nullptr;
  }
  static SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  info = SF_INFO{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
  if (!file) {
    error = std::string("not a readable WAV file: ") + sf_strerror(nullptr);
    return nullptr;
  }
  if (info.channels <= 0 || info.samplerate <= 0) {
    sf_close(file);
    error = "the WAV file names no channels or no sample rate";
    return nullptr;
  }
  if (info.frames <= 0) {
    sf_close(file);
    error = "the WAV file holds no samples";
    return nullptr;
  }
  return file;
}

}  // namespace

bool IsWav(std::string_view bytes) {
  return bytes.size() >= 12 && (bytes.substr(0, 4) == "RIFF" || bytes.substr(0, 4) == "RIFX") &&
         bytes.substr(8, 4) == "WAVE";
}

bool ReadWavShape(std::string_view bytes, ClipShape& shape, std::string& error) {
  MemoryFile memory{bytes};
  SF_INFO info;
  SNDFILE* file = OpenWav(memory, info, error);
  if (!file) return false;
  sf_close(file);
  shape = ClipShape{info.channels, info.samplerate, static_cast<int64_t>(info.frames)};
  return true;
}

std::shared_ptr<ClipSamples> DecodeWav(std::string_view bytes, std::string& error) {
  MemoryFile memory{bytes};
  SF_INFO info;
  SNDFILE* file = OpenWav(memory, info, error);
  if (!file) return nullptr;
  auto clip = std::make_shared<ClipSamples>();
  clip->channels = info.channels;
  clip->frequency = info.samplerate;
  clip->interleaved.resize(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  const sf_count_t read = sf_readf_float(file, clip->interleaved.data(), info.frames);
  sf_close(file);
  if (read != info.frames) {
    error = "the WAV file is cut off: " + std::to_string(read) + " of " +
            std::to_string(info.frames) + " sample frames could be read";
    return nullptr;
  }
  return clip;
}

}  // namespace engine::detail
