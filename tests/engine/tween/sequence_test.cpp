// Sequences: parts one after another, intervals, callbacks on the timeline, and loops of the
// whole.
#include <gtest/gtest.h>

#include "tests/engine/tween/tween_test_support.h"

namespace engine::tween {
namespace {

using testing::MakeTarget;

// Scale up to 1.4 and back twice in 0.25 s steps, then rest 2 s, for ever.
TEST(SequenceTest, PulseLoopsItsYoyoPartThenRests) {
  // A frame lasts 1/60 s, so 15 frames are 0.25 s. The times noted beside the calls add up from
  // the start of the sequence.
  engine::testing::World world;
  Transform* button = MakeTarget("Play");
  int rounds = 0;
  Sequence pulse =
      Tweens::Sequence()
          .Append(DOScale(button, 1.4f, 0.25f).SetEase(Ease::Linear).SetLoops(4, LoopType::Yoyo))
          .AppendInterval(2.0f)
          .SetLoops(-1)
          .OnStepComplete([&] { ++rounds; });
  // Passing false asks for the length of one round, as endless loops have no finite total: 4 x
  // 0.25 s of scaling plus 2 s of rest.
  EXPECT_NEAR(pulse.Duration(false), 3.0f, 1e-6f);
  world.RunFrames(15);  // 0.25 s: up
  EXPECT_NEAR(button->localScale().x, 1.4f, 1e-4f);
  world.RunFrames(15);  // 0.5 s: down
  EXPECT_NEAR(button->localScale().x, 1.0f, 1e-4f);
  // The fourth step runs from 0.75 s to 1 s. At 0.85 s it has done 0.1 / 0.25 = 0.4 of the way
  // from 1.4 to 1.0, so the scale is 1.4 - 0.4 x 0.4 = 1.24.
  world.RunFrames(21);  // 0.85 s: on the second way down, 0.1 s in
  EXPECT_NEAR(button->localScale().x, 1.24f, 1e-3f);
  world.RunFrames(39);  // 1.5 s: resting
  EXPECT_NEAR(button->localScale().x, 1.0f, 1e-4f);
  // 195 frames in all. The first round ended at 3 s, so the second is 0.25 s in, at the top of its
  // first step, and one completed round has been counted.
  world.RunFrames(105);  // 3.25 s: the next round is up again
  EXPECT_EQ(rounds, 1);
  EXPECT_NEAR(button->localScale().x, 1.4f, 1e-4f);
  EXPECT_TRUE(pulse.IsActive());
}

TEST(SequenceTest, PartsRunInTurnWithTheirCallbacksAndDelays) {
  engine::testing::World world;
  testing::CallLog log;
  Transform* target = MakeTarget();
  Sequence seq = Tweens::Sequence()
                     .Append(DOMove(target, {1.0f, 0.0f, 0.0f}, 0.5f)
                                 .SetEase(Ease::Linear)
                                 .OnStart(log.Note("move start"))
                                 .OnComplete(log.Note("move done")))
                     .AppendCallback(log.Note("between"))
                     .Append(DOMove(target, {1.0f, 2.0f, 0.0f}, 0.5f)
                                 .SetEase(Ease::Linear)
                                 .SetDelay(0.5f)
                                 .OnStart(log.Note("rise start")))
                     .OnComplete(log.Note("sequence done"));
  // A part's delay takes up room on the timeline: 0.5 for the move, 0.5 of waiting and 0.5 for the
  // rise.
  EXPECT_NEAR(seq.Duration(), 1.5f, 1e-6f);
  world.RunFrames(15);
  EXPECT_NEAR(target->position().x, 0.5f, 1e-3f);
  world.RunFrames(30);  // 0.75 s: first part done, second waits out its delay
  EXPECT_EQ(target->position(), Vector3(1.0f, 0.0f, 0.0f));
  // The second part's slot began at 0.5 s, but "rise start" is missing: OnStart waits for the
  // delay to run out at 1 s.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"move start", "move done", "between"}));
  // The rise began at 1 s, so it is 0.25 s into its 0.5 s, halfway up to 2.
  world.RunFrames(30);  // 1.25 s
  EXPECT_NEAR(target->position().y, 1.0f, 1e-3f) << "the rise starts from where the move ended";
  world.RunFrames(15);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(target->position(), Vector3(1.0f, 2.0f, 0.0f));
  EXPECT_EQ(log.calls.back(), "sequence done");
  EXPECT_EQ(log.Count("rise start"), 1);
}

TEST(SequenceTest, RestartLoopsRewindPartsAndRunTheirCallbacksAgain) {
  engine::testing::World world;
  testing::CallLog log;
  Transform* target = MakeTarget();
  Sequence seq = Tweens::Sequence()
                     .AppendCallback(log.Note("begin"))
                     .Append(DOMove(target, {1.0f, 0.0f, 0.0f}, 0.5f)
                                 .SetEase(Ease::Linear)
                                 .OnComplete(log.Note("part done")))
                     .SetLoops(3)
                     .OnComplete(log.Note("done"));
  // The first pass took 0.5 s, which leaves 0.167 s of the second, a third of the move. The target
  // was put back to its start for it, and the callback at the head of the timeline has run again.
  world.RunFrames(40);  // 0.667 s: 1/3 into the second pass
  EXPECT_NEAR(target->position().x, 1.0f / 3.0f, 1e-3f);
  EXPECT_EQ(log.Count("begin"), 2);
  EXPECT_EQ(log.Count("part done"), 1);
  // 90 frames are 1.5 s, exactly three passes. The parts' callbacks come in each pass, the
  // sequence's own once, after the last of them.
  world.RunFrames(50);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"begin", "part done", "begin", "part done",
                                                 "begin", "part done", "done"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST(SequenceTest, YoyoSequenceRunsItsPartsBackWithoutTheirCallbacks) {
  engine::testing::World world;
  testing::CallLog log;
  Transform* target = MakeTarget();
  // The returned handle is not kept. The sequence runs on regardless, so its life does not hang on
  // that object.
  Tweens::Sequence()
      .Append(
          DOMove(target, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete(log.Note("a")))
      .Append(
          DOMove(target, {1.0f, 1.0f, 0.0f}, 0.5f).SetEase(Ease::Linear).OnComplete(log.Note("b")))
      .SetLoops(2, LoopType::Yoyo);
  world.RunFrames(60);
  EXPECT_EQ(target->position(), Vector3(1.0f, 1.0f, 0.0f));
  // 1.75 s in all, 0.75 s of them backwards. The first 0.5 s undid the rise, so y is back at 0,
  // and the other 0.25 s took x halfway back from 1.
  world.RunFrames(45);  // 0.25 s into the first part, running back
  EXPECT_NEAR(target->position().x, 0.5f, 1e-3f);
  EXPECT_NEAR(target->position().y, 0.0f, 1e-3f);
  world.RunFrames(15);
  EXPECT_EQ(target->position(), Vector3::zero());
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a", "b"}));
}

TEST(SequenceTest, KillWithCompleteJumpsToTheEndAndPartsAreRefusedOnceStarted) {
  engine::testing::World world;
  Transform* target = MakeTarget();
  int done = 0;
  Tween part = DOMove(target, {2.0f, 0.0f, 0.0f}, 1.0f);
  Sequence seq = Tweens::Sequence().Append(part).OnComplete([&] { ++done; });
  // A few frames are enough to start the sequence; from then on its list of parts is closed.
  world.RunFrames(3);
  part.Kill();  // a part is its sequence's business
  // Kill on a part just warns and leaves it running, since stopping it alone would leave a hole in
  // the timeline.
  EXPECT_TRUE(part.IsActive());
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "belongs to a sequence"));
  seq.Append(DOScale(target, 2.0f, 1.0f));
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "Sequence.Append was ignored"));
  // With true the sequence first jumps to its end, which puts the target in its final place and
  // runs OnComplete once, and then dies along with its part. The scale stays at one because the
  // refused tween never joined and is not completed with the rest.
  seq.Kill(true);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(part.IsActive());
  EXPECT_EQ(target->position(), Vector3(2.0f, 0.0f, 0.0f));
  EXPECT_EQ(target->localScale(), Vector3::one());
}

