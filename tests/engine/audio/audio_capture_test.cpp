// What the mixer produces, read back from the capture file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/audio_output.h"
#include "engine/testing/world.h"
#include "platform/audio.h"
#include "tests/engine/audio/audio_test_support.h"

namespace engine {
namespace {

using audio_test::Constant;
using audio_test::MakeSource;
using audio_test::Tone440;

std::shared_ptr<detail::ClipSamples> ReadCapture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto samples = detail::DecodeAudio(bytes, error);
  EXPECT_TRUE(samples) << error;
  return samples;
}

// Root mean square of one channel over [from, to) frames.
double Rms(const detail::ClipSamples& s, int channel, int64_t from, int64_t to) {
  double sum = 0.0;
  for (int64_t i = from; i < to; ++i) {
    const double v = s.interleaved[static_cast<size_t>(i * s.channels + channel)];
    sum += v * v;
  }
  return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(AudioCaptureTest, TheCaptureHoldsTheToneThatWasPlayed) {
  testing::World world;
  const std::string path = world.MakeTemporaryFolder() + "/capture.wav";
  ASSERT_TRUE(detail::AudioOutput::StartCapture(path));
  AudioSource* source = MakeSource(Tone440());
  source->SetVolume(0.5f);
  source->Play();
  world.RunFrames(90);  // 1.5 s: the 1 s tone, then silence
  detail::AudioOutput::StopCapture();

  auto capture = ReadCapture(path);
  ASSERT_TRUE(capture);
  EXPECT_EQ(capture->channels, 2);
  EXPECT_EQ(capture->frequency, 48000);
  EXPECT_EQ(capture->frames(), 72000) << "1.5 s at 48 kHz, not a sample lost to rounding";
  // Amplitude 0.5 × volume 0.5: a sine's RMS is its amplitude over √2.
  const double expected = 0.25 / std::sqrt(2.0);
  EXPECT_NEAR(Rms(*capture, 0, 4800, 43200), expected, 0.002);
  EXPECT_NEAR(Rms(*capture, 1, 4800, 43200), expected, 0.002) << "mono plays on both sides";
  EXPECT_LT(Rms(*capture, 0, 48010, 72000), 1e-6) << "silent after the clip's end";
  int crossings = 0;  // 440 Hz: 880 upward and downward crossings a second
  for (int64_t i = 4801; i < 43200; ++i) {
    crossings += (capture->interleaved[static_cast<size_t>(2 * i)] >= 0) !=
                 (capture->interleaved[static_cast<size_t>(2 * i - 2)] >= 0);
  }
  EXPECT_NEAR(crossings, 880 * 0.8, 2);
}

TEST(AudioCaptureTest, RatePitchPauseAndVolumesShapeTheMix) {
  testing::World world;
  const std::string path = world.MakeTemporaryFolder() + "/capture.wav";
  ASSERT_TRUE(detail::AudioOutput::StartCapture(path));
  auto low = Constant(0.2f, 0.5, 24000);   // half the mixer's rate: plays 0.5 s
  auto fast = Constant(0.1f, 0.5, 48000);  // pitch 2: plays 0.25 s
  AudioSource* a = MakeSource(low.get());
  AudioSource* b = MakeSource(fast.get());
  b->SetPitch(2.0f);
  a->Play();
  b->Play();
  world.RunFrames(15);  // 0 .. 0.25 s: both
  a->Pause();
  world.RunFrames(15);  // 0.25 .. 0.5 s: a held, b over
  a->UnPause();
  AudioListener::SetVolume(0.5f);
  world.RunFrames(15);  // 0.5 .. 0.75 s: a at half the master volume
  a->SetMute(true);
  world.RunFrames(15);  // 0.75 .. 1 s: muted
  detail::AudioOutput::StopCapture();

  auto capture = ReadCapture(path);
  ASSERT_TRUE(capture);
  struct Span {
    int64_t from, to;
    double level;
  };
  const Span spans[] = {
      {100, 11900, 0.3}, {12100, 23900, 0.0}, {24100, 35900, 0.1}, {36100, 47900, 0.0}};
  for (const Span& s : spans) EXPECT_NEAR(Rms(*capture, 0, s.from, s.to), s.level, 1e-4) << s.from;
}

// A source that ignores the listener's volume (an ad's sound, which has its own mute) is heard
// at its own volume while the game's sound is off; everything else is not.
TEST(AudioCaptureTest, ASourceThatIgnoresTheListenerVolumeIsHeardWhileTheGameIsSilent) {
  testing::World world;
  const std::string path = world.MakeTemporaryFolder() + "/capture.wav";
  ASSERT_TRUE(detail::AudioOutput::StartCapture(path));
  auto game = Constant(0.2f, 1.0, 48000);
  auto outside = Constant(0.1f, 1.0, 48000);
  AudioSource* a = MakeSource(game.get());
  AudioSource* b = MakeSource(outside.get());
  b->SetIgnoreListenerVolume(true);
  a->Play();
  b->Play();
  world.RunFrames(15);  // 0 .. 0.25 s: both at full volume
  AudioListener::SetVolume(0.0f);
  world.RunFrames(15);  // 0.25 .. 0.5 s: only the outside source
  b->SetMute(true);
  world.RunFrames(15);  // 0.5 .. 0.75 s: nothing
  detail::AudioOutput::StopCapture();

  auto capture = ReadCapture(path);
  ASSERT_TRUE(capture);
  EXPECT_NEAR(Rms(*capture, 0, 100, 11900), 0.3, 1e-4);
  EXPECT_NEAR(Rms(*capture, 0, 12100, 23900), 0.1, 1e-4);
  EXPECT_LT(Rms(*capture, 0, 24100, 35900), 1e-6);
}

// The mix's peak limiter: a loud moment never passes the ceiling, quiet sound passes untouched,
// and the gain comes back after the loud moment.
TEST(AudioCaptureTest, ThePeakLimiterHoldsTheMixUnderItsCeiling) {
  testing::World world;
  const std::string path = world.MakeTemporaryFolder() + "/capture.wav";
  AudioListener::SetPeakCeiling(0.5f);
  ASSERT_TRUE(detail::AudioOutput::StartCapture(path));
  auto quiet = Constant(0.3f, 2.0, 48000);
  auto loud = Constant(0.5f, 0.25, 48000);
  AudioSource* a = MakeSource(quiet.get());
  AudioSource* b = MakeSource(loud.get());
  a->Play();
  world.RunFrames(15);  // 0 .. 0.25 s: 0.3 alone
  b->Play();
  world.RunFrames(15);  // 0.25 .. 0.5 s: 0.8 together, held at 0.5
  world.RunFrames(30);  // 0.5 .. 1 s: 0.3 alone again, the gain back within a few 80 ms
  detail::AudioOutput::StopCapture();

  auto capture = ReadCapture(path);
  ASSERT_TRUE(capture);
  float peak = 0;
  for (float v : capture->interleaved) peak = std::max(peak, std::abs(v));
  EXPECT_LE(peak, 0.5f);
  EXPECT_NEAR(Rms(*capture, 0, 100, 11900), 0.3, 1e-4) << "quiet sound untouched";
  EXPECT_NEAR(Rms(*capture, 0, 13000, 23900), 0.5, 1e-3) << "the loud moment at the ceiling";
  EXPECT_NEAR(Rms(*capture, 0, 40000, 47900), 0.3, 2e-3) << "the gain came back";
}

// Headless, a mix nobody hears is not made: the voices only move on. A capture started later
// holds exactly the samples a capture running all along holds from that moment.
TEST(AudioCaptureTest, ACaptureStartedLaterHoldsWhatTheWholeMixHoldsFromThen) {
  std::shared_ptr<detail::ClipSamples> whole, later;
  for (const bool fromTheStart : {true, false}) {
    testing::World world;
    const std::string path = world.MakeTemporaryFolder() + "/capture.wav";
    if (fromTheStart) {
      ASSERT_TRUE(detail::AudioOutput::StartCapture(path));
    }
    AudioSource* source = MakeSource(Tone440());
    source->SetPitch(0.93f);  // positions that are not whole frames
    source->SetLoop(true);
    source->Play();
    world.RunFrames(37);
    if (!fromTheStart) {
      ASSERT_TRUE(detail::AudioOutput::StartCapture(path));
    }
    world.RunFrames(40);
    detail::AudioOutput::StopCapture();
    (fromTheStart ? whole : later) = ReadCapture(path);
  }
  ASSERT_TRUE(whole && later);
  ASSERT_GT(later->frames(), 30000);
  const size_t offset = whole->interleaved.size() - later->interleaved.size();
  for (size_t i = 0; i < later->interleaved.size(); ++i)
    ASSERT_EQ(later->interleaved[i], whole->interleaved[offset + i]) << "value " << i;
}

TEST(AudioCaptureTest, StereoClipsKeepTheirSidesAndTheirLengthAcrossRates) {
  testing::World world;
  const std::string path = world.MakeTemporaryFolder() + "/capture.wav";
  ASSERT_TRUE(detail::AudioOutput::StartCapture(path));
  // 0.5 s at 44.1 kHz, left at amplitude 0.5, right at 0.25.
  MakeSource(Resources::Load<AudioClip>("Sounds/Generated/tone_880_stereo"))->Play();
  world.RunFrames(60);
  detail::AudioOutput::StopCapture();
  auto capture = ReadCapture(path);
  ASSERT_TRUE(capture);
  EXPECT_NEAR(Rms(*capture, 0, 2400, 21600), 0.5 / std::sqrt(2.0), 0.003);
  EXPECT_NEAR(Rms(*capture, 1, 2400, 21600), 0.25 / std::sqrt(2.0), 0.003);
  EXPECT_LT(Rms(*capture, 0, 24010, 48000), 1e-6) << "resampled to 48 kHz, it still ends at 0.5 s";
}

TEST(AudioCaptureTest, AFileThatCannotBeCreatedIsReported) {
  testing::World world;
  EXPECT_FALSE(detail::AudioOutput::StartCapture("/nonexistent-folder/capture.wav"));
  EXPECT_TRUE(world.log.Contains(LogType::Error,
                                 "Audio capture: cannot create /nonexistent-folder/capture.wav"));
  EXPECT_FALSE(detail::AudioOutput::capturing());
}

}  // namespace
}  // namespace engine
