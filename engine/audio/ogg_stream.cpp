#include "engine/audio/ogg_stream.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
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

constexpr size_t kPageHeaderBytes = 27;

uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The page that begins at `at`, when the bytes hold all of it and its checksum is right: what
// the decoder's page search would accept there. `checked` counts the bytes summed.
bool IsPage(std::string_view bytes, size_t at, size_t& checked) {
  const auto* page = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  const size_t room = bytes.size() - at;
  if (room < kPageHeaderBytes) return false;
  const size_t headerBytes = kPageHeaderBytes + page[26];
  if (room < headerBytes) return false;
  size_t bodyBytes = 0;
  for (size_t i = kPageHeaderBytes; i < headerBytes; ++i) bodyBytes += page[i];
  if (room - headerBytes < bodyBytes) return false;
  std::array<unsigned char, kPageHeaderBytes + 255> header{};
  std::memcpy(header.data(), page, headerBytes);
  ogg_page candidate{header.data(), static_cast<long>(headerBytes),
                     const_cast<unsigned char*>(page + headerBytes),  // only read
                     static_cast<long>(bodyBytes)};
  ogg_page_checksum_set(&candidate);
  checked += headerBytes + bodyBytes;
  return std::memcmp(header.data() + 22, page + 22, 4) == 0;
}

// Null when every page found anywhere in the bytes, also inside another page or after damage,
// belongs to one logical stream; else why not. libvorbisfile 1.3.7 opens a file of several
// streams (chained or interleaved) by searching it for the links' starts, and when a later
// link's headers do not read it leaves that link's list of serial numbers allocated (the error
// returns of _bisect_forward_serialno). Our sounds are single streams, so the others are refused
// before the decoder sees them. The search looks wherever the decoder's own search might (it
// seeks into the middle of pages) and gives up when crafted bytes would make the checksums cost
// more than a few passes over the file.
const char* LogicalStreamProblem(std::string_view bytes) {
  const size_t budget = bytes.size() * 4 + (size_t{1} << 16);
  size_t checked = 0;
  bool found = false;
  uint32_t serial = 0;
  for (size_t at = bytes.find("OggS"); at != std::string_view::npos;
       at = bytes.find("OggS", at + 1)) {
    if (bytes.size() - at < kPageHeaderBytes) break;
    const uint32_t pageSerial =
        Le32(reinterpret_cast<const unsigned char*>(bytes.data()) + at + 14);
    if (found && pageSerial == serial) continue;  // the stream's own pages need no check
    if (!IsPage(bytes, at, checked)) {
      if (checked > budget) return "the OGG file is too damaged to be searched for its pages";
      continue;
    }
    if (found) {
      return "the OGG file holds more than one logical stream (chained and multiplexed files "
             "are not played)";
    }
    found = true;
    serial = pageSerial;
  }
  return nullptr;
}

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
  if (const char* problem = LogicalStreamProblem(bytes)) {
    error = problem;
    return nullptr;
  }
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
