// Clips from files: what they report, and what happens to files that are not sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/clip_samples.h"
#include "engine/testing/world.h"
#include "platform/audio.h"
#include "tests/engine/audio/audio_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Loads audio clips through Resources inside a testing::World and checks what they report, what
// their samples hold and which error lines the world's log collects. Tests that need files of
// their own first create a probe world for its temporary folder, fill that folder, and only then
// start a second world whose assetsDir points at it. Format, rate and length are checked on the
// clip, while the samples come from data() as a shared object that the caller must hold while
// reading. The WAV header cases skip Resources and hand bytes straight to detail::DecodeWav, which
// returns null and fills an error string on refusal.
TEST(AudioClipTest, GeneratedFilesLoadWithNameLengthRateAndChannels) {
  testing::World world;
  struct Case {
    const char* path;
    const char* name;
    float length;
    int frequency;
    int channels;
  };
  const Case cases[] = {
      {"Sounds/Generated/tone_440", "tone_440", 1.0f, 48000, 1},
      {"Sounds/Generated/tone_880_stereo", "tone_880_stereo", 0.5f, 44100, 2},
      {"Sounds/Generated/click", "click", 0.03f, 22050, 1},
      {"Sounds/Generated/tone_660", "tone_660", 0.75f, 44100, 1},  // OGG Vorbis
  };
  for (const Case& c : cases) {
    auto* clip = Resources::Load<AudioClip>(c.path);
    ASSERT_NE(clip, nullptr) << c.path << "\n" << world.log.Dump();
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_NEAR(clip->length(), c.length, 1e-4) << c.path;
    EXPECT_EQ(clip->frequency(), c.frequency) << c.path;
    EXPECT_EQ(clip->channels(), c.channels) << c.path;
    EXPECT_EQ(clip->samples(), static_cast<int>(std::lround(c.length * c.frequency))) << c.path;
  }
  EXPECT_EQ(Resources::LoadAll<AudioClip>("Sounds/Generated").size(), 5u);
}

TEST(AudioClipTest, DecodedSamplesKeepTheLevelOfTheFile) {
  testing::World world;
  const auto* wav = Resources::Load<AudioClip>("Sounds/Generated/tone_440");
  const auto* ogg = Resources::Load<AudioClip>("Sounds/Generated/tone_660");
  ASSERT_TRUE(wav && ogg);
  for (const AudioClip* clip : {wav, ogg}) {
    float peak = 0.0f;
    // The pointer needs a name of its own: in a range-for over clip->data()->interleaved the
    // temporary owner could die before the first pass, leaving the loop to read freed samples.
    const auto samples = clip->data();
    for (float s : samples->interleaved) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f, 0.03f) << clip->name();  // lossy OGG is a little off
  }
}

// Broken files sit in a temporary assets folder; each is logged with its path and gives null.
TEST(AudioClipTest, BrokenFilesAreLoggedWithTheirPathAndSkipped) {
  // This world only lends its temporary folder; the one under test starts further down, once the
  // files are in place.
  testing::World probe;
  const std::string assets = probe.MakeTemporaryFolder();
  fs::create_directories(assets + "/Resources/Sounds");
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(assets + "/Resources/Sounds/" + name, std::ios::binary) << bytes;
  };
  std::ifstream good(Resources::generatedFolder() + "/Sounds/Generated/tone_440.wav",
                     std::ios::binary);
  const std::string wav((std::istreambuf_iterator<char>(good)), std::istreambuf_iterator<char>());
  std::ifstream goodOgg(Resources::generatedFolder() + "/Sounds/Generated/tone_660.ogg",
                        std::ios::binary);
  const std::string ogg((std::istreambuf_iterator<char>(goodOgg)),
                        std::istreambuf_iterator<char>());
  // Had a source file failed to open, its string would be empty and the cut files made from it
  // would be empty too, so the checks below would pass without testing truncation.
  ASSERT_GT(wav.size(), 1000u);
  ASSERT_GT(ogg.size(), 1000u);
  write("empty.wav", "");
  write("text.wav", "this is not a sound at all");
  write("cut.wav", wav.substr(0, wav.size() / 2));
  write("cut.ogg", ogg.substr(0, ogg.size() / 2));
  write("short.ogg", ogg.substr(0, ogg.size() - 10));  // only the last page is cut
  // Forty bytes end inside the first page: an Ogg page header takes 27 bytes plus its segment
  // table, and the 30-byte Vorbis identification packet that follows does not fit in the rest.
  write("header.ogg", ogg.substr(0, 40));
  // The explicit length of 20 keeps the zero bytes of the size field; built from the literal
  // alone, the string would stop at the first of them.
  write("riff.wav", std::string("RIFF\x10\x00\x00\x00WAVEjunkjunk", 20));

  testing::WorldOptions options;
  options.assetsDir = assets;
  testing::World world(options);
  // "short" has to stay last. The log is cleared before each name and not after the loop, and a
  // later check still looks for the line about short.ogg.
  for (const char* name : {"empty", "text", "cut", "riff", "header", "short"}) {
    world.log.Clear();
    EXPECT_EQ(Resources::Load<AudioClip>(std::string("Sounds/") + name), nullptr) << name;
    // The expected text stops before the extension, so one pattern serves both the WAV and the OGG
    // files.
    EXPECT_TRUE(world.log.Contains(LogType::Error,
                                   "AudioClip: skipped " + assets + "/Resources/Sounds/" + name))
        << name << "\n"
        << world.log.Dump();
  }
  // The cut OGG sits behind the cut WAV of the same name; ask for it alone.
  fs::remove(assets + "/Resources/Sounds/cut.wav");
  Resources::UnloadAll();
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/cut"), nullptr);
  EXPECT_TRUE(world.log.Contains("Sounds/cut.ogg")) << world.log.Dump();
  EXPECT_TRUE(world.log.Contains("Sounds/short.ogg: the OGG file is truncated"))
      << world.log.Dump();
  // A missing clip is no error at load time; a scene that names it says so (see the field reader).
  EXPECT_EQ(Resources::Load<AudioClip>("Sounds/none"), nullptr);
  EXPECT_FALSE(Resources::Exists<AudioClip>("Sounds/none"));
}

