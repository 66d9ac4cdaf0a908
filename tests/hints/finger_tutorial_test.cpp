// Tutorials: loops and completion, hiding and showing, pausing, stepping on, stopping, and the
// pool of fingers they share.
#include "hints/finger/finger_tutorial.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/exceptions.h"
#include "tests/hints/finger_fixture.h"

namespace Kedo_Tutorials::testing {
namespace {

using engine::LogType;
using engine::Vector3;
using engine::testing::World;

// Drives tutorials through their public calls and counts callbacks to see what happened. A
// tutorial takes a finger from FingerManager when it is constructed, plays its gestures in order,
// and gives the finger back when it completes or is stopped; a later Play has to take one again.
// The fingers and the list of tutorials are shared through FingerManager, so several tests check
// that one tutorial does not disturb a finger that another now owns. FingerManager::Init must come
// before the first tutorial.
TEST(FingerTutorialTest, ThreeLoopsPlayTheListThreeTimesThenCompleteOnceAndFreeTheFinger) {
  World world(FingerWorld());
  FingerManager::Init();
  auto tap = std::make_shared<Tap>(Vector3(1, 2, 0), false);
  int taps = 0;
  tap->OnStepComplete([&taps] { ++taps; });
  int completions = 0;
  auto tutorial = std::make_unique<FingerTutorial>(tap);
  tutorial->SetLoops(3).OnComplete([&completions] { ++completions; });
  // Kept apart from tutorial->finger, because a later Play puts another finger in that field while
  // the checks still need this one.
  engine::Ref<Finger> finger = tutorial->finger;
  ASSERT_TRUE(finger);
  EXPECT_FALSE(finger->isAvaliable()) << "owned from construction";
  tutorial->Play();
  EXPECT_TRUE(tutorial->IsPlaying());
  EXPECT_TRUE(finger->gameObject()->activeSelf());

  const float tapLength = FingerUtils::TAP_ANIM_LENGTH();
  // With a 1 s tap this stops at 2.95 s, when two passes are done and the third is still running.
  // The next 0.1 s crosses its end at 3 s.
  world.RunFor(3 * tapLength - 0.05);
  EXPECT_EQ(taps, 2);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(tutorial->IsPlaying());
  world.RunFor(0.1);
  EXPECT_EQ(taps, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tutorial->IsPlaying());
  EXPECT_TRUE(finger->isAvaliable());
  EXPECT_FALSE(finger->gameObject()->activeSelf()) << "a freed finger is hidden";
  world.RunFor(3 * tapLength);
  EXPECT_EQ(completions, 1) << "completes once";
  EXPECT_EQ(taps, 3);

  // Another tutorial reuses the freed finger; played again, the first takes a new one.
  FingerTutorial other(std::make_shared<Tap>(Vector3(), false));
  EXPECT_EQ(other.finger, finger);
  // The finger was taken when other was constructed, though other has not played. This Play
  // therefore finds no free finger, and the pool grows to two.
  tutorial->Play();
  EXPECT_NE(tutorial->finger, finger);
  EXPECT_EQ(FingerManager::fingerList.size(), 2u);
  world.RunFor(3 * tapLength + 0.05);
  EXPECT_EQ(completions, 2) << "played again, the list runs its three loops again";
  EXPECT_FALSE(world.log.Contains(LogType::Error, "")) << world.log.Dump();
}

// For a tutorial, -1 does not mean endless as it does for a gesture's own SetLoops. Each round
// waits three tap lengths, so that an unwanted second pass would be counted.
TEST(FingerTutorialTest, LoopsUpToOnePlayTheListOnce) {
  World world(FingerWorld());
  FingerManager::Init();
  for (int loops : {1, 0, -1}) {
    auto tap = std::make_shared<Tap>(Vector3(), false);
    int taps = 0;
    tap->OnStepComplete([&taps] { ++taps; });
    FingerTutorial tutorial(tap);
    int completions = 0;
    tutorial.SetLoops(loops).OnComplete([&completions] { ++completions; });
    tutorial.Play();
    world.RunFor(3 * FingerUtils::TAP_ANIM_LENGTH());
    EXPECT_EQ(taps, 1) << loops;
    EXPECT_EQ(completions, 1) << loops;
  }
}

TEST(FingerTutorialTest, HiddenTheTutorialTicksAndShownItRestartsTheSameGesture) {
  World world(FingerWorld());
  FingerManager::Init();
  const Vector3 start(-2, 0, 0), end(2, 0, 0);
  auto tap = std::make_shared<Tap>(Vector3(0, 1, 0), false);
  auto swipe = std::make_shared<Swipe>(start, end);
  // With linear easing, half the swipe's time is half its way, which is x = 0.
  swipe->SetEase(engine::tween::Ease::Linear);
  FingerTutorial tutorial({tap, swipe});
  int ticks = 0;
  int steps = 0;
  tutorial.OnUpdate([&ticks] { ++ticks; }).OnStepComplete([&steps] { ++steps; });
  tutorial.Play();
  world.RunFrames(2);
  tutorial.NextStep();
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(tutorial.activePrimitive, swipe.get());
  world.RunFor(0.5 * FingerUtils::SWIPE_ANIM_LEENGTH());
  Finger* finger = tutorial.finger.get();
  EXPECT_NEAR(finger->transform()->position().x, 0.0f, 0.05f) << "half way";

  tutorial.Hide();
  EXPECT_FALSE(tutorial.IsPlaying());
  EXPECT_FALSE(finger->gameObject()->activeSelf());
  // At 60 frames a second this is 1.5 s, longer than the whole swipe, so a gesture that kept
  // running while hidden would have moved the finger or ended.
  world.RunFrames(90);
  // The frames played before Hide added nothing, so the exact count also shows that OnUpdate is
  // not called while the tutorial is shown.
  EXPECT_EQ(ticks, 90) << "the hidden tutorial keeps ticking every frame";
  EXPECT_EQ(tutorial.activePrimitive, swipe.get());
  EXPECT_NEAR(finger->transform()->position().x, 0.0f, 0.05f) << "the finger stays put";

  tutorial.Show();
  EXPECT_TRUE(tutorial.IsPlaying());
  EXPECT_TRUE(finger->gameObject()->activeSelf());
  EXPECT_EQ(tutorial.activePrimitive, swipe.get());
  // Compared exactly and before any frame has run, because Show itself has to put the finger back
  // at the start.
  EXPECT_EQ(finger->transform()->position(), start) << "the same gesture, from its start";
  EXPECT_EQ(CurrentClip(finger), "Swipe_Right_Stationary");
  world.RunFrames(10);
  EXPECT_EQ(ticks, 90) << "shown, the hidden ticking ends";
  // Ten frames of a 1 s swipe over 4 units give -2 + 0.67 = -1.33. A swipe resumed from half way
  // would be at 0.67 instead.
  EXPECT_NEAR(finger->transform()->position().x,
              -2.0f + 4.0f * (10.0f / 60.0f) / FingerUtils::SWIPE_ANIM_LEENGTH(), 0.02f)
      << "the swipe runs from its start again";
  EXPECT_FALSE(world.log.Contains(LogType::Error, "")) << world.log.Dump();
}

// Goes through the ways a gesture can be interrupted. Pause keeps the finger, with its clip
// frozen; NextStep moves on and, from the last gesture, completes the tutorial; Stop frees the
// finger without completing.
TEST(FingerTutorialTest, PauseHoldsStopFreesAndNextStepEndsEvenAnEndlessGesture) {
  World world(FingerWorld());
  FingerManager::Init();
  auto endless = std::make_shared<Tap>(Vector3(), false);
  endless->SetLoops(-1);
  auto point = std::make_shared<Point>(Vector3(1, 0, 0), Directions::Left);
  FingerTutorial tutorial({endless, point});
  int completions = 0;
  tutorial.OnComplete([&completions] { ++completions; });
  tutorial.Play();
  world.RunFor(0.4);

  tutorial.Pause();
  EXPECT_FALSE(tutorial.IsPlaying());
  EXPECT_EQ(tutorial.finger->skeleton->timeScale(), 0.0f);
  const float clipTime = tutorial.finger->skeleton->state()->GetCurrent(0)->trackTime();
  world.RunFor(1.0);
  EXPECT_EQ(tutorial.finger->skeleton->state()->GetCurrent(0)->trackTime(), clipTime);
  EXPECT_EQ(completions, 0);

  tutorial.Play();  // from the first gesture, clips running again
  EXPECT_EQ(tutorial.finger->skeleton->timeScale(), 1.0f);
  world.RunFor(5.0);
  EXPECT_EQ(tutorial.activePrimitive, endless.get()) << "an endless tap never ends by itself";
  tutorial.NextStep();
  EXPECT_EQ(tutorial.activePrimitive, point.get());
  EXPECT_EQ(CurrentClip(tutorial.finger.get()), "Point_Left");
  // Point is the last gesture of the only pass, so stepping on from it counts as completion and
  // frees the finger.
  tutorial.NextStep();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tutorial.finger->isAvaliable());

