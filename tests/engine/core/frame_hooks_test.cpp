// The hooks that engine modules put into the frame run in the order of their list, whatever
// the order in which the modules set them.
#include "engine/core/frame_hooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/testing/world.h"

namespace engine::detail {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by all recorders, which have no object to write to; SetUp empties it for each test.
std::vector<FrameHook> ran;

// Each hook gets its own function, so the entry in the list tells which place was run:
// Record<FrameHook::kTweens> appends kTweens.
template <FrameHook H>
void Record() {
  ran.push_back(H);
}

// Puts recorders into every place (last place first) and gives the real hooks back after.
class FrameHooksTest : public ::testing::Test {
 protected:
  // The hooks are shared by the whole program, so the real ones are saved before a test replaces
  // them; otherwise later tests would run recorders.
  void SetUp() override {
    for (int i = 0; i < FrameHooks::kHookCount; ++i) saved_[i] = FrameHooks::At(FrameHook(i));
    ran.clear();
  }
  void TearDown() override {
    for (int i = 0; i < FrameHooks::kHookCount; ++i) FrameHooks::Set(FrameHook(i), saved_[i]);
  }
  // Setting the last place first means that running hooks in the order they were set would give
  // the list backwards and fail. A hook left out here keeps its earlier function and is not
  // recorded.
  static void SetAllInReverse() {
    FrameHooks::Set(FrameHook::kPictures, &Record<FrameHook::kPictures>);
    FrameHooks::Set(FrameHook::kImmediateGui, &Record<FrameHook::kImmediateGui>);
    FrameHooks::Set(FrameHook::kQueuedUnloads, &Record<FrameHook::kQueuedUnloads>);
    FrameHooks::Set(FrameHook::kPictureOrders, &Record<FrameHook::kPictureOrders>);
    FrameHooks::Set(FrameHook::kCanvasLayout, &Record<FrameHook::kCanvasLayout>);
    FrameHooks::Set(FrameHook::kSceneOperations, &Record<FrameHook::kSceneOperations>);
    FrameHooks::Set(FrameHook::kAnimators, &Record<FrameHook::kAnimators>);
    FrameHooks::Set(FrameHook::kTweens, &Record<FrameHook::kTweens>);
    FrameHooks::Set(FrameHook::kRigidbodies2D, &Record<FrameHook::kRigidbodies2D>);
    FrameHooks::Set(FrameHook::kInputEvents, &Record<FrameHook::kInputEvents>);
    FrameHooks::Set(FrameHook::kVideoEnd, &Record<FrameHook::kVideoEnd>);
    FrameHooks::Set(FrameHook::kWindowEvents, &Record<FrameHook::kWindowEvents>);
    FrameHooks::Set(FrameHook::kAudioOutput, &Record<FrameHook::kAudioOutput>);
    FrameHooks::Set(FrameHook::kPluginWaits, &Record<FrameHook::kPluginWaits>);
  }
  std::array<FrameHooks::Hook, FrameHooks::kHookCount> saved_{};
};

TEST_F(FrameHooksTest, AFrameRunsEveryHookInTheListedOrder) {
  testing::World world;  // one fixed step per frame
  // This frame still runs the real hooks; only the next one is recorded.
  world.RunFrames(1);
  SetAllInReverse();
  ran.clear();
  world.RunFrames(1);
  // ElementsAre checks the count as well as the order, so a hook that is skipped or run twice in
  // the frame fails too.
  EXPECT_THAT(
      ran, ElementsAre(FrameHook::kPluginWaits, FrameHook::kAudioOutput, FrameHook::kWindowEvents,
                       FrameHook::kVideoEnd, FrameHook::kInputEvents, FrameHook::kRigidbodies2D,
                       FrameHook::kTweens, FrameHook::kAnimators, FrameHook::kSceneOperations,
                       FrameHook::kCanvasLayout, FrameHook::kPictureOrders,
                       FrameHook::kImmediateGui, FrameHook::kQueuedUnloads, FrameHook::kPictures));
}

// Phases are run directly, without a World, so nothing but the phase asked for can add to the
// list.
TEST_F(FrameHooksTest, EmptiedPlacesAreSkippedAndEachPhaseRunsOnlyItsOwn) {
  SetAllInReverse();
  // With these three places emptied, the phase must go on to the hooks after them and not stop at
  // the first gap.
  FrameHooks::Set(FrameHook::kWindowEvents, nullptr);
  FrameHooks::Set(FrameHook::kAudioOutput, nullptr);
  FrameHooks::Set(FrameHook::kPluginWaits, nullptr);
  FrameHooks::Run(FramePhase::kBackendEvents);
  EXPECT_THAT(ran, ElementsAre(FrameHook::kVideoEnd, FrameHook::kInputEvents));

  ran.clear();
  FrameHooks::Run(FramePhase::kLayout);
  EXPECT_THAT(ran, ElementsAre(FrameHook::kCanvasLayout, FrameHook::kPictureOrders,
                               FrameHook::kImmediateGui));

  ran.clear();
  // With every place empty, running all phases must neither call a null hook nor record anything.
  for (int i = 0; i < FrameHooks::kHookCount; ++i) FrameHooks::Set(FrameHook(i), nullptr);
  for (int p = 0; p < static_cast<int>(FramePhase::kCount); ++p) FrameHooks::Run(FramePhase(p));
  EXPECT_THAT(ran, IsEmpty());
}

}  // namespace
}  // namespace engine::detail
