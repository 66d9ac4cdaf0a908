// OGG Vorbis files through libvorbisfile, the reference decoder. (stb_vorbis was tried first:
// fuzzing found crafted headers that make it write outside its memory.)
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/audio/audio_decoder.h"

namespace engine::detail {
namespace {

constexpr int kMaxChannels = 8;

// A cut stream would decode up to the cut without complaint. A
// complete stream ends with a whole page that carries the end-of-stream flag.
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

// The file's bytes as the decoder's input stream.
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

struct FileCloser {
  void operator()(OggVorbis_File* f) const {
    ov_clear(f);
    delete f;
  }
};

}  // namespace

std::shared_ptr<ClipSamples> DecodeOgg(std::string_view bytes, std::string& error) {
  MemoryStream stream{bytes};
  const ov_callbacks callbacks{&MemoryStream::Read, &MemoryStream::Seek, nullptr,
                               &MemoryStream::Tell};
  auto* raw = new OggVorbis_File;
  const int code = ov_open_callbacks(&stream, raw, nullptr, 0, callbacks);
  if (code < 0) {
    delete raw;  // ov_open_callbacks clears what it made when it fails
    error = "not a readable OGG Vorbis file (decoder error " + std::to_string(code) + ")";
    return nullptr;
  }
  std::unique_ptr<OggVorbis_File, FileCloser> file(raw);
  const vorbis_info* info = ov_info(file.get(), -1);
  if (!info || info->channels < 1 || info->channels > kMaxChannels || info->rate < 1) {
    error = "unsupported OGG Vorbis stream";
    return nullptr;
  }
  if (!EndsWithCompleteLastPage(bytes)) {
    error = "the OGG file is truncated (its last page is missing or incomplete)";
    return nullptr;
  }
  auto clip = std::make_shared<ClipSamples>();
  clip->channels = info->channels;
  clip->frequency = static_cast<int>(info->rate);
  // The length the stream declares, so that the samples take no more room than they need; a
  // header that claims more than the file could hold is not believed.
  const ogg_int64_t declared = ov_pcm_total(file.get(), -1);
  const ogg_int64_t believable = static_cast<ogg_int64_t>(bytes.size()) * 64;
  if (declared > 0 && declared <= believable)
    clip->interleaved.reserve(static_cast<size_t>(declared) * static_cast<size_t>(clip->channels));
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long frames = ov_read_float(file.get(), &pcm, 4096, &section);
    if (frames == 0) break;
    const vorbis_info* now = ov_info(file.get(), section);
    if (frames < 0 || !now || now->channels != clip->channels) {
      error =
          frames < 0 ? "the OGG Vorbis data is damaged" : "the OGG file changes its channel count";
      return nullptr;
    }
    for (long i = 0; i < frames; ++i) {
      for (int c = 0; c < clip->channels; ++c) clip->interleaved.push_back(pcm[c][i]);
    }
  }
  if (clip->frames() == 0) {
    error = "the OGG file holds no samples";
    return nullptr;
  }
  clip->interleaved.shrink_to_fit();
  return clip;
}

}  // namespace engine::detail
