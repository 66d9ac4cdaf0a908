// Animators: controllers and clips from files, transitions by trigger, bool, int and float,
// exit times, clip lengths, update modes and enabling.
#include <gtest/gtest.h>

#include "platform/animation.h"
#include "platform/time.h"
#include "tests/engine/anim/anim_fixture.h"

namespace engine::testing {
namespace {

// Plays the fixture kid's controller frame by frame and checks its state, its place in the clip
// and its parameters. A test makes a World, builds a Kid in it, changes parameters between frames
// and runs frames to let the animator act on them. A frame lasts 1/60 s, so durations are checked
// by counting frames. The frame that enters a state shows it at time 0, and the next one is the
// first to move it on. State names are compared as text through this helper.
std::string StateOf(const Animator& animator) {
  return std::string(animator.GetCurrentAnimatorStateInfo().name);
}

TEST(AnimatorTest, ControllerListsItsClipsWithTheirLengths) {
  World world(AnimWorld());
  auto* controller = Resources::Load<RuntimeAnimatorController>("Animators/Kid/kid");
  ASSERT_NE(controller, nullptr);
  std::vector<std::pair<std::string, float>> clips;
  for (AnimationClip* clip : controller->animationClips())
    clips.emplace_back(clip->name(), clip->length());
  // Each clip once, in state order; without "length" a clip lasts until its last key or event.
  const std::vector<std::pair<std::string, float>> expected = {
      {"play", 2.0f}, {"idle", 1.0f}, {"joy", 0.5f}, {"jump", 0.8f}};
  EXPECT_EQ(clips, expected);
  EXPECT_TRUE(controller->animationClips()[1]->isLooping());
  EXPECT_FALSE(controller->animationClips()[2]->isLooping());
  // Four of the five reach EventRecorder; the fifth calls f_NobodyHasThis, which no component has.
  EXPECT_EQ(controller->animationClips()[2]->events().size(), 5u);

  Kid kid = MakeKid();
  // No frame has run yet: the animator already stands in its entry state and its parameters hold
  // their starting values.
  EXPECT_EQ(StateOf(*kid.animator), "Idle");
  EXPECT_EQ(kid.animator->GetInteger("Game"), -1);
  EXPECT_EQ(kid.animator->GetFloat("speed"), 0.5f);
}

TEST(AnimatorTest, ParametersDriveTransitionsInTheFrameTheyAreSet) {
  struct Row {
    const char* what;
    void (*set)(Animator&);
    const char* state;
  };
  // The int and float rows come in pairs, one value that takes the transition and one that does
  // not: 2 against 1 for Game, 3.0 against 2.0 for speed.
  const Row rows[] = {
      {"trigger", [](Animator& a) { a.SetTrigger("joy"); }, "Joy"},
      {"bool", [](Animator& a) { a.SetBool("UpLadder", true); }, "Ladder"},
      {"int equal, from any state", [](Animator& a) { a.SetInteger("Game", 2); }, "Play"},
      {"int not equal", [](Animator& a) { a.SetInteger("Game", 1); }, "Idle"},
      {"float above", [](Animator& a) { a.SetFloat("speed", 3.0f); }, "Fast"},
      {"float below", [](Animator& a) { a.SetFloat("speed", 2.0f); }, "Idle"},
  };
  for (const Row& row : rows) {
    // A World and a Kid for each row, so no parameter set by one row is still set in the next.
    World world(AnimWorld());
    Kid kid = MakeKid();
    world.RunFrames(2);
    row.set(*kid.animator);
    // Exactly one frame: a transition that came a frame late would fail here.
    world.RunFrames(1);
    EXPECT_EQ(StateOf(*kid.animator), row.state) << row.what;
    EXPECT_FALSE(kid.animator->GetTrigger("joy"))
        << row.what << ": a transition spends its trigger";
  }

  World world(AnimWorld());
  Kid kid = MakeKid();
  // A bool keeps its value after the transition, unlike a trigger, so the way back needs it set to
  // false.
  kid.animator->SetBool("UpLadder", true);
  world.RunFrames(1);
  kid.animator->SetBool("UpLadder", false);
  world.RunFrames(1);
  EXPECT_EQ(StateOf(*kid.animator), "Idle") << "IfNot takes the way back";
}

TEST(AnimatorTest, NamesAreExactAndUnknownOnesAreRefusedWithAWarning) {
  World world(AnimWorld());
  Kid kid = MakeKid();
  world.RunFrames(1);
  kid.animator->SetTrigger("run");  // the controller only has "run " with a blank
  world.RunFrames(1);
  EXPECT_EQ(StateOf(*kid.animator), "Idle");
  EXPECT_TRUE(world.log.Contains(LogType::Warning,
                                 "Animator Kid: SetTrigger: no Trigger parameter \"run\""));
  kid.animator->SetBool("Game", true);  // an Int, not a Bool
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "SetBool: no Bool parameter \"Game\""));
  // The refused SetBool must not have touched the Int of the same name.
  EXPECT_EQ(kid.animator->GetInteger("Game"), -1);

