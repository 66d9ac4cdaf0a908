// Ending and holding tweens: kill, complete, kill by target, pause and play, safe mode, and
// handles that outlive their tween.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/tween/tween_test_support.h"

namespace engine::tween {
namespace {

using testing::MakeTarget;

// Each way of ending runs in a World of its own, half way through a linear one-second move to x =
// 1: 30 frames of 1/60 s put x at 0.5. The expected x thus tells a tween stopped where it was from
// one sent to its end.
TEST(TweenControlTest, KillLeavesTheValueAndCompleteJumpsToTheEnd) {
  struct Case {
    const char* name;
    void (*end)(Tween&);
    float x;
    int completes;
  } cases[] = {
      {"Kill()", [](Tween& t) { t.Kill(); }, 0.5f, 0},
      {"Kill(true)", [](Tween& t) { t.Kill(true); }, 1.0f, 1},
      {"Complete()", [](Tween& t) { t.Complete(); }, 1.0f, 1},
  };
  for (const Case& c : cases) {
    engine::testing::World world;
    Transform* target = MakeTarget();
    int completes = 0;
    Tween t = DOMove(target, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
      ++completes;
    });
    world.RunFrames(30);
    c.end(t);
    EXPECT_FALSE(t.IsActive()) << c.name;
    EXPECT_NEAR(target->position().x, c.x, 1e-3f) << c.name;
    EXPECT_EQ(completes, c.completes) << c.name;
    // Another half second would carry a tween that still ran to x = 1, so for Kill() the unchanged
    // 0.5 proves the stop. The other two rows stand at 1 already.
    world.RunFrames(30);
    EXPECT_NEAR(target->position().x, c.x, 1e-3f) << c.name << ": nothing moves it any more";
    t.Kill(true);  // inert handle
    EXPECT_EQ(completes, c.completes) << c.name;
  }
}

// Kill(true) makes the pending call at once, inside Kill, before a single frame has run, while a
// bare Kill() drops it. The second callback adds 10 instead of 1 so that the sum shows which of
// the two was made.
TEST(TweenControlTest, KillOfADelayedCallDecidesWhetherItIsMade) {
  engine::testing::World world;
  int calls = 0;
  Tween kept = DOVirtual::DelayedCall(5.0f, [&] { ++calls; });
  Tween dropped = DOVirtual::DelayedCall(5.0f, [&] { calls += 10; });
  dropped.Kill();
  kept.Kill(true);
  EXPECT_EQ(calls, 1);
  // This runs past the 5 s at which both calls were due, so a call made late or a second time
  // would change the sum.
  world.RunFor(6.0);
  EXPECT_EQ(calls, 1);
}

TEST(TweenControlTest, KillByTargetEndsOnlyThatTargetsTweens) {
  engine::testing::World world;
  Transform* kid = MakeTarget("Kid");
  Transform* other = MakeTarget("Other");
  int completes = 0;
  DOMove(kid, {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completes; });
  DOScale(kid, 2.0f, 1.0f).OnComplete([&] { ++completes; });
  Tween untouched = DOMove(other, {5.0f, 0.0f, 0.0f}, 1.0f);
  // A virtual tween moves no object, so only SetTarget ties it to the kid. It is the third tween
  // counted by the Kill below, beside the move and the scale.
  Tween virt = DOVirtual::Float(0.0f, 1.0f, 1.0f, nullptr).SetTarget(kid);
  world.RunFrames(10);
  EXPECT_EQ(Tweens::Kill(kid), 3);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(virt.IsActive());
  EXPECT_TRUE(untouched.IsActive());
  // Ten of 60 frames have moved the kid part of the way. The exact comparison after ten more
  // frames shows that nothing writes to its position any longer.
  const Vector3 where = kid->position();
  world.RunFrames(10);
  EXPECT_EQ(kid->position(), where);

  DOMove(kid, {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completes; });
  // No frame has run since this move was made. Completing it must still put the kid at the end
  // value and call OnComplete, even though the tween never advanced.
  EXPECT_EQ(Tweens::Kill(kid, true), 1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kid->position(), Vector3(5.0f, 0.0f, 0.0f));
  // Null is no wildcard: the tween on the other object is still active here, yet nothing is
  // counted.
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST(TweenControlTest, PauseAllAndPlayAllReturnWhatTheyChanged) {
  engine::testing::World world;
  Transform* target = MakeTarget();
  int pauses = 0;
  Tween move =
      DOMove(target, {1.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).OnPause([&] { ++pauses; });
  Tween held = DOVirtual::Float(0.0f, 1.0f, 1.0f, nullptr);
  // Paused by hand before PauseAll, this one must be missing from the list that PauseAll returns,
  // or resuming from that list would start it too.
  held.Pause();
  Tween call = DOVirtual::DelayedCall(0.5f, nullptr);
  // 15 frames are 0.25 s: the move is at a quarter of its way and the delayed call has 0.25 s
  // left.
  world.RunFrames(15);

  const std::vector<Tween> paused = Tweens::PauseAll();
  // The handles come back in the order the tweens were made, and the vector comparison relies on
  // that order.
  EXPECT_EQ(paused, (std::vector<Tween>{move, call}));
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(move.IsPlaying());
  EXPECT_EQ(Tweens::TotalPlayingTweens(), 0);
  // Two seconds are more than either tween had left, so a pause that failed would show as x = 1 or
  // as a call no longer active.
  world.RunFor(2.0);
  EXPECT_NEAR(target->position().x, 0.25f, 1e-3f);
  EXPECT_TRUE(call.IsActive());

  // Resume only what the pause stopped: the tween held before stays held.
  for (Tween t : paused) t.Play();
  EXPECT_FALSE(held.IsPlaying());
  world.RunFrames(15);
  EXPECT_NEAR(target->position().x, 0.5f, 1e-3f);
  // The move is playing again and is therefore not reported; only the held tween changes state
  // here.
  EXPECT_EQ(Tweens::PlayAll(), (std::vector<Tween>{held}));
  EXPECT_EQ(Tweens::TotalPlayingTweens(), Tweens::TotalActiveTweens());
}

// In both modes the tweens of a destroyed target end without calling their callbacks. Safe mode
// decides only whether a warning is logged.
TEST(TweenControlTest, ATweenWhoseTargetDiedIsDroppedQuietlyInSafeMode) {
  struct Case {
    bool safeMode;
    bool warns;
  } cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases) {
    engine::testing::World world;
    // Verbose logging is set in both rows, so whether the warning appears depends on safeMode
    // alone.
    Tweens::Init(false, c.safeMode, LogBehaviour::Verbose);
    Transform* target = MakeTarget();
    int calls = 0;
    Tween move =
        DOMove(target, {1.0f, 0.0f, 0.0f}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] {
          ++calls;
        });
    Tween part = DOScale(target, 2.0f, 0.5f).OnUpdate([&] { ++calls; });
    int sequenceDone = 0;
    Sequence seq =
        Tweens::Sequence().Append(part).AppendInterval(0.5f).OnComplete([&] { ++sequenceDone; });
    world.RunFrames(5);
    calls = 0;
    Object::Destroy(target->gameObject());
    world.RunFrames(1);  // destroyed at the end of this frame
    // The tweens may still advance in the frame that ends with the destruction, so the count
    // starts again here and holds only what is called after the target is gone.
    calls = 0;
    world.RunFrames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(seq.IsActive()) << "a sequence goes on without its dropped part";
    // The sequence lasts 0.5 s for the part and 0.5 s for the interval. With the frames already
    // run, one more second takes it past its end, and it completes once although its first part
    // was dropped.
    world.RunFor(1.0);
    EXPECT_EQ(sequenceDone, 1);
    EXPECT_EQ(world.log.Contains(LogType::Warning, "its target was destroyed"), c.warns)
        << world.log.Dump();
  }
}

TEST(TweenControlTest, HandlesStayInertAfterTheirSlotIsReused) {
  engine::testing::World world;
  Tween old = DOVirtual::Float(0.0f, 1.0f, 0.1f, nullptr);
  // 0.1 s is 6 frames, so after 10 the tween has ended and its slot is free.
  world.RunFrames(10);
  EXPECT_FALSE(old.IsActive());
  int fresh = 0;
  Tween reused = DOVirtual::Float(0.0f, 1.0f, 1.0f, nullptr).OnComplete([&] { ++fresh; });
  EXPECT_EQ(reused.slot(), old.slot()) << "the slot is recycled";
  // Each of these calls would change the new tween if a handle were matched by its slot alone: it
  // would complete early, pause, or get five loops and another callback. Any final count but 1
  // shows such a mix-up.
  old.Kill(true);
  old.Pause();
  old.SetLoops(5).OnComplete([&] { fresh += 10; });
  EXPECT_TRUE(reused.IsPlaying());
  world.RunFor(1.1);
  EXPECT_EQ(fresh, 1);
  EXPECT_FALSE(Tween().IsActive());
}

TEST(TweenControlTest, CallbacksMayCreateAndKillTweensIncludingTheirOwn) {
  engine::testing::World world;
  Transform* target = MakeTarget();
  // Declared ahead of its tween because the callback captures it by reference. The handle is
  // assigned before the first frame runs, so the callback finds it filled in.
  Tween self;
  Tween victim = DOMove(target, {0.0f, 9.0f, 0.0f}, 1.0f);
  int chained = 0;
  int laterUpdates = 0;
  self = DOVirtual::Float(0.0f, 1.0f, 1.0f, [&](float v) {
           // With a linear ease the value is 5/60 = 0.083 after five frames and 0.1 after six, so
           // the rest runs in the sixth frame, the last of the first RunFrames.
           if (v < 0.1f) return;
           victim.Kill();
           self.Kill();  // its own update
           // Made during the pass: it waits for the next frame, then runs to its end.
           DOVirtual::DelayedCall(0.0f, [&] { ++chained; });
           DOVirtual::Float(0.0f, 1.0f, 1.0f, nullptr).OnUpdate([&] { ++laterUpdates; });
         }).SetEase(Ease::Linear);
  Tween after = DOVirtual::Float(0.0f, 1.0f, 1.0f, nullptr);  // behind the victim in the list
  world.RunFrames(6);
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(victim.IsActive());
  EXPECT_TRUE(after.IsActive());
  // Even a call with a delay of zero is not made in the pass that created it.
  EXPECT_EQ(chained, 0);
  world.RunFrames(1);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(laterUpdates, 1);
  EXPECT_NEAR(after.Elapsed(), 7.0f / 60.0f, 1e-4f) << "advanced every frame, none skipped";
}

TEST(TweenControlTest, ACompletingTweenMayStartItsSuccessorOnTheSameTarget) {
  engine::testing::World world;
  Transform* kid = MakeTarget("Kid");
  int legs = 0;
  // A walk whose end starts the next leg, killing tweens on the kid first.
  std::function<void()> walkOn;
  // The function captures itself by reference so that it can hand itself on as the next callback.
  // The first leg ends with legs = 1 and starts a move to y = 2, the second starts one to y = 3,
  // and the third call returns at legs = 3 without a successor.
  walkOn = [&] {
    ++legs;
    if (legs > 2) return;
    // This runs inside the callback of the tween that is just completing, so it must cope with
    // that tween. The next leg has to be made after it, or it would be killed as well.
    Tweens::Kill(kid);
    DOMove(kid, {0.0f, static_cast<float>(legs + 1), 0.0f}, 0.2f).OnComplete(walkOn);
  };
  DOMove(kid, {0.0f, 1.0f, 0.0f}, 0.2f).OnComplete(walkOn);
  // Three legs of 0.2 s leave room within the second for each successor to begin a frame late.
  world.RunFor(1.0);
  EXPECT_EQ(legs, 3);
  EXPECT_EQ(kid->position(), Vector3(0.0f, 3.0f, 0.0f));
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST(TweenControlTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  engine::testing::World world;
  int completes = 0;
  // OnUpdate throws whenever it is called, yet the tween must go on advancing to its completion
  // and then free itself.
  Tween t = DOVirtual::Float(0.0f, 1.0f, 0.1f, nullptr)
                .OnUpdate([] { throw std::runtime_error("update broke"); })
                .OnComplete([&] { ++completes; });
  world.RunFrames(10);
  EXPECT_TRUE(world.log.Contains(LogType::Exception, "update broke"));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST(TweenControlTest, CapacityGrowsPastItsReserveAndVerboseSaysSo) {
  engine::testing::World world;
  TweenSettings settings;
  settings.logBehaviour = LogBehaviour::Verbose;
  settings.tweenersCapacity = 2;
  settings.sequencesCapacity = 1;
  Tweens::Init(settings);
  std::vector<Tween> many;
  for (int i = 0; i < 5; ++i) many.push_back(DOVirtual::Float(0.0f, 1.0f, 0.5f, nullptr));
  EXPECT_EQ(Tweens::TotalActiveTweens(), 5);
  // Five tweens exceed the reserve of two. The message naming 8 may appear just once, not for each
  // tween added.
  EXPECT_EQ(world.log.Count("capacity; it grows to 8"), 1) << world.log.Dump();
  world.RunFor(0.6);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

}  // namespace
}  // namespace engine::tween