// A 16-bit mono PCM header whose data chunk claims `dataBytes`, followed by `samples`.
std::string PcmWav(uint32_t dataBytes, const std::string& samples) {
  // RIFF sizes are little-endian, so the lowest byte goes first whatever the byte order of the
  // machine: 36 becomes 24 00 00 00 in hex.
  auto le32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  const std::string format("\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00", 16);
  // Only the data chunk can lie. The RIFF size is counted from the real samples: 4 bytes for
  // "WAVE", 24 for the fmt chunk and 8 for the data chunk's header make 36.
  return "RIFF" + le32(36 + static_cast<uint32_t>(samples.size())) + "WAVEfmt " + le32(16) +
         format + "data" + le32(dataBytes) + samples;
}

TEST(AudioClipTest, HeadersThatClaimMoreThanTheFileHoldsAreRefusedUpFront) {
  // The first claim is about 2.65 GB, which is also more than a signed 32-bit integer can hold. In
  // the second, 4 bytes claim two 16-bit samples while 2 bytes hold one. The last claims exactly
  // what is there and shows that the check does not refuse a full file.
  const struct {
    const char* name;
    std::string bytes;
    const char* error;  // null: decodes
  } cases[] = {
      {"gigabytes claimed by 44 bytes", PcmWav(0x9e000000u, ""), "cut off"},
      {"one sample more claimed", PcmWav(4, std::string(2, '\x10')), "cut off"},
      {"no samples at all", PcmWav(0, ""), "holds no samples"},
      {"two samples", PcmWav(4, std::string(4, '\x10')), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto clip = detail::DecodeWav(c.bytes, error);
    if (!c.error) {
      ASSERT_NE(clip, nullptr) << error;
      EXPECT_EQ(clip->frames(), 2u);
      continue;
    }
    EXPECT_EQ(clip, nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(AudioClipTest, TheAssetsFolderComesBeforeTheGeneratedAssets) {
  testing::World probe;
  const std::string assets = probe.MakeTemporaryFolder();
  fs::create_directories(assets + "/Resources/Sounds/Generated");
  // The click is stored under the tone's name because their rates differ, 22050 against 48000, so
  // the frequency alone tells which of the two files was loaded.
  fs::copy_file(Resources::generatedFolder() + "/Sounds/Generated/click.wav",
                assets + "/Resources/Sounds/Generated/tone_440.wav");
  testing::WorldOptions options;
  options.assetsDir = assets;
  testing::World world(options);
  auto* clip = Resources::Load<AudioClip>("Sounds/Generated/tone_440");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->frequency(), 22050) << "the click's file, from the assets folder";
  EXPECT_NE(Resources::Load<AudioClip>("Sounds/Generated/noise"), nullptr)
      << "the rest still comes from the build";
  EXPECT_EQ(Resources::LoadAll<AudioClip>("Sounds/Generated").size(), 5u) << "one path, one clip";
}

// A WAV clip reads its samples when played and lets them go when nobody holds them; a file that
// stops decoding after the load plays as silence of the clip's length, said once.
TEST(AudioClipTest, WavSamplesAreReadWhenPlayedAndGoneWhenNobodyHoldsThem) {
  testing::World probe;
  const std::string assets = probe.MakeTemporaryFolder();
  fs::create_directories(assets + "/Resources/Sounds");
  const std::string file = assets + "/Resources/Sounds/tone.wav";
  fs::copy_file(Resources::generatedFolder() + "/Sounds/Generated/tone_440.wav", file);
  testing::WorldOptions options;
  options.assetsDir = assets;
  testing::World world(options);
  auto* clip = Resources::Load<AudioClip>("Sounds/tone");
  ASSERT_NE(clip, nullptr);
  // The shared pointer returned by data() is a temporary that dies at the end of this statement,
  // so the weak pointer expires unless the clip itself keeps a reference.
  std::weak_ptr<const detail::ClipSamples> first = clip->data();
  EXPECT_TRUE(first.expired()) << "nobody held the samples";
  {
    const auto held = clip->data();
    EXPECT_EQ(held, clip->data()) << "one copy while held";
    EXPECT_EQ(held->frames(), 48000);
  }
  // The clip is already loaded and keeps the length it found then, so the damage can only show at
  // the next data() call.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "damaged";
  // Each pass drops its samples at the end, so the second data() cannot simply share the first
  // result, yet the log must still hold one line for the file.
  for (int play = 0; play < 2; ++play) {
    const auto silent = clip->data();
    ASSERT_EQ(silent->frames(), 48000) << "the clip keeps its length";
    for (float s : silent->interleaved) ASSERT_EQ(s, 0.0f);
  }
  EXPECT_EQ(world.log.Count("AudioClip: cannot decode " + file), 1) << world.log.Dump();
  EXPECT_NEAR(clip->length(), 1.0f, 1e-4);
}

}  // namespace
}  // namespace engine