  tutorial.Play();
  // Read again after Play, since the completed tutorial had given its finger back.
  Finger* finger = tutorial.finger.get();
  tutorial.Stop();
  EXPECT_FALSE(tutorial.IsPlaying());
  EXPECT_TRUE(finger->isAvaliable());
  EXPECT_FALSE(finger->gameObject()->activeSelf());
  world.RunFor(3.0);
  EXPECT_EQ(completions, 1) << "a stopped tutorial does not complete";
  // The count covers the whole tween engine, so a tween that Stop left running anywhere would
  // show.
  EXPECT_EQ(engine::tween::Tweens::TotalActiveTweens(), 0);

  // The freed finger serves another tutorial now: the stopped one leaves it alone.
  FingerTutorial other(std::make_shared<Tap>(Vector3(), false));
  ASSERT_EQ(other.finger, finger);
  other.Play();
  // A call that still acted would leave a trace: Hide an inactive object, Pause a time scale of 0,
  // NextStep another completion or another clip.
  tutorial.Hide();
  tutorial.Pause();
  tutorial.NextStep();
  EXPECT_TRUE(finger->gameObject()->activeSelf());
  EXPECT_EQ(finger->skeleton->timeScale(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(CurrentClip(finger), "Tap");
}

TEST(FingerTutorialTest, TutorialsRunSideBySideWithTheirOwnFingersAndKillAllStopsThem) {
  World world(FingerWorld());
  FingerManager::Init();
  // Held by pointer so that the test can choose when each tutorial is destroyed.
  auto first = std::make_unique<FingerTutorial>(std::make_shared<Tap>(Vector3(-1, 0, 0), false));
  auto second = std::make_unique<FingerTutorial>(std::make_shared<Wipe>(Vector3(1, 0, 0)));
  EXPECT_NE(first->finger, second->finger);
  EXPECT_EQ(FingerManager::allTutorials.size(), 2u);
  first->Play();
  second->Play();
  world.RunFor(0.3);
  EXPECT_EQ(first->finger->transform()->position(), Vector3(-1, 0, 0));
  EXPECT_EQ(second->finger->transform()->position(), Vector3(1, 0, 0));

  FingerManager::KillAll();
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_FALSE(second->IsPlaying());
  EXPECT_TRUE(first->finger->isAvaliable());
  EXPECT_TRUE(second->finger->isAvaliable());
  second.reset();
  // KillAll stops the tutorials but keeps them listed; the destructor is what removes an entry, so
  // the first is still there.
  EXPECT_EQ(FingerManager::allTutorials.size(), 1u);

  // A gesture outlives the tutorial that played it, without its chaining.
  auto tap = std::make_shared<Tap>(Vector3(), false);
  int tapCompletions = 0;
  tap->OnComplete([&tapCompletions] { ++tapCompletions; });
  { FingerTutorial gone(tap); }
  // Only the test's own callback is left. One that chained to the tutorial would be run by
  // Complete below, after that tutorial is gone.
  EXPECT_EQ(tap->onCompleteCallbacks.size(), 1u);
  tap->Complete();
  EXPECT_EQ(tapCompletions, 1);

  // Fingers die with their scene; the pool drops them and makes new ones.
  engine::Object::Destroy(first->finger->gameObject());
  world.RunFrames(1);
  // The tutorial goes after its finger here, so its destructor has to cope with a finger that no
  // longer exists.
  first.reset();
  FingerTutorial fresh(std::make_shared<Tap>(Vector3(), false));
  EXPECT_TRUE(fresh.finger);
  EXPECT_FALSE(world.log.Contains(LogType::Error, "")) << world.log.Dump();
}

// Bad input is refused on construction: an empty list, a null gesture, and a drag with a single
// point, which has nowhere to go.
TEST(FingerTutorialTest, ATutorialNeedsGestures) {
  World world(FingerWorld());
  FingerManager::Init();
  EXPECT_THROW(FingerTutorial(std::vector<FingerTutorial::PrimitivePtr>{}),
               engine::ArgumentException);
  EXPECT_THROW(FingerTutorial{FingerTutorial::PrimitivePtr{}}, engine::ArgumentNullException);
  EXPECT_THROW(Drag(std::vector<Vector3>{Vector3()}, 1.0f), engine::ArgumentException);
}

}  // namespace
}  // namespace Kedo_Tutorials::testing
