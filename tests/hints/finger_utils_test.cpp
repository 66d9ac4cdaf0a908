// The helpers of the finger tutorial: clips on a skeleton, clip lengths from the template, the
// error lines before the library is set up, and shuffled copies.
#include "hints/finger/finger_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/time.h"
#include "tests/hints/finger_fixture.h"

namespace Kedo_Tutorials::testing {
namespace {

using engine::LogType;
using engine::testing::World;

// Checks the helpers under the tutorials directly, mostly without a tutorial. Clip tests put a
// bare skeleton made by MakeSkeleton through FingerUtils, let the world run past the end of a
// clip, and read the track entry to see what plays and whether it loops. Length tests compare the
// helpers with the template that FingerManager::Init loads, while the error test leaves Init out
// to reach the failure paths. The random helpers run from fixed seeds. This text is looked up in
// the log, so its spacing matters.
constexpr const char* kNotInitialised =
    "Finger Manager Is Not Initialised. Call  \"FingerManager.Init()\" in the main thread once";

// Loads the prefab by its path and not through FingerManager, so it works without Init. It returns
// null when the prefab cannot be loaded, which is why the first test asserts on the result.
engine::SkeletonAnimation* MakeSkeleton() {
  auto* prefab = engine::Resources::Load<engine::GameObject>(FingerManager::kFingerPrefabPath);
  return prefab ? engine::Instantiate(prefab)->GetComponent<engine::SkeletonAnimation>() : nullptr;
}

// The loop flag applies to the last clip given. With an empty second clip it decides whether the
// first loops; with a second clip the first plays once and the flag goes to the second.
TEST(FingerUtilsTest, SetSpineAnimationLoopsOneClipOrPlaysTheFirstOnceThenTheSecond) {
  World world(FingerWorld());
  struct Case {
    const char* clip2;
    bool loop;
    bool firstLoops;
    const char* after;  // playing once "Tap" (1 s) has had 1.25 s
    bool afterLoops;
  } cases[] = {
      {"", true, true, "Tap", true},
      {"", false, false, "Tap", false},
      {"Idle", true, false, "Idle", true},
      {"Idle", false, false, "Idle", false},
  };
  for (const Case& c : cases) {
    engine::SkeletonAnimation* skeleton = MakeSkeleton();
    ASSERT_NE(skeleton, nullptr) << world.log.Dump();
    FingerUtils::SetSpineAnimation(skeleton, "Tap", c.clip2, false, 0, 0, c.loop);
    const engine::TrackEntry* first = skeleton->state()->GetCurrent(0);
    ASSERT_NE(first, nullptr) << c.clip2;
    EXPECT_EQ(first->animation()->name(), "Tap") << c.clip2;
    EXPECT_EQ(first->loop(), c.firstLoops) << "clip2 \"" << c.clip2 << "\" loop " << c.loop;
    // This is 0.25 s past the end of "Tap". By now a looping clip is in its second pass and a
    // queued one has taken over.
    world.RunFor(1.25);
    const engine::TrackEntry* later = skeleton->state()->GetCurrent(0);
    // A clip that ended without looping stays the current entry, so the second case still finds
    // "Tap" here.
    ASSERT_NE(later, nullptr) << c.clip2;
    EXPECT_EQ(later->animation()->name(), c.after) << c.clip2;
    EXPECT_EQ(later->loop(), c.afterLoops) << "clip2 \"" << c.clip2 << "\" loop " << c.loop;
  }
  EXPECT_FALSE(world.log.Contains(LogType::Error, "")) << world.log.Dump();
}

TEST(FingerUtilsTest, ADelayedStartWaitsARandomTimeOfRealTimeThenPlaysBothClipsOnce) {
  World world(FingerWorld());
  engine::SkeletonAnimation* skeleton = MakeSkeleton();
  engine::Time::SetTimeScale(0.0f);  // the wait runs on real time
  // The wait is drawn between 0.5 and 0.7 s. The track must be empty at 0.45 s and playing at 0.75
  // s, which holds for any value drawn.
  FingerUtils::SetSpineAnimation(skeleton, "Tap_Down", "Tap_Down_Idle", true, 0.5f, 0.7f, true);
  EXPECT_EQ(skeleton->state()->GetCurrent(0), nullptr);
  world.RunFor(0.45);
  EXPECT_EQ(skeleton->state()->GetCurrent(0), nullptr) << "not before the shortest wait";
  world.RunFor(0.3);
  const engine::TrackEntry* first = skeleton->state()->GetCurrent(0);
  ASSERT_NE(first, nullptr) << "by the longest wait";
  EXPECT_EQ(first->animation()->name(), "Tap_Down");
  EXPECT_FALSE(first->loop());
  // The wait ignores the time scale but the clips do not: at scale 0 "Tap_Down" would never reach
  // its end and the second clip would not start.
  engine::Time::SetTimeScale(1.0f);
  // Longer than the 0.3 s of "Tap_Down", so the second clip is current afterwards.
  world.RunFor(0.4);
  const engine::TrackEntry* second = skeleton->state()->GetCurrent(0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->animation()->name(), "Tap_Down_Idle");
  EXPECT_FALSE(second->loop()) << "a delayed start never loops";

  // A skeleton that goes during the wait takes the call with it.
  engine::SkeletonAnimation* gone = MakeSkeleton();
  // Equal limits make the wait exactly 0.2 s. The skeleton is destroyed before that, and the run
  // of 0.5 s goes past the moment the clip would have been set.
  FingerUtils::SetSpineAnimation(gone, "Tap", "", true, 0.2f, 0.2f, true);
  engine::Object::Destroy(gone->gameObject());
  world.RunFor(0.5);
  EXPECT_FALSE(world.log.Contains(LogType::Error, "")) << world.log.Dump();
}

TEST(FingerUtilsTest, ARandomFrameStartLandsSomewhereInsideTheClip) {
  World world(FingerWorld());
  // The fixed seed gives the same starts on each run, so the spread check below cannot fail by
  // chance.
  engine::Random::InitState(11);
  engine::SkeletonAnimation* skeleton = MakeSkeleton();
  const float length = 1.5f;  // "Idle"
  std::vector<float> starts;
  for (int i = 0; i < 8; ++i) {
    FingerUtils::SetAnimationAtRandomFrame(skeleton->state(), 1, "Idle", true);
    // Read before any frame runs, so trackTime is still the start that was chosen, without playing
    // time added.
    const engine::TrackEntry* entry = skeleton->state()->GetCurrent(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation()->name(), "Idle");
    EXPECT_TRUE(entry->loop());
    EXPECT_GE(entry->trackTime(), 0.0f);
    EXPECT_LE(entry->trackTime(), length);
    starts.push_back(entry->trackTime());
  }
  std::sort(starts.begin(), starts.end());
  // The range checks above would also pass if every start were the same; this one needs starts
  // that differ by more than a third of the clip.
  EXPECT_GT(starts.back() - starts.front(), 0.5f) << "spread over the clip";
  FingerUtils::SetAnimationAtRandomFrame(nullptr, 0, "Idle", true);  // nothing to do
}

TEST(FingerUtilsTest, ClipLengthsComeFromTheTemplatesSkeleton) {
  World world(FingerWorld());
  FingerManager::Init();
  const engine::SkeletonData* data =
      FingerManager::fingerPrefab->GetComponent<engine::SkeletonAnimation>()
          ->skeletonDataAsset()
          ->GetSkeletonData();
  ASSERT_NE(data, nullptr);
  const std::pair<float, const char*> lengths[] = {
      {FingerUtils::SWIPE_ANIM_LEENGTH(), "Swipe_Up"},
      {FingerUtils::TAP_ANIM_LENGTH(), "Tap"},
      {FingerUtils::TAP_DOWN_ANIM_LENGTH(), "Tap_Down"},
      {FingerUtils::TAP_UP_ANIM_LENGTH(), "Tap_Up"},
      {FingerUtils::SHAKE_ANIM_LENGTH(), "Shake"},
      {FingerUtils::ZOOM_ANIM_LENGTH(), "Zoom_In"},
      {FingerUtils::DOUBLE_TAP_ANIM_LENGTH(), "Double_Tap"},
      {FingerUtils::TWIST_ANIM_LENGTH(), "Twist_ClockWise"},
      {FingerUtils::POINT_ANIM_LENGTH(), "Point_Up"},
      {FingerUtils::WIPE_ANIM_LENGTH(), "Wipe"},
  };
  // Where several clips share one length, a single clip is the measure, such as "Swipe_Up" for the
  // swipes.
  for (const auto& [length, clip] : lengths) {
    // Zero is what a failed lookup returns, so it is ruled out before the two values are compared.
    EXPECT_GT(length, 0.0f) << clip;
    EXPECT_EQ(length, data->FindAnimation(clip)->duration()) << clip;
  }
  // The template has a clip for every name but None.
  for (int i = 0; i < static_cast<int>(FingerAnimations::None); ++i) {
    const std::string name = ClipName(static_cast<FingerAnimations>(i));
    EXPECT_NE(data->FindAnimation(name), nullptr) << name;
  }
  EXPECT_EQ(ClipName(FingerAnimations::None), "");
  EXPECT_FALSE(world.log.Contains(LogType::Error, "")) << world.log.Dump();
}

TEST(FingerUtilsTest, UsingTheLibraryTooEarlyOrWithoutASkeletonLogsTheErrorLines) {
  // Init is left out on purpose: after it, the first case would get a real clip length and log
  // nothing.
  World world(FingerWorld());
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*act)();
    const char* line;
  } cases[] = {
      {"a clip length before Init", [] { EXPECT_EQ(FingerUtils::TAP_ANIM_LENGTH(), 0.0f); },
       kNotInitialised},
      {"a length without skeleton data",
       [] { EXPECT_EQ(FingerUtils::GetAnimLength(nullptr, "Tap"), 0.0f); }, kNotInitialised},
      {"a finger before Init", [] { EXPECT_EQ(FingerManager::GetAvaliableFinger(), nullptr); },
       kNotInitialised},
      {"clips on no skeleton",
       [] { FingerUtils::SetSpineAnimation(nullptr, "Tap", "", false, 0, 0, true); },
       "SetAnimation: Anim is null"},
      {"a finger without its skeleton",
       [] {
         // The object gets a Finger but no skeleton, so the call comes through the component and
         // has to end in the same line as the direct one above.
         auto* finger = engine::GameObject::Create("Bare")->AddComponent<Finger>();
         finger->SetAnimation(FingerAnimations::Tap, FingerAnimations::None, true);
       },
       "SetAnimation: Anim is null"},
  };
  for (const Case& c : cases) {
    // Several cases expect the same line, so the log is emptied first to make a count of 1 belong
    // to this case alone.
    world.log.Clear();
    c.act();
    EXPECT_EQ(world.log.Count(c.line), 1) << c.what << "\n" << world.log.Dump();
    EXPECT_TRUE(world.log.Contains(LogType::Error, c.line)) << c.what;
  }
}

