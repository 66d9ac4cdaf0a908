// Listeners of a group's callbacks may come and go on other threads while the main thread
// changes the group and asks its counters.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "audio/groups/audio_groups.h"
#include "engine/testing/world.h"

namespace Kedo::Audio {
namespace {

TEST(AudioGroupEventsThreadsTest, ListenersAddedAndRemovedOnOtherThreadsLeaveNoneBehind) {
  engine::testing::World world;
  AudioGroups::Create();
  AudioStreamContainer& fx = AudioGroups::Get(0);
  std::atomic<int> heard{0};
  // Holds the threads back until all three exist, so that their adding and removing overlaps with
  // the main thread's loop.
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < 500; ++i) {
        // Kept in a variable because the same listener object has to be given to both the add and
        // the remove call.
        const AudioStreamContainer::VolumeListener volume = [&](float) { ++heard; };
        const AudioStreamContainer::CounterCallback counter = [&](std::optional<std::string_view>,
                                                                  int& count) { ++count; };
        fx.AddOnGroupVolumeChanged(volume);
        fx.AddOnSoundPlayingRequest(counter);
        fx.RemoveOnSoundPlayingRequest(counter);
        fx.RemoveOnGroupVolumeChanged(volume);
      }
    });
  }
  go = true;
  for (int i = 0; i < 2000; ++i) {
    fx.SetVolume(static_cast<float>(i % 10) / 10.0f);
    fx.IsSoundPlayingAny();
  }
  for (std::thread& thread : threads) thread.join();

  // The loop ended on 1999 % 10 = 9, a volume of 0.9, so going to 0.5 is a real change that a
  // leftover listener would hear. Counts during the loop depend on timing and are not checked.
  const int before = heard.load();
  fx.SetVolume(0.5f);
  EXPECT_EQ(heard.load(), before) << "every listener has gone";
  EXPECT_FALSE(fx.IsSoundPlayingAny());
}

}  // namespace
}  // namespace Kedo::Audio
