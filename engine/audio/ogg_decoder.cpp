// OGG Vorbis files through stb_vorbis (its implementation comes with libstb).
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_decoder.h"

namespace engine::detail {
namespace {

constexpr int kMaxChannels = 8;

// stb_vorbis decodes a cut-off stream up to the cut without complaint. A complete stream ends
// with a whole page that carries the end-of-stream flag; anything else was truncated.
bool EndsWithCompleteLastPage(std::string_view bytes) {
  const size_t last = bytes.rfind("OggS");
  if (last == std::string_view::npos || bytes.size() - last < 27) return false;
  const auto* page = reinterpret_cast<const unsigned char*>(bytes.data() + last);
  const bool endOfStream = (page[5] & 0x04) != 0;
  const size_t segments = page[26];
  if (bytes.size() - last < 27 + segments) return false;
  size_t body = 0;
  for (size_t i = 0; i < segments; ++i) body += page[27 + i];
  return endOfStream && bytes.size() - last >= 27 + segments + body;
}

struct VorbisCloser {
  void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

using Vorbis = std::unique_ptr<stb_vorbis, VorbisCloser>;

// The decoder works inside `arena`, never on the heap: stb_vorbis leaks some of its own
// allocations when it gives up on a damaged header, and a game loads many files. A stream that
// needs more room than the arena gets a larger one.
Vorbis Open(std::string_view bytes, std::vector<char>& arena, int& code) {
  for (size_t size = size_t{512} << 10; size <= size_t{32} << 20; size *= 4) {
    arena.assign(size, 0);
    const stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    Vorbis vorbis(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<int>(bytes.size()), &code, &alloc));
    if (vorbis || code != VORBIS_outofmem) return vorbis;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<ClipSamples> DecodeOgg(std::string_view bytes, std::string& error) {
  int code = 0;
  std::vector<char> arena;
  Vorbis vorbis = Open(bytes, arena, code);
  if (!vorbis) {
    error = "not a readable OGG Vorbis file (decoder error " + std::to_string(code) + ")";
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  if (info.channels < 1 || info.channels > kMaxChannels || info.sample_rate < 1) {
    error = "unsupported OGG Vorbis stream (" + std::to_string(info.channels) + " channels, " +
            std::to_string(info.sample_rate) + " Hz)";
    return nullptr;
  }
  if (!EndsWithCompleteLastPage(bytes)) {
    error = "the OGG file is truncated (its last page is missing or incomplete)";
    return nullptr;
  }
  auto clip = std::make_shared<ClipSamples>();
  clip->channels = info.channels;
  clip->frequency = static_cast<int>(info.sample_rate);
  std::vector<float> chunk(4096 * static_cast<size_t>(info.channels));
  for (;;) {
    const int frames = stb_vorbis_get_samples_float_interleaved(vorbis.get(), info.channels, chunk.data(),
                                                                static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    clip->interleaved.insert(clip->interleaved.end(), chunk.begin(),
                             chunk.begin() + static_cast<std::ptrdiff_t>(frames) * info.channels);
  }
  if (clip->frames() == 0) {
    error = "the OGG file holds no samples";
    return nullptr;
  }
  return clip;
}

}  // namespace engine::detail
