// OGG Vorbis files through libvorbisfile, the reference decoder. (stb_vorbis was tried first:
// fuzzing found crafted headers that make it write outside its memory.)
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/ogg_stream.h"

namespace engine::detail {
namespace {

// The checks every OGG file passes before anything is decoded.
std::unique_ptr<OggStream> OpenChecked(std::string_view bytes, std::string& error) {
  std::unique_ptr<OggStream> stream = OggStream::Open(bytes, error);
  if (!stream) return nullptr;
  if (!EndsWithCompleteLastPage(bytes)) {
    error = "the OGG file is truncated (its last page is missing or incomplete)";
    return nullptr;
  }
  return stream;
}

// The length the stream declares when the file could hold it; -1 otherwise (a header that
// claims more than 64 samples per byte of file is not believed).
int64_t BelievableLength(const OggStream& stream, std::string_view bytes) {
  const int64_t declared = stream.declaredFrames();
  return declared > 0 && declared <= static_cast<int64_t>(bytes.size()) * 64 ? declared : -1;
}

}  // namespace

std::shared_ptr<ClipSamples> DecodeOgg(std::string_view bytes, std::string& error) {
  std::unique_ptr<OggStream> stream = OpenChecked(bytes, error);
  if (!stream) return nullptr;
  auto clip = std::make_shared<ClipSamples>();
  clip->channels = stream->channels();
  clip->frequency = stream->frequency();
  // Reserved to the declared length, so that the samples take no more room than they need.
  const int64_t declared = BelievableLength(*stream, bytes);
  if (declared > 0)
    clip->interleaved.reserve(static_cast<size_t>(declared) * static_cast<size_t>(clip->channels));
  for (;;) {
    float** pcm = nullptr;
    const char* damage = nullptr;
    const long frames = stream->Next(pcm, 4096, damage);
    if (frames == 0) break;
    if (frames < 0) {
      error = damage;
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

std::shared_ptr<ClipSamples> StreamOgg(std::string& bytes, std::string file, std::string& error) {
  std::unique_ptr<OggStream> stream = OpenChecked(bytes, error);
  if (!stream) return nullptr;
  const int64_t length = BelievableLength(*stream, bytes);
  if (length < 0 ||
      length * stream->channels() * static_cast<int64_t>(sizeof(float)) < kStreamAboveDecodedBytes)
    return nullptr;  // short, or of unknown length: decoded whole
  float** pcm = nullptr;
  const char* damage = nullptr;
  const long got = stream->Next(pcm, 1, damage);
  if (got < 0) {
    error = damage;
    return nullptr;
  }
  if (got == 0) {
    error = "the OGG file holds no samples";
    return nullptr;
  }
  auto finite = [](float s) { return std::isfinite(s) ? s : 0.0f; };
  auto encoded = std::make_shared<EncodedClip>();
  encoded->first = {finite(pcm[0][0]), finite(pcm[stream->channels() > 1 ? 1 : 0][0])};
  encoded->channels = stream->channels();
  encoded->frequency = stream->frequency();
  stream.reset();  // it reads the bytes, which move now
  encoded->bytes = std::move(bytes);
  encoded->file = std::move(file);
  encoded->frames = length;
  auto clip = std::make_shared<ClipSamples>();
  clip->channels = encoded->channels;
  clip->frequency = encoded->frequency;
  clip->encoded = std::move(encoded);
  return clip;
}

}  // namespace engine::detail
