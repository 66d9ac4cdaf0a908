// The living room's television sounds as the game finds them: the channels' loops in
// Sounds/Music/, read when they first play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/clip_samples.h"
#include "engine/testing/world.h"
#include "game/model/c_tv.h"
#include "platform/audio.h"
#include "platform/resources.h"

namespace game {
namespace {

// The television's loops are read by name from Sounds/Music/ when they first play: long, quiet
// (the white noise quietest), and without a jump where they wrap.
TEST(LivingRoomSoundsTest, TheTelevisionLoopsAreQuietAndJoinWithoutAJump) {
  engine::testing::World world;
  for (const char* name : {"04_tv_comedy", "04_tv_races", "04_tv_animals", "04_tv_noice_loop"}) {
    const auto* clip =
        engine::Resources::Load<engine::AudioClip>(std::string("Sounds/Music/") + name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 5.0f) << name;
    const auto samples = clip->data();  // held while read: a streamed clip decodes it here
    const auto& s = samples->interleaved;
    float peak = 0, largestStep = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(s[i]));
      if (i > 0) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    }
    EXPECT_LE(peak, std::string(name) == C_TV::WHITE_NOISE ? 0.2f : 0.5012f) << name;
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << name << " jumps at its seam";
  }
}

}  // namespace
}  // namespace game
