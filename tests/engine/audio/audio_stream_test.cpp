// Long OGG clips play from their compressed bytes: sample for sample as the clip decoded whole,
// at any position, across loop seams, backwards, on several voices, and through damage.
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_output.h"
#include "engine/testing/world.h"
#include "platform/audio.h"
#include "tests/engine/audio/audio_stream_support.h"
#include "tests/engine/audio/audio_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using audio_test::DecodedWhole;
using audio_test::MixFrames;
using audio_test::StartVoice;
using audio_test::Streamed;
using audio_test::WriteMelodyOgg;

// The first differing value of two mixes, or -1.
long FirstDifference(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return static_cast<long>(i);
  }
  return -1;
}

TEST(AudioStreamTest, AStreamedClipMixesExactlyAsTheClipDecodedWhole) {
  testing::World world;
  const std::string folder = world.MakeTemporaryFolder();
  // 3 s stereo at the mix's rate; 4 s mono at 44.1 kHz (resampled).
  const std::string stereo = WriteMelodyOgg(folder + "/stereo.ogg", 2, 48000, 3.0);
  const std::string mono = WriteMelodyOgg(folder + "/mono.ogg", 1, 44100, 4.0);
  const struct {
    const char* name;
    const std::string& bytes;
    double position;
    float pitch;
    bool loop;
    int frames;
    double second = -1.0;  // where a second voice of the same clip starts, if any
  } cases[] = {
      {"from the start through two loop seams", stereo, 0.0, 1.0f, true, 330000},
      {"from a position mid-clip", stereo, 77777.0, 1.0f, false, 30000},
      {"to the end without a loop", stereo, 140000.0, 1.0f, false, 8000},
      {"backwards over the start into the end", stereo, 3000.0, -1.0f, true, 12000},
      {"fast, across the seam", stereo, 5.0, 2.9f, true, 160000},
      {"slowly, across the seam", stereo, 143500.0, 0.37f, true, 4000},
      {"resampled, across the seam", mono, 170000.0, 1.0f, true, 20000},
      {"resampled backwards", mono, 100000.5, -1.3f, true, 20000},
      {"two voices of one clip", stereo, 1000.0, 1.0f, true, 50000, 120000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const detail::ClipData whole = DecodedWhole(c.bytes);
    const detail::ClipData streamed = Streamed(c.bytes);
    ASSERT_TRUE(whole && streamed);
    ASSERT_EQ(streamed->frames(), whole->frames()) << "the declared length is the decoded one";
    ASSERT_TRUE(streamed->interleaved.empty()) << "nothing decoded at load";
    detail::VoiceParams params;
    params.pitch = c.pitch;
    params.loop = c.loop;
    params.gain = 0.8f;
    detail::Mixer reference;
    detail::Mixer mixer;
    StartVoice(reference, whole, 1, c.position, params);
    StartVoice(mixer, streamed, 1, c.position, params);
    if (c.second >= 0.0) {
      StartVoice(reference, whole, 2, c.second, params);
      StartVoice(mixer, streamed, 2, c.second, params);
    }
    const std::vector<float> expected = MixFrames(reference, c.frames);
    const std::vector<float> got = MixFrames(mixer, c.frames);
    EXPECT_EQ(FirstDifference(expected, got), -1);
    EXPECT_EQ(mixer.voiceCount(), reference.voiceCount());
    float peak = 0.0f;
    for (float s : got) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f) << "the melody sounds";
  }
}