TEST(SequenceTest, ASequenceMayHoldAnotherAndPausingHoldsBoth) {
  engine::testing::World world;
  Transform* target = MakeTarget();
  Sequence inner = Tweens::Sequence()
                       .Append(DOMove(target, {1.0f, 0.0f, 0.0f}, 0.5f).SetEase(Ease::Linear))
                       .Append(DOMove(target, {1.0f, 1.0f, 0.0f}, 0.5f).SetEase(Ease::Linear));
  Sequence outer = Tweens::Sequence().AppendInterval(0.5f).Append(inner).SetLoops(2);
  // Here the loops are counted: 0.5 of waiting and 1.0 for the inner sequence, twice.
  EXPECT_NEAR(outer.Duration(), 3.0f, 1e-6f);
  world.RunFrames(60);  // 1 s: the first move of the inner sequence is done
  EXPECT_EQ(target->position(), Vector3(1.0f, 0.0f, 0.0f));
  outer.Pause();
  // Frames spent paused do not move the timeline, so the later sums leave these 30 out.
  world.RunFrames(30);
  EXPECT_EQ(target->position(), Vector3(1.0f, 0.0f, 0.0f));
  outer.Play();
  // 75 running frames are 1.25 s. The inner sequence's second move began at 1 s and is halfway.
  world.RunFrames(15);
  EXPECT_NEAR(target->position().y, 0.5f, 1e-3f);
  // 1.75 s of running time: the second round started at 1.5 s and is still in its opening
  // interval, so the target rests at the start position.
  world.RunFrames(30);  // the second round rewound everything to the start
  EXPECT_EQ(target->position(), Vector3::zero());
  // 180 running frames reach the full 3 s, and the outer sequence ends with the inner one at its
  // final position.
  world.RunFrames(75);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_EQ(target->position(), Vector3(1.0f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace engine::tween
