// The mixer between the main thread and the audio device's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/testing/world.h"
#include "platform/audio.h"
#include "tests/engine/audio/audio_test_support.h"

namespace engine {
namespace {

TEST(AudioThreadsTest, CommandsPostedWhileAnotherThreadMixes) {
  detail::Mixer mixer;
  auto clip = std::make_shared<detail::ClipSamples>();
  clip->interleaved.assign(4800, 0.25f);
  std::atomic<bool> done{false};
  std::thread device([&] {
    std::vector<float> out(512 * 2);
    while (!done.load()) mixer.Mix(out.data(), 512);
  });
  for (uint64_t v = 1; v <= 2000; ++v) {
    detail::VoiceCommand start;
    start.kind = detail::VoiceCommand::Kind::kStart;
    start.voice = v;
    start.clip = clip;
    mixer.Post(start);
    detail::VoiceCommand update;
    update.voice = v;
    update.params.gain = 0.5f;
    mixer.Post(update);
    if (v % 3 == 0) {
      detail::VoiceCommand stop;
      stop.kind = detail::VoiceCommand::Kind::kStop;
      stop.voice = v;
      mixer.Post(stop);
    }
  }
  done = true;
  device.join();
  std::vector<float> out(2 * 48000);
  mixer.Mix(out.data(), 48000);  // everything left plays out
  for (float s : out) ASSERT_LE(std::abs(s), 1.0f) << "clipped, never beyond full scale";
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

// The dummy driver runs a real device thread; sources change under it and capture goes on.
TEST(AudioThreadsTest, TheSdlDevicePlaysWhileTheGameChangesSources) {
  testing::World world;
  auto device = detail::OpenSdlAudioDevice(&detail::AudioOutput::Render);
  ASSERT_NE(device, nullptr) << world.log.Dump();
  EXPECT_STREQ(device->name(), "SDL");
  detail::AudioOutput::SetDevice(std::move(device));
  const std::string path = world.MakeTemporaryFolder() + "/capture.wav";
  ASSERT_TRUE(detail::AudioOutput::StartCapture(path));
  auto clip = audio_test::Constant(0.3f, 0.2, 48000);
  AudioSource* source = audio_test::MakeSource(clip.get());
  for (int i = 0; i < 200; ++i) {
    if (i % 20 == 0) source->Play();
    source->SetVolume(static_cast<float>(i % 10) / 10.0f);
    if (i % 7 == 0) AudioListener::SetPause(i % 14 == 0);
    world.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  detail::AudioOutput::StopCapture();
  detail::AudioOutput::SetDevice(nullptr);  // closes the SDL device
  EXPECT_STREQ(detail::AudioOutput::device().name(), "headless");
  EXPECT_GT(std::filesystem::file_size(path), 44u) << "the device's thread fed the capture";
}

}  // namespace
}  // namespace engine
