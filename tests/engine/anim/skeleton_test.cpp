// Skeleton animation: data read from a template, parts, set and queued clips, play time, time
// scale.
#include "platform/skeleton.h"

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "tests/engine/anim/anim_fixture.h"

namespace engine::testing {
namespace {

// Plays clips of the Finger template in a test world and compares clip state and part positions
// after counted frames. MakeFinger gives a test its own instance, whose state() holds the entries
// of each track and whose child transforms show the pose. Clips are set or queued first and
// world.RunFrames then moves time on, each frame by 1/60 s, so expected times are frame counts
// over 60. The World has to exist before the template is loaded, since the tests rely on its
// assets and its log.
SkeletonAnimation* MakeFinger() {
  auto* prefab = Resources::Load<GameObject>("Templates/Finger");
  return prefab ? Instantiate(prefab)->GetComponent<SkeletonAnimation>() : nullptr;
}

TEST(SkeletonTest, ClipDurationsComeFromATemplateWithoutAnInstance) {
  World world(AnimWorld());
  auto* prefab = Resources::Load<GameObject>("Templates/Finger");
  ASSERT_NE(prefab, nullptr);
  SkeletonData* data =
      prefab->GetComponent<SkeletonAnimation>()->skeletonDataAsset()->GetSkeletonData();
  ASSERT_NE(data, nullptr);
  const std::pair<const char*, float> durations[] = {
      {"Tap_Down", 0.5f}, {"Tap", 1.0f}, {"Idle", 2.0f}};
  for (const auto& [name, duration] : durations) {
    ASSERT_NE(data->FindAnimation(name), nullptr) << name;
    // Exact comparison works here because 0.5, 1 and 2 have exact float values.
    EXPECT_EQ(data->FindAnimation(name)->duration(), duration) << name;
  }
  EXPECT_EQ(data->FindAnimation("Wipe"), nullptr);
  EXPECT_EQ(prefab->transform()->childCount(), 0) << "a template builds no parts";
}

TEST(SkeletonTest, AnInstanceBuildsItsPartsOnceAndPosesThem) {
  // Comes before the finger is made, because this test goes on to read the sprite that Hand's
  // renderer was given.
  RegisterTestSpriteLoader();
  World world(AnimWorld());
  SkeletonAnimation* finger = MakeFinger();
  ASSERT_NE(finger, nullptr);
  Transform* hand = finger->transform()->Find("Hand");
  ASSERT_NE(hand, nullptr);
  Transform* tip = hand->Find("Tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->localPosition(), Vector3(0, 1, 0));
  auto* renderer = hand->gameObject()->GetComponent<SpriteRenderer>();
  ASSERT_NE(renderer->sprite(), nullptr);
  EXPECT_EQ(renderer->sprite()->name(), "star");
  EXPECT_EQ(renderer->sortingOrder(), 5);

  // A copy of a built finger keeps the parts it brings.
  auto* copy = Instantiate(finger->gameObject());
  // If the copy built its parts again beside those it was copied with, Hand and Tip would each
  // appear twice and these counts would be 2.
  EXPECT_EQ(copy->transform()->childCount(), 1);
  EXPECT_EQ(copy->transform()->Find("Hand")->childCount(), 1);

  finger->state()->SetAnimation(0, "Tap", true);
  world.RunFrames(30);
  EXPECT_NEAR(tip->localPosition().y, 1.0f, 1e-4f) << "a curve may name a part by its name alone";
}

TEST(SkeletonTest, AQueuedClipFollowsTheCurrentOneAfterItsDelay) {
  World world(AnimWorld());
  SkeletonAnimation* finger = MakeFinger();
  AnimationState* state = finger->state();
  TrackEntry* down = state->SetAnimation(0, "Tap_Down", false);
  ASSERT_NE(down, nullptr);
  // Watches the entry's lifetime: once the track drops the entry the raw pointer may not be
  // followed, while the Ref can still be tested.
  const Ref<TrackEntry> downRef(down);
  TrackEntry* tap = state->AddAnimation(0, "Tap", true, 0.0f);
  TrackEntry* idle = state->AddAnimation(0, "Idle", false, 0.25f);
  EXPECT_EQ(state->GetCurrent(0), down);

  // 29 frames are about 0.483 s, one frame short of Tap_Down's 0.5 s.
  world.RunFrames(29);
  EXPECT_EQ(state->GetCurrent(0), down);
  world.RunFrames(1);  // 0.5 s: Tap_Down has ended
  EXPECT_EQ(state->GetCurrent(0), tap);
  EXPECT_FALSE(downRef) << "an entry that left its track is gone";
  EXPECT_TRUE(tap->loop());
  world.RunFrames(60 + 14);  // Tap's first loop, then most of the 0.25 s delay
  EXPECT_EQ(state->GetCurrent(0), tap);
  // Frame 75 since Tap began: 60 for its 1 s loop and 15 for the 0.25 s delay, so Idle takes over
  // here with its own time at zero.
  world.RunFrames(1);
  EXPECT_EQ(state->GetCurrent(0), idle);
  EXPECT_NEAR(idle->trackTime(), 0.0f, 1e-4f);

  // Queued on a looping clip that already plays: it waits for the end of the current loop.
  TrackEntry* loop = state->SetAnimation(0, "Tap", true);
  world.RunFrames(90);  // 1.5 s: in the second loop
  TrackEntry* after = state->AddAnimation(0, "Idle", false, 0.0f);
  // The clip stands at 1.5 s and its second loop ends at 2.0 s, which is 30 frames away; after 29
  // it must still be current.
  world.RunFrames(29);
  EXPECT_EQ(state->GetCurrent(0), loop);
  world.RunFrames(1);
  EXPECT_EQ(state->GetCurrent(0), after);
}

TEST(SkeletonTest, PlayTimeAndTimeScales) {
  World world(AnimWorld());
  SkeletonAnimation* finger = MakeFinger();
  Transform* tip = finger->transform()->Find("Hand/Tip");
  TrackEntry* entry = finger->state()->SetAnimation(0, "Tap", false);
  // Jumping sets the time only; the next frame adds its 1/60 s and poses the tip. Tap raises the
  // tip by 2 units a second, so y is 2 × 0.7667, about 1.533.
  entry->SetTrackTime(0.75f);
  world.RunFrames(1);
  EXPECT_NEAR(tip->localPosition().y, 2.0f * (0.75f + 1.0f / 60.0f), 1e-4f);

  finger->SetTimeScale(0.0f);  // what pausing a finger does
  world.RunFrames(10);
  EXPECT_NEAR(entry->trackTime(), 0.75f + 1.0f / 60.0f, 1e-5f);
  finger->SetTimeScale(1.0f);
  finger->state()->SetTimeScale(2.0f);
  // The state's scale and the entry's scale multiply: 2.0 × 0.5 is 1, so six frames add 6/60 s to
  // the 0.75 + 1/60 already played.
  entry->SetTimeScale(0.5f);
  world.RunFrames(6);
  EXPECT_NEAR(entry->trackTime(), 0.75f + 7.0f / 60.0f, 1e-5f);
  // Track time passes the clip's 1 s length here, reaching about 1.867, while animationTime stays
  // at 1.0 and the tip at 2.0.
  world.RunFrames(60);
  EXPECT_TRUE(entry->IsComplete());
  EXPECT_NEAR(entry->animationTime(), 1.0f, 1e-6f) << "a clip that does not loop holds its end";
  EXPECT_NEAR(tip->localPosition().y, 2.0f, 1e-4f);
}

TEST(SkeletonTest, UnknownClipsAndTracksAreRefused) {
  World world(AnimWorld());
  SkeletonAnimation* finger = MakeFinger();
  EXPECT_EQ(finger->state()->SetAnimation(0, "Wipe", true), nullptr);
  EXPECT_TRUE(world.log.Contains(
      LogType::Error, "SetAnimation: the skeleton of Finger(Clone) has no animation \"Wipe\""))
      << world.log.Dump();
  // The refused clip must leave nothing behind: track 1 still has no current entry afterwards.
  EXPECT_EQ(finger->state()->AddAnimation(1, "Wipe", true, 0), nullptr);
  EXPECT_EQ(finger->state()->GetCurrent(1), nullptr);
  // A track index outside 0 to kMaxTracks - 1 throws, unlike an unknown clip name, which is logged
  // and gives null.
  EXPECT_THROW(finger->state()->SetAnimation(-1, "Tap", true), ArgumentException);
  EXPECT_THROW(finger->state()->SetAnimation(AnimationState::kMaxTracks, "Tap", true),
               ArgumentException);

  // A first entry queued with a delay on an empty track starts after it.
  TrackEntry* late = finger->state()->AddAnimation(2, "Tap", false, 0.5f);
  world.RunFrames(30);
  EXPECT_NEAR(late->trackTime(), 0.0f, 1e-5f) << "the wait took the whole of these frames";
  // Six frames past the 0.5 s wait are 0.1 s of play.
  world.RunFrames(6);
  EXPECT_NEAR(late->trackTime(), 0.1f, 1e-4f);
}

}  // namespace
}  // namespace engine::testing
