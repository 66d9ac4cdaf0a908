// One reading position in an OGG Vorbis file held in memory: libvorbisfile's decoder over the
// bytes, with sample-exact seeking. Whole-file decoding and the streamed voices both read
// through it, so both see the same samples.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine::detail {

class OggStream {
 public:
  // Null, with `error` saying why, when the bytes do not open as a Vorbis stream of 1 to 8
  // channels. The bytes must outlive the stream.
  static std::unique_ptr<OggStream> Open(std::string_view bytes, std::string& error);
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // The length the stream declares (from its last page), or -1 when it declares none.
  int64_t declaredFrames() const;

  // Up to `maxFrames` frames from the decoder's buffers, one array per channel (`pcm[c][i]`,
  // valid until the next call), and how many: 0 at the end, -1 when the data is damaged or
  // changes its channel count (`error` says which; a fixed text, so the mixing thread may read
  // on without allocating). Samples may be NaN or infinite.
  long Next(float**& pcm, int maxFrames, const char*& error);
  // The next Next() starts at sample frame `frame`; false when the stream cannot get there.
  bool Seek(int64_t frame);

 private:
  struct State;
  explicit OggStream(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
  int channels_ = 0;
  int frequency_ = 0;
};

// True when the bytes end with a complete page that closes the stream: a cut file would decode
// up to the cut without complaint.
bool EndsWithCompleteLastPage(std::string_view bytes);

}  // namespace engine::detail
