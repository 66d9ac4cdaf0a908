// Voices of one streamed clip started and stopped while another thread mixes them.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/testing/world.h"
#include "tests/engine/audio/audio_stream_support.h"

namespace engine {
namespace {

TEST(AudioStreamThreadsTest, VoicesOfOneStreamedClipComeAndGoWhileAnotherThreadMixes) {
  testing::World world;
  const std::string bytes =
      audio_test::WriteMelodyOgg(world.MakeTemporaryFolder() + "/melody.ogg", 2, 48000, 3.0);
  const detail::ClipData clip = audio_test::Streamed(bytes);
  ASSERT_TRUE(clip);
  detail::Mixer mixer;
  std::atomic<bool> done{false};
  std::thread device([&] {
    std::vector<float> out(512 * 2);
    while (!done.load()) mixer.Mix(out.data(), 512);
  });
  for (uint64_t v = 1; v <= 300; ++v) {
    detail::VoiceParams params;
    params.gain = 0.1f;
    params.loop = v % 2 == 0;
    params.pitch = v % 5 == 0 ? -1.5f : 1.0f;
    audio_test::StartVoice(mixer, clip, v, static_cast<double>((v * 7919) % 144000), params);
    if (v % 3 == 0) {
      detail::VoiceCommand stop;
      stop.kind = detail::VoiceCommand::Kind::kStop;
      stop.voice = v - 1;
      mixer.Post(stop);
    }
  }
  detail::VoiceCommand all;
  all.kind = detail::VoiceCommand::Kind::kStopAll;
  mixer.Post(all);
  done = true;
  device.join();
  std::vector<float> out(2 * 1024);
  mixer.Mix(out.data(), 1024);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  for (float s : out) ASSERT_EQ(s, 0.0f);
}

}  // namespace
}  // namespace engine
