// The music generator: note names, the tune files' mistakes, and what a rendered loop sounds
// like at its seam and its peak.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tools/music_generator/render.h"
#include "tools/music_generator/tune.h"

namespace musicgen {
namespace {

constexpr int kRate = 22050;

TEST(MusicGeneratorTest, NoteNamesGiveEqualTemperament) {
  EXPECT_DOUBLE_EQ(NoteHz("A4"), 440.0);
  EXPECT_NEAR(NoteHz("C4"), 261.626, 1e-3);
  EXPECT_NEAR(NoteHz("F#3"), NoteHz("Gb3"), 1e-9);
  EXPECT_NEAR(NoteHz("Bb2"), 116.541, 1e-3);
  for (const char* wrong : {"H4", "A", "A#", "A9", "a4", "C#10"})
    EXPECT_EQ(NoteHz(wrong), 0) << wrong;
}

TEST(MusicGeneratorTest, MistakesInATuneNameTheLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"name t\ntempo 60\nC4 1", "t.tune:3: notes belong to a track"},
      {"name t\ntrack m musicbox 1\nC4", "t.tune:3: each note needs its length"},
      {"name t\ntrack m organ 1\nC4 1", "unknown voice organ"},
      {"name t\npeak -3\ntrack m piano 1\nC4 1", "t.tune:2: peaks stay at -6 dBFS or below"},
      {"name t\nloop yes\ntrack a piano 1\nC4 2\ntrack b pad 1\nC3 1",
       "track b is shorter than the loop"},
      {"name t\ntrack m piano 1\nC4 x", "not a number: x"},
      {"tempo 60\ntrack m piano 1\nC4 1", "the tune has no name"},
  };
  for (const auto& c : cases) {
    try {
      ParseTune(c.text, "t.tune");
      ADD_FAILURE() << "no error for: " << c.text;
    } catch (const TuneError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(MusicGeneratorTest, ALoopIsItsNotesLongAndContinuesSmoothlyOverItsSeam) {
  // The last note rings far past the end: its tail must come back at the start.
  const Tune tune = ParseTune(
      "name t\ntempo 120\nloop yes\npeak -7\ntrack m musicbox 1\nC5 1 E5 1 G5 1 C6 1\n"
      "track p pad 0.5\nC3 4\n",
      "t.tune");
  const auto samples = Render(tune, kRate);
  ASSERT_EQ(samples.size(), static_cast<size_t>(2 * kRate));  // 4 beats at 120 per minute
  EXPECT_NEAR(PeakDb(samples), -7.0, 1e-3);
  float largestStep = 0;
  for (size_t i = 1; i < samples.size(); ++i)
    largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
  const float seamStep = std::abs(samples.front() - samples.back());
  EXPECT_LE(seamStep, largestStep) << "the loop clicks where it wraps";
  EXPECT_GT(std::abs(samples[kRate / 100]), 1e-3f)
      << "the last note's tail is missing at the start";
}

TEST(MusicGeneratorTest, AShortTuneKeepsItsTailAndEndsInSilence) {
  const Tune tune =
      ParseTune("name b\ntempo 300\npeak -10\ntrack c musicbox 1\nC6 1 G6 2\n", "b.tune");
  const auto samples = Render(tune, kRate);
  EXPECT_GT(samples.size(), static_cast<size_t>(0.6 * kRate));  // three beats and the ring
  EXPECT_NEAR(PeakDb(samples), -10.0, 1e-3);
  EXPECT_NEAR(samples.front(), 0.0f, 1e-6f);  // soft attack: from silence
  EXPECT_NEAR(samples.back(), 0.0f, 1e-4f);
}

TEST(MusicGeneratorTest, TheClickIsShortQuietAndStartsFromSilence) {
  const auto click = SoftClick(kRate, -12);
  EXPECT_NEAR(PeakDb(click), -12.0, 1e-3);
  EXPECT_LT(click.size(), static_cast<size_t>(0.1 * kRate));
  EXPECT_NEAR(click.front(), 0.0f, 1e-6f);
}

// Root mean square of samples [from, to).
double Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(MusicGeneratorTest, AHeldNoiseLoopIsEvenOverItsSeamAndSoft) {
  // One noise note over the whole loop: its fade-out wraps over its own fade-in.
  const Tune tune =
      ParseTune("name n\ntempo 60\nloop yes\npeak -16\ntrack h noise 1\nD5 4\n", "n.tune");
  const auto samples = Render(tune, kRate);
  ASSERT_EQ(samples.size(), static_cast<size_t>(4 * kRate));
  EXPECT_NEAR(PeakDb(samples), -16.0, 1e-3);
  const size_t fade = static_cast<size_t>(0.3 * kRate);
  const double middle = Rms(samples, kRate, 3 * kRate);
  EXPECT_GT(Rms(samples, 0, fade), 0.93 * middle) << "the seam dips";
  EXPECT_LT(Rms(samples, 0, fade), 1.07 * middle) << "the seam swells";
  // Low-passed: the sample-to-sample steps are small beside the signal (white noise: about 1.4).
  std::vector<float> steps(samples.size() - 1);
  for (size_t i = 1; i < samples.size(); ++i) steps[i - 1] = samples[i] - samples[i - 1];
  EXPECT_LT(Rms(steps, 0, steps.size()), 0.3 * Rms(samples, 0, samples.size())) << "it hisses";
}

}  // namespace
}  // namespace musicgen