  kid.animator->SetTrigger("run ");
  kid.animator->ResetTrigger("run ");
  world.RunFrames(1);
  EXPECT_EQ(StateOf(*kid.animator), "Idle") << "a reset trigger does not fire";
  // The same trigger without the reset does lead to Jump, so it was the reset that kept the kid in
  // Idle above.
  kid.animator->SetTrigger("run ");
  world.RunFrames(1);
  EXPECT_EQ(StateOf(*kid.animator), "Jump");
}

TEST(AnimatorTest, ExitTimeFollowsTheStateSpeedAndATriggerWaitsUntilUsed) {
  World world(AnimWorld());
  Kid kid = MakeKid();
  world.RunFrames(1);
  kid.animator->SetTrigger("run ");
  world.RunFrames(1);
  ASSERT_EQ(StateOf(*kid.animator), "Jump");
  // The length is the clip's own, not divided by the state's speed.
  EXPECT_EQ(kid.animator->GetCurrentAnimatorStateInfo().length, 0.8f);
  // Jump's clip lasts 0.8 s at speed 2: 0.4 s, 24 frames.
  world.RunFrames(23);
  EXPECT_EQ(StateOf(*kid.animator), "Jump");
  // 23 frames at speed 2 play 23/60 * 2 = 0.767 s of the 0.8 s clip, which is 23/24.
  EXPECT_NEAR(kid.animator->GetCurrentAnimatorStateInfo().normalizedTime, 23.0f / 24.0f, 1e-4f);
  world.RunFrames(1);
  EXPECT_EQ(StateOf(*kid.animator), "Lie");

  // A trigger set where no transition uses it stays set until one does.
  kid.animator->SetTrigger("joy");
  world.RunFrames(5);
  EXPECT_TRUE(kid.animator->GetTrigger("joy"));

  // Joy leaves by itself at the end of its clip (0.5 s).
  Kid other = MakeKid();
  world.RunFrames(1);
  other.animator->SetTrigger("joy");
  // The first of these frames enters Joy at 0, so the other 29 reach 29/60 = 0.483 s, just short
  // of the end. The next frame makes it 0.5 s.
  world.RunFrames(30);
  EXPECT_EQ(StateOf(*other.animator), "Joy");
  world.RunFrames(1);
  EXPECT_EQ(StateOf(*other.animator), "Idle");
}

TEST(AnimatorTest, UpdateModeChoosesScaledOrUnscaledTime) {
  World world(AnimWorld());
  Kid normal = MakeKid();
  Kid unscaled = MakeKid();
  unscaled.animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  world.RunFrames(1);
  Time::SetTimeScale(0.0f);
  world.RunFrames(30);
  // Idle's clip lasts 1 s, so normalized time equals seconds. The scaled kid moved only in the
  // frame before the pause; the unscaled one counts 1 + 30 = 31 frames.
  EXPECT_NEAR(normal.animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(unscaled.animator->GetCurrentAnimatorStateInfo().normalizedTime, 31.0f / 60.0f,
              1e-4f);
  // The curve moves the body 2 units a second, so the pose follows unscaled time as well.
  EXPECT_NEAR(unscaled.body->localPosition().x, 2.0f * 31.0f / 60.0f, 1e-4f);
  // Paused time still takes transitions that need no time.
  normal.animator->SetTrigger("joy");
  world.RunFrames(1);
  EXPECT_EQ(StateOf(*normal.animator), "Joy");
}

TEST(AnimatorTest, ADisabledAnimatorHoldsItsStateAndParameters) {
  World world(AnimWorld());
  Kid kid = MakeKid();
  world.RunFrames(6);
  kid.animator->SetEnabled(false);
  // Set while disabled: the trigger is kept but not acted on until the animator is enabled again.
  kid.animator->SetTrigger("joy");
  world.RunFrames(30);
  EXPECT_EQ(StateOf(*kid.animator), "Idle");
  // Still the 6 frames from before, 6/60 s; the 30 disabled frames add nothing and are not caught
  // up later.
  EXPECT_NEAR(kid.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.1f, 1e-4f);
  kid.animator->SetEnabled(true);
  world.RunFrames(1);
  EXPECT_EQ(StateOf(*kid.animator), "Joy");
}

TEST(AnimatorTest, SceneFilesNameTheControllerAndTheUpdateMode) {
  World world(AnimWorld());
  SceneManager::LoadScene("Room");
  world.RunFrames(1);
  auto* kid = GameObject::Find("Kid");
  ASSERT_NE(kid, nullptr);
  auto* animator = kid->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->updateMode(), AnimatorUpdateMode::UnscaledTime);
  ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(animator->runtimeAnimatorController()->name(), "kid");
  auto* copy = Instantiate(animator);
  // The copy points to the same controller object, not to a clone of it.
  EXPECT_EQ(copy->runtimeAnimatorController(), animator->runtimeAnimatorController());
  EXPECT_EQ(copy->updateMode(), AnimatorUpdateMode::UnscaledTime);
  EXPECT_FALSE(world.log.Contains(LogType::Error, "")) << world.log.Dump();
}

}  // namespace
}  // namespace engine::testing