TEST(FingerUtilsTest, ShuffleReturnsAShuffledCopyAndLeavesItsArgumentAlone) {
  World world(FingerWorld());
  engine::Random::InitState(7);
  const std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const std::array<int, 6> array = {10, 20, 30, 40, 50, 60};
  bool listMoved = false;
  bool arrayMoved = false;
  std::vector<int> firstLeft;
  for (int round = 0; round < 20; ++round) {
    const std::vector<int> shuffled = FingerUtils::Shuffle(list);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin(), list.end()));
    // A single shuffle may happen to return the original order, so the test asks only that at
    // least one of the 20 rounds changed it.
    listMoved = listMoved || shuffled != list;
    firstLeft.push_back(shuffled.front());
    const std::array<int, 6> shuffledArray = FingerUtils::Shuffle(array);
    // This form takes the second range to be as long as the first, which holds because both arrays
    // have six entries.
    EXPECT_TRUE(std::is_permutation(shuffledArray.begin(), shuffledArray.end(), array.begin()));
    arrayMoved = arrayMoved || shuffledArray != array;
  }
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "the argument is untouched";
  EXPECT_EQ(array, (std::array<int, 6>{10, 20, 30, 40, 50, 60}));
  EXPECT_TRUE(listMoved);
  EXPECT_TRUE(arrayMoved);
  // Every entry can end up anywhere, the first place included.
  std::sort(firstLeft.begin(), firstLeft.end());
  // std::unique drops only neighbouring duplicates, hence the sort before it. What remains is the
  // number of different values that came first, and more than 4 of the 10 must have done so.
  firstLeft.erase(std::unique(firstLeft.begin(), firstLeft.end()), firstLeft.end());
  EXPECT_GT(firstLeft.size(), 4u);

  const std::vector<int> copy = FingerUtils::Copy(list);
  EXPECT_EQ(copy, list);
  // Different storage shows that Copy made a list of its own.
  EXPECT_NE(copy.data(), list.data());
  // With no entries or just one there is nothing to swap, and the input has to come back as it
  // was.
  EXPECT_TRUE(FingerUtils::Shuffle(std::vector<int>{}).empty());
  EXPECT_EQ(FingerUtils::Shuffle(std::vector<int>{5}), std::vector<int>{5});
}

}  // namespace
}  // namespace Kedo_Tutorials::testing