// Through the engine: a source's position, set while stopped or while playing, and a second
// source on the same clip.
TEST(AudioStreamTest, PositionsSetOnASourcePlayTheSamplesThere) {
  testing::World probe;
  const std::string assets = probe.MakeTemporaryFolder();
  fs::create_directories(assets + "/Resources/Sounds/Music");
  const std::string bytes =
      WriteMelodyOgg(assets + "/Resources/Sounds/Music/melody.ogg", 2, 48000, 3.0);
  const detail::ClipData whole = DecodedWhole(bytes);
  testing::WorldOptions options;
  options.assetsDir = assets;
  testing::World world(options);
  auto* clip = Resources::Load<AudioClip>("Sounds/Music/melody");
  ASSERT_NE(clip, nullptr) << world.log.Dump();
  EXPECT_EQ(clip->samples(), 144000);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->data()->interleaved, whole->interleaved) << "data() decodes the whole clip";

  const std::string path = world.MakeTemporaryFolder() + "/capture.wav";
  ASSERT_TRUE(detail::AudioOutput::StartCapture(path));
  AudioSource* first = audio_test::MakeSource(clip);
  first->SetLoop(true);
  first->SetTimeSamples(100000);
  first->Play();
  world.RunFrames(30);  // 24000 frames: 100000 .. 124000
  first->SetTimeSamples(140000);
  world.RunFrames(15);  // 12000 frames: over the seam to 8000
  first->Stop();
  AudioSource* second = audio_test::MakeSource(clip);
  first->SetVolume(0.5f);
  second->SetVolume(0.5f);
  first->SetTimeSamples(60000);
  first->Play();
  second->Play();
  world.RunFrames(10);  // 8000 frames of both
  detail::AudioOutput::StopCapture();
  EXPECT_EQ(world.log.Count("AudioClip"), 0) << world.log.Dump();

  std::ifstream in(path, std::ios::binary);
  std::string error;
  const auto capture = detail::DecodeAudio(
      std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), error);
  ASSERT_TRUE(capture) << error;
  ASSERT_EQ(capture->frames(), 44000);
  auto source = [&](int64_t frame, int channel) {
    return whole->interleaved[static_cast<size_t>((frame % 144000) * 2 + channel)];
  };
  for (int64_t k = 0; k < 44000; ++k) {
    for (int c = 0; c < 2; ++c) {
      float expected = 0.0f;
      if (k < 24000) {
        expected = source(100000 + k, c);
      } else if (k < 36000) {
        expected = source(140000 + k - 24000, c);
      } else {
        expected = 0.0f + source(60000 + k - 36000, c) * 0.5f;
        expected = expected + source(k - 36000, c) * 0.5f;
      }
      ASSERT_EQ(capture->interleaved[static_cast<size_t>(2 * k + c)], expected)
          << "frame " << k << " channel " << c;
    }
  }
}

