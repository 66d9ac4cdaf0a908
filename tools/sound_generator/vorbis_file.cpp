/*
 * Encodes float samples to Vorbis and wraps them in an Ogg stream on disk. Samples enter the
 * encoder in chunks, come out as blocks, become packets and are then gathered into pages that are
 * written to the file. The three header packets must go before any audio, and the end must be
 * signalled so that the last blocks come out.
 */
#include "tools/sound_generator/vorbis_file.h"

#include <vorbis/vorbisenc.h>

#include <fstream>

namespace soundgen {
namespace {

// The encoder's state, torn down in reverse order however encoding ends.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Set only once every state is initialised; until then the destructor may clear nothing but
  // info.
  bool ready = false;

  Encoder(int channels, int rate) {
    vorbis_info_init(&info);
    // A channel count or rate the encoder rejects ends here, with ready still false.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) return;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "nightlight_soundgen");
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_init(&stream, 20240101);  // fixed serial: the same file on every build
    ready = true;
  }
  ~Encoder() {
    if (ready) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
      vorbis_comment_clear(&comment);
    }
    vorbis_info_clear(&info);
  }
};

// With flush set, a partly filled page is forced out; otherwise packets wait until libogg has
// enough for a page, which keeps page overhead low.
void WritePages(ogg_stream_state& stream, std::ofstream& out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
  }
}

void DrainBlocks(Encoder& e, std::ofstream& out) {
  ogg_packet packet;
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    // The null packet leaves output to the bitrate calls below, which hand over the finished
    // packets.
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
      ogg_stream_packetin(&e.stream, &packet);
      WritePages(e.stream, out, false);
    }
  }
}

}  // namespace

bool WriteOggVorbis(const std::string& path, const std::vector<float>& interleaved, int channels,
                    int rate) {
  Encoder e(channels, rate);
  std::ofstream out(path, std::ios::binary);
  if (!e.ready || !out) return false;

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  WritePages(e.stream, out, true);  // the audio starts on a page of its own

  constexpr long kChunk = 1024;
  const long frames = static_cast<long>(interleaved.size()) / channels;
  // For 33075 frames this makes 33 rounds, the last with 307 frames.
  for (long at = 0; at < frames; at += kChunk) {
    const long n = std::min(kChunk, frames - at);
    float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    // Vorbis wants one array per channel, so the samples are split up here: in stereo, frame 3 is
    // read from indices 6 and 7.
    for (long i = 0; i < n; ++i) {
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = interleaved[static_cast<size_t>((at + i) * channels + c)];
    }
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    DrainBlocks(e, out);
  }
  // Writing zero frames marks the end, so the drain below also gets the remaining blocks and the
  // last packet carries the end-of-stream flag.
  vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
  DrainBlocks(e, out);
  WritePages(e.stream, out, true);
  return static_cast<bool>(out);
}

}  // namespace soundgen
