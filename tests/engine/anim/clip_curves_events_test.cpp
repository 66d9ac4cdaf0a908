// Clips: curves on the object and its children, loops, and events that call methods by name.
#include <gtest/gtest.h>

#include "platform/time.h"
#include "tests/engine/anim/anim_fixture.h"

namespace engine::testing {
namespace {

TEST(ClipTest, CurvesInterpolateLoopAndStep) {
  World world(AnimWorld());
  Kid kid = MakeKid();
  world.RunFrames(15);  // idle at 0.25 s
  EXPECT_NEAR(kid.body->localPosition().x, 0.5f, 1e-4f);
  EXPECT_NEAR(kid.body->localPosition().y, 1.0f, 1e-4f);
  EXPECT_NEAR(kid.toy->color().a, 0.5f, 1e-4f);
  world.RunFrames(30);  // 0.75 s: alpha held at its last key
  EXPECT_NEAR(kid.toy->color().a, 0.0f, 1e-6f);
  world.RunFrames(30);  // 1.25 s: looped round
  EXPECT_NEAR(kid.body->localPosition().x, 0.5f, 1e-3f);

  kid.animator->SetTrigger("joy");
  world.RunFrames(1);  // Joy entered: its first pose
  EXPECT_FALSE(kid.toy->enabled());
  world.RunFrames(15);  // 0.25 s into joy: the toy steps on, the root turns
  EXPECT_TRUE(kid.toy->enabled());
  EXPECT_NEAR(kid.root->transform()->localEulerAngles().z, 45.0f, 1e-2f);
}

TEST(ClipTest, SpriteCurvesSwapSpritesByResourcePath) {
  RegisterTestSpriteLoader();
  World world(AnimWorld());
  Kid kid = MakeKid();
  world.RunFrames(1);
  kid.animator->SetTrigger("run ");
  world.RunFrames(1);
  ASSERT_NE(kid.toy->sprite(), nullptr);
  EXPECT_EQ(kid.toy->sprite()->name(), "star");
  world.RunFrames(12);  // 0.4 s of clip at speed 2
  EXPECT_EQ(kid.toy->sprite()->name(), "moon");
  world.RunFrames(6);
  EXPECT_EQ(kid.toy->sprite(), nullptr) << "a null key clears the sprite";
}

TEST(ClipTest, EventsCallMethodsByNameWithTheirArgumentInTimeOrder) {
  World world(AnimWorld());
  Kid kid = MakeKid();
  world.RunFrames(1);
  kid.animator->SetTrigger("joy");
  world.RunFrames(1);
  world.RunFor(0.5);
  const std::vector<std::string> expected = {"sound 3", "speed 1.5", "say hop", "done"};
  EXPECT_EQ(kid.recorder->calls, expected);
  // Back in Idle; its event at 0.5 s comes once per loop.
  kid.recorder->calls.clear();
  world.RunFor(2.0);
  EXPECT_EQ(kid.recorder->calls, std::vector<std::string>(2, "blink"));
}

TEST(ClipTest, AnEventNobodyReceivesIsReportedOnceAndTheAnimationGoesOn) {
  World world(AnimWorld());
  Kid kid = MakeKid();
  world.RunFrames(1);
  for (int round = 0; round < 3; ++round) {
    kid.animator->SetTrigger("joy");
    world.RunFor(0.6);
  }
  EXPECT_EQ(world.log.Count("f_NobodyHasThis"), 1) << world.log.Dump();
  EXPECT_TRUE(world.log.Contains(
      LogType::Error,
      "Animator Kid: clip \"joy\" has an event calling f_NobodyHasThis, which no "
      "component of Kid has"));
  EXPECT_EQ(std::count(kid.recorder->calls.begin(), kid.recorder->calls.end(), "done"), 3);
}

// A method that destroys the animated object at once must not leave the animator running on.
class SelfDestroyer : public Behaviour {
 public:
  void f_Speed(float) { Object::DestroyImmediate(gameObject()); }
  void Messages(MessageTable& t) override { t.Add("f_Speed", &SelfDestroyer::f_Speed); }
};
NL_REGISTER_COMPONENT(SelfDestroyer, "test");

TEST(ClipTest, AnEventMayDestroyItsOwnObject) {
  World world(AnimWorld());
  Kid kid = MakeKid();
  kid.root->AddComponent<SelfDestroyer>();
  const Ref<GameObject> root(kid.root);
  world.RunFrames(1);
  kid.animator->SetTrigger("joy");
  world.RunFor(0.5);
  EXPECT_FALSE(root);
  world.RunFrames(2);
}

TEST(ClipTest, ALongFrameFiresEveryEventItPassed) {
  WorldOptions options = AnimWorld();
  options.frameStep = 1.0;  // one second a frame
  World world(options);
  Kid kid = MakeKid();
  world.RunFrames(1);
  kid.animator->SetTrigger("joy");
  world.RunFrames(1);           // into joy
  kid.recorder->calls.clear();  // the idle loops' blinks
  world.RunFrames(1);           // the whole clip in one step
  EXPECT_EQ(kid.recorder->calls,
            (std::vector<std::string>{"sound 3", "speed 1.5", "say hop", "done"}));
}

}  // namespace
}  // namespace engine::testing