// Bytes in the middle of a page overwritten: the file loads (its headers and its end are
// whole); playing it, the clip is silent from the damage to its end, plays as before up to it,
// and is reported once however often it plays.
TEST(AudioStreamTest, ADamagedStreamPlaysSilenceWhereItIsDamagedWithOneErrorLine) {
  testing::World probe;
  const std::string assets = probe.MakeTemporaryFolder();
  fs::create_directories(assets + "/Resources/Sounds/Music");
  const std::string file = assets + "/Resources/Sounds/Music/melody.ogg";
  std::string bytes = WriteMelodyOgg(file, 2, 48000, 3.0);
  const detail::ClipData clean = DecodedWhole(bytes);
  const size_t page = bytes.find("OggS", bytes.size() / 2);
  ASSERT_NE(page, std::string::npos);
  const size_t body = page + 27 + static_cast<unsigned char>(bytes[page + 26]);
  for (size_t i = body + 8; i < body + 72; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  testing::WorldOptions options;
  options.assetsDir = assets;
  testing::World world(options);
  auto* clip = Resources::Load<AudioClip>("Sounds/Music/melody");
  ASSERT_NE(clip, nullptr) << world.log.Dump();
  const std::string path = world.MakeTemporaryFolder() + "/capture.wav";
  ASSERT_TRUE(detail::AudioOutput::StartCapture(path));
  AudioSource* source = audio_test::MakeSource(clip);
  source->SetLoop(true);
  source->Play();
  world.RunFrames(300);  // 5 s: once through the damage, over the seam, past it again
  source->Stop();
  source->Play();
  world.RunFrames(180);  // and a new play through the damage again
  EXPECT_TRUE(source->isPlaying());
  detail::AudioOutput::StopCapture();
  EXPECT_EQ(
      world.log.Count("AudioClip: cannot decode " + file + ": the OGG Vorbis data is damaged"), 1)
      << world.log.Dump();

  std::ifstream in(path, std::ios::binary);
  std::string error;
  const auto capture = detail::DecodeAudio(
      std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), error);
  ASSERT_TRUE(capture) << error;
  ASSERT_EQ(capture->frames(), 384000);
  auto same = [&](int64_t from, int64_t to, int64_t offset) {
    for (int64_t k = from; k < to; ++k) {
      const size_t at = static_cast<size_t>(2 * k);
      const size_t there = static_cast<size_t>(2 * ((k - offset) % 144000));
      if (capture->interleaved[at] != clean->interleaved[there]) return k;
    }
    return int64_t{-1};
  };
  auto silent = [&](int64_t from, int64_t to) {
    for (int64_t k = from; k < to; ++k) {
      if (capture->interleaved[static_cast<size_t>(2 * k)] != 0.0f ||
          capture->interleaved[static_cast<size_t>(2 * k + 1)] != 0.0f)
        return k;
    }
    return int64_t{-1};
  };
  // The clip is sound up to the damage and silence from there to its end, in every pass.
  const int64_t damage = same(0, 144000, 0);
  EXPECT_GT(damage, 24000) << "the first part of the file is whole";
  EXPECT_LT(damage, 96000);
  EXPECT_EQ(silent(damage, 144000), -1);
  EXPECT_EQ(same(144000, 144000 + damage, 0), -1) << "after the seam";
  EXPECT_EQ(silent(144000 + damage, 240000), -1);
  EXPECT_EQ(same(240000, 240000 + damage, 240000), -1) << "a new play";
  EXPECT_EQ(silent(240000 + damage, 384000), -1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Where the page at `at` ends.
size_t PageEnd(const std::string& bytes, size_t at) {
  const auto* page = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  size_t end = at + 27 + page[26];
  for (int i = 0; i < page[26]; ++i) end += page[27 + i];
  return end;
}

// The same stream under another serial number, every page's checksum made again.
std::string Reserialised(std::string bytes, uint32_t serial) {
  for (size_t at = 0; at < bytes.size(); at = PageEnd(bytes, at)) {
    EXPECT_EQ(bytes.compare(at, 4, "OggS"), 0);
    auto* page = reinterpret_cast<unsigned char*>(bytes.data() + at);
    for (int i = 0; i < 4; ++i) page[14 + i] = static_cast<unsigned char>(serial >> (8 * i));
    const long header = 27 + page[26];
    ogg_page og{page, header, page + header, static_cast<long>(PageEnd(bytes, at) - at) - header};
    ogg_page_checksum_set(&og);
  }
  return bytes;
}

// Files of more than one logical stream are refused before the decoder opens them: libvorbisfile
// leaks when the headers of a later stream in a file do not read. Bytes that only look like the
// start of a page of another stream do not count.
TEST(AudioStreamTest, OnlyFilesOfOneLogicalStreamAreOpened) {
  testing::World world;
  const std::string folder = world.MakeTemporaryFolder();
  const std::string first = WriteMelodyOgg(folder + "/first.ogg", 2, 48000, 0.5);
  const std::string second =
      Reserialised(WriteMelodyOgg(folder + "/second.ogg", 1, 44100, 0.5), 77);
  std::string falsePage = second.substr(0, 27);  // a page header whose checksum is wrong
  falsePage[26] = 0;
  const char* kSeveral =
      "the OGG file holds more than one logical stream (chained and multiplexed files are not "
      "played)";
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;  // null: it decodes as `first` does
  };
  const Case cases[] = {
      {"chained", first + second, kSeveral},
      {"chained, the second stream cut after its first page",
       first + second.substr(0, PageEnd(second, 0)), kSeveral},
      {"a page of another stream among damaged bytes",
       first.substr(0, first.size() - 4) + second.substr(0, PageEnd(second, 0)) +
           first.substr(first.size() - 4),
       kSeveral},
      {"behind a false page header", falsePage + first, nullptr},
  };
  const detail::ClipData clean = DecodedWhole(first);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const detail::ClipData clip = detail::DecodeAudio(c.bytes, error);
    if (c.error) {
      EXPECT_EQ(clip, nullptr);
      EXPECT_EQ(error, c.error);
    } else {
      ASSERT_NE(clip, nullptr) << error;
      EXPECT_EQ(clip->interleaved, clean->interleaved);
    }
  }
}

}  // namespace
}  // namespace engine
