#include "engine/audio/ogg_stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine::detail {
namespace {

constexpr int kMaxChannels = 8;

// The file's bytes as the decoder's input.
struct MemoryStream {
  std::string_view bytes;
  size_t at = 0;

  static size_t Read(void* out, size_t size, size_t count, void* self) {
    auto* s = static_cast<MemoryStream*>(self);
    if (size == 0) return 0;
    const size_t items = std::min(count, (s->bytes.size() - s->at) / size);
    std::memcpy(out, s->bytes.data() + s->at, items * size);
    s->at += items * size;
    return items;
  }
  static int Seek(void* self, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(self);
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(s->at)
                                                  : static_cast<ogg_int64_t>(s->bytes.size());
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > static_cast<ogg_int64_t>(s->bytes.size())) return -1;
    s->at = static_cast<size_t>(to);
    return 0;
  }
  static long Tell(void* self) { return static_cast<long>(static_cast<MemoryStream*>(self)->at); }
};

}  // namespace

struct OggStream::State {
  MemoryStream memory;
  OggVorbis_File file{};
  bool open = false;
  ~State() {
    if (open) ov_clear(&file);
  }
};

OggStream::OggStream(std::unique_ptr<State> state) : state_(std::move(state)) {}
OggStream::~OggStream() = default;

std::unique_ptr<OggStream> OggStream::Open(std::string_view bytes, std::string& error) {
  auto state = std::make_unique<State>();
  state->memory.bytes = bytes;
  const ov_callbacks callbacks{&MemoryStream::Read, &MemoryStream::Seek, nullptr,
                               &MemoryStream::Tell};
  // ov_open_callbacks clears what it made when it fails.
  const int code = ov_open_callbacks(&state->memory, &state->file, nullptr, 0, callbacks);
  if (code < 0) {
    error = "not a readable OGG Vorbis file (decoder error " + std::to_string(code) + ")";
    return nullptr;
  }
  state->open = true;
  const vorbis_info* info = ov_info(&state->file, -1);
  if (!info || info->channels < 1 || info->channels > kMaxChannels || info->rate < 1) {
    error = "unsupported OGG Vorbis stream";
    return nullptr;
  }
  std::unique_ptr<OggStream> stream(new OggStream(std::move(state)));
  stream->channels_ = info->channels;
  stream->frequency_ = static_cast<int>(info->rate);
  return stream;
}

int64_t OggStream::declaredFrames() const {
  const ogg_int64_t total = ov_pcm_total(&state_->file, -1);
  return total > 0 ? static_cast<int64_t>(total) : -1;
}

long OggStream::Next(float**& pcm, int maxFrames, const char*& error) {
  int section = 0;
  const long frames = ov_read_float(&state_->file, &pcm, maxFrames, &section);
  if (frames == 0) return 0;
  const vorbis_info* now = ov_info(&state_->file, section);
  if (frames < 0 || !now || now->channels != channels_) {
    error =
        frames < 0 ? "the OGG Vorbis data is damaged" : "the OGG file changes its channel count";
    return -1;
  }
  return frames;
}

bool OggStream::Seek(int64_t frame) {
  return ov_pcm_seek(&state_->file, static_cast<ogg_int64_t>(frame)) == 0;
}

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

}  // namespace engine::detail
