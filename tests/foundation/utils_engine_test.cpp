// The helpers of Utils that reach into the engine: clip lengths of an animator and the canvas
// group fade routine.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/testing/world.h"
#include "foundation/scheduling/coroutine_handler.h"
#include "foundation/utility/utils.h"
#include "platform/animation.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace Kedo {
namespace {

using engine::LogType;

// These tests run two engine-facing helpers against real scene objects: one looks up clip lengths
// on an animator loaded from a fixture scene, the other fades a canvas group as a routine. Both
// are also given objects that are missing, and must then finish normally, the lookup with an error
// line and the fade with its callback. The fades are measured on real time with the game clock
// stopped.
TEST(UtilsEngineTest, ClipLengthsComeFromTheAnimatorsController) {
  engine::testing::WorldOptions options;
  options.assetsDir = std::string(NIGHTLIGHT_TEST_FIXTURES) + "/anim";
  options.sceneName = "Room";
  engine::testing::World world(options);
  auto* animator = engine::GameObject::Find("Kid")->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_FLOAT_EQ(Utils::GetClipLength(animator, "jump"), 0.8f);
  EXPECT_FLOAT_EQ(Utils::GetClipLength(animator, "idle"), 1.0f);
  // An unknown clip gives a length of 0 and an error line, so a caller waiting for that long does
  // not wait at all.
  EXPECT_EQ(Utils::GetClipLength(animator, "fly"), 0.0f);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "Animator [Kid] have no clip with name: fly"));
  EXPECT_EQ(Utils::GetClipLength(nullptr, "jump"), 0.0f);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "Animator [null] have no clip with name: jump"));
}

class FadeActionTest : public ::testing::Test {
 protected:
  // The world is a member and is therefore built before this body runs, so the objects below have
  // somewhere to live.
  FadeActionTest() {
    panel = engine::GameObject::CreateWithRect("Panel");
    group = panel->AddComponent<engine::CanvasGroup>();
  }
  engine::testing::World world;
  engine::GameObject* panel;
  engine::CanvasGroup* group;
};

TEST_F(FadeActionTest, FadesOnRealTimeAndSwitchesTheObjectAtTheEnds) {
  struct Case {
    const char* name;
    float from, target, duration;
    bool toggle, activeBefore;
    // The expected alpha can differ from the target: 3 is clamped to 1, and the object is then
    // switched as for a full fade in.
    float alpha;
    bool activeAfter;
  };
  // With toggling on, only the two ends touch the object: alpha 0 switches it off and a fade to 1
  // switches it on. A target of 0.5 leaves an inactive object inactive.
  const Case cases[] = {
      {"fade out switches off", 1.0f, 0.0f, 0.5f, true, true, 0.0f, false},
      {"fade in switches on first", 0.0f, 1.0f, 0.5f, true, false, 1.0f, true},
      {"without toggling the object stays", 1.0f, 0.0f, 0.5f, false, true, 0.0f, true},
      {"a target past 1 is clamped", 0.2f, 3.0f, 0.5f, true, false, 1.0f, true},
      {"no duration sets at once", 0.7f, 0.0f, 0.0f, true, true, 0.0f, false},
      {"half way keeps the object as it is", 1.0f, 0.5f, 0.5f, true, false, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one world, so the alpha and the active flag left by the previous one are
    // overwritten first.
    group->SetAlpha(c.from);
    panel->SetActive(c.activeBefore);
    int done = 0;
    engine::Time::SetTimeScale(0.0f);  // real time: a stopped game clock does not hold it back
    CoroutineHandler::Start(Utils::FadeAction(
        group, c.target, c.duration, [&] { ++done; }, c.toggle));
    // Half way through, the alpha must lie strictly between its two ends. Without a duration the
    // fade is already over, so there is no middle to look at.
    if (c.duration > 0.0f) {
      world.RunFor(c.duration / 2);
      EXPECT_EQ(done, 0);
      EXPECT_GT(group->alpha(), std::min(c.from, c.alpha));
      EXPECT_LT(group->alpha(), std::max(c.from, c.alpha));
    }
    // The other half, plus a little for a last frame that falls after the exact end.
    world.RunFor(c.duration / 2 + 0.05);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(group->alpha(), c.alpha);
    EXPECT_EQ(panel->activeSelf(), c.activeAfter);
    EXPECT_EQ(done, 1);
  }
}

TEST_F(FadeActionTest, AGroupThatIsGoneStillEndsTheFadeWithItsCallback) {
  int done = 0;
  CoroutineHandler::Start(Utils::FadeAction(
      nullptr, 0.0f, 0.5f, [&] { ++done; }, true));
  // No frame has run, so a null group ends the fade inside Start.
  EXPECT_EQ(done, 1);

  CoroutineHandler::Start(Utils::FadeAction(
      group, 0.0f, 1.0f, [&] { ++done; }, true));
  world.RunFor(0.3);
  // The group goes away 0.3 seconds into a one-second fade. The callback must still come, and only
  // once, which brings the count to 2.
  engine::Object::Destroy(panel);
  world.RunFor(1.0);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(world.log.Contains(LogType::Exception, "")) << world.log.Dump();
}

}  // namespace
}  // namespace Kedo
