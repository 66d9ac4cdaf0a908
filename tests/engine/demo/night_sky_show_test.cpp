// The demo night sky, run headless as a person would run it by hand: the tone and the chime in
// the captured sound, the tweened sprites where their tweens take them (in the transforms and
// in the pictures) and the animator's twinkle on its star.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/clip_samples.h"
#include "engine/testing/world.h"
#include "platform/objects.h"
#include "platform/rendering.h"

namespace engine {
namespace {

using detail::Rgba8;

constexpr int kRate = 48000;  // the mixer's rate, and so the capture's

testing::WorldOptions NightSky() {
  testing::WorldOptions options;
  options.sceneName = "NightSky";
  options.assetsDir = std::string(NIGHTLIGHT_TEST_FIXTURES) + "/demo";
  return options;
}

Transform* Find(const char* name) {
  GameObject* go = GameObject::Find(name);
  EXPECT_NE(go, nullptr) << name;
  return go ? go->transform() : nullptr;
}

// The screen pixel of a world point: the camera shows 100 pixels per unit around the centre.
Rgba8 PixelAt(const detail::Picture& picture, Vector3 world, float dx = 0, float dy = 0) {
  return picture.At(static_cast<int>(640 + 100 * world.x + dx),
                    static_cast<int>(360 + 100 * world.y + dy));
}

bool IsMoonlight(Rgba8 p) { return p.r > 200 && p.g > 180; }

double Rms(const detail::ClipSamples& s, double fromSeconds, double toSeconds) {
  const auto from = static_cast<int64_t>(fromSeconds * kRate),
             to = static_cast<int64_t>(toSeconds * kRate);
  double sum = 0.0;
  for (int64_t i = from; i < to; ++i) {
    const double v = s.interleaved[static_cast<size_t>(i * s.channels)];
    sum += v * v;
  }
  return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(NightSkyShowTest, TheShowPlaysTheToneAndChimesWhenTheMoonIsUp) {
  testing::World world(NightSky());
  const std::string path = world.MakeTemporaryFolder() + "/tone.wav";
  ASSERT_TRUE(detail::AudioOutput::StartCapture(path));
  world.RunFor(3.0);
  detail::AudioOutput::StopCapture();
  EXPECT_FALSE(world.log.Contains(LogType::Warning, "")) << world.log.Dump();

  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  auto capture = detail::DecodeAudio(bytes, error);
  ASSERT_TRUE(capture) << error;
  EXPECT_EQ(capture->frequency, kRate);
  EXPECT_NEAR(capture->frames(), 3 * kRate, kRate / 60) << "three seconds of sound";
  // The 1 s tone (amplitude 0.5) at the source's volume 0.8; a sine's RMS is amplitude / √2.
  EXPECT_NEAR(Rms(*capture, 0.05, 0.95), 0.4 / std::sqrt(2.0), 0.003);
  int crossings = 0;
  for (int64_t i = kRate / 20 + 1; i < kRate * 19 / 20; ++i) {
    crossings += (capture->interleaved[static_cast<size_t>(2 * i)] >= 0) !=
                 (capture->interleaved[static_cast<size_t>(2 * i - 2)] >= 0);
  }
  EXPECT_NEAR(crossings, 880 * 0.9, 3) << "440 Hz";
  EXPECT_LT(Rms(*capture, 1.05, 2.495), 1e-6) << "quiet between the tone and the chime";
  EXPECT_GT(Rms(*capture, 2.5, 2.53), 0.05) << "the chime when the moon's rise ends at 2.5 s";
  EXPECT_LT(Rms(*capture, 2.7, 2.99), 1e-6) << "the chime is short";
}

TEST(NightSkyShowTest, TweensRaiseTheMoonFlyTheStarAndRockTheBed) {
  testing::World world(NightSky());
  Transform* moon = Find("Moon");
  Transform* star = Find("Shooting Star");
  Transform* bed = Find("Bed");
  ASSERT_TRUE(moon && star && bed);
  const Vector3 moonFrom = moon->position(), moonTo(-1.6f, 2.3f, 1.0f);
  const Vector3 starFrom = star->position();
  const detail::Picture before = world.Capture();

  // Every frame of the next 2.6 s: where the star flies and how the bed breathes.
  const Vector3 waypoints[] = {{-3.0f, 3.2f, 2}, {0.0f, 3.35f, 2}, {3.0f, 3.1f, 2}};
  float nearest[3] = {1e9f, 1e9f, 1e9f};
  float bedSmallest = 1e9f, bedLargest = 0.0f, bedJump = 0.0f, lastBed = bed->localScale().x;
  float lastStarX = starFrom.x;
  bool starGoesRight = true;
  for (int frame = 0; frame < 156; ++frame) {  // 2.6 s
    world.RunFrames(1);
    for (int i = 0; i < 3; ++i)
      nearest[i] = std::min(nearest[i], Vector3::Distance(star->position(), waypoints[i]));
    starGoesRight = starGoesRight && star->position().x >= lastStarX;
    lastStarX = star->position().x;
    const float bedScale = bed->localScale().x;
    bedSmallest = std::min(bedSmallest, bedScale);
    bedLargest = std::max(bedLargest, bedScale);
    bedJump = std::max(bedJump, std::abs(bedScale - lastBed));
    lastBed = bedScale;
  }
  const detail::Picture after = world.Capture();

  EXPECT_LT(Vector3::Distance(moon->position(), moonTo), 1e-4f) << "the moon is up";
  const float moonBody[2] = {-40, 15};  // a point inside the crescent, from its centre
  EXPECT_TRUE(IsMoonlight(PixelAt(before, moonFrom, moonBody[0], moonBody[1]))) << "low at first";
  EXPECT_FALSE(IsMoonlight(PixelAt(after, moonFrom, moonBody[0], moonBody[1])))
      << "and gone from there";
  EXPECT_FALSE(IsMoonlight(PixelAt(before, moonTo, moonBody[0], moonBody[1])));
  EXPECT_TRUE(IsMoonlight(PixelAt(after, moonTo, moonBody[0], moonBody[1]))) << "then high";

  for (int i = 0; i < 3; ++i) EXPECT_LT(nearest[i], 0.05f) << "the star passes waypoint " << i + 1;
  EXPECT_TRUE(starGoesRight) << "a shooting star does not turn back within its flight";
  world.RunFor(0.5);  // past 3 s the flight starts over
  EXPECT_LT(star->position().x, 0.0f) << "it flies again from the left";

  EXPECT_NEAR(bedLargest, 1.1f * 1.22f, 0.01f) << "the bed breathes in";
  EXPECT_NEAR(bedSmallest, 1.1f, 0.01f) << "and out again";
  EXPECT_LT(bedJump, 0.02f) << "smoothly both ways: it never snaps back to its start";
}

TEST(NightSkyShowTest, TheAnimatorTwinklesItsStar) {
  testing::World world(NightSky());
  Transform* star = Find("Twinkling Star");
  ASSERT_TRUE(star);
  auto* renderer = star->GetComponent<SpriteRenderer>();
  // The clip's keys: bright and large at 0 s, faint and small at 0.6 s, back at 1.2 s, looping.
  struct Moment {
    double at;
    float alpha, scale;
  } moments[] = {{0.3, 0.6f, 1.3f},
                 {0.6, 0.2f, 1.0f},
                 {0.9, 0.6f, 1.3f},
                 {1.2, 1.0f, 1.6f},
                 {1.8, 0.2f, 1.0f}};
  double now = 0.0;
  for (const Moment& m : moments) {
    world.RunFor(m.at - now);
    now = m.at;
    EXPECT_NEAR(renderer->color().a, m.alpha, 0.03f) << "at " << m.at << " s";
    EXPECT_NEAR(star->localScale().x, m.scale, 0.03f) << "at " << m.at << " s";
  }
  // The picture shows it: at its faintest the star's centre is close to the sky behind it.
  const Rgba8 faint = PixelAt(world.Capture(), star->position());
  world.RunFor(0.6);
  const Rgba8 bright = PixelAt(world.Capture(), star->position());
  EXPECT_GT(bright.r, faint.r + 100);
}

}  // namespace
}  // namespace engine
