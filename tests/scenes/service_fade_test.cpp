// The screen fade: one fade at a time, the receivers' events, the real template, and the
// contract that holds when the template is missing.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/ui.h"
#include "tests/scenes/test_assets.h"

namespace Kedo {
namespace {

using engine::LogType;
using testing::FadeProbe;

// Needs a living fade, unlike testing::FadeAlpha(), which checks for null. Call it only after a
// FadeScreen that found its template.
float Alpha() { return ServiceFade::Instance()->fade_group()->alpha(); }
bool Shown() { return ServiceFade::Instance()->gameObject()->activeSelf(); }

class ServiceFadeTest : public ::testing::Test {
 protected:
  // The comma expression puts the fade assets in place before the world that loads them is built.
  // It works only because assets is declared before world, since members are initialised in that
  // order; on the way out the world is destroyed first, while its assets still exist.
  ServiceFadeTest() : world((testing::FadeAssets(assets), assets.World("MainMenu"))) {}
  testing::TestAssets assets;
  engine::testing::World world;
};

TEST_F(ServiceFadeTest, TheRealTemplateMakesAHiddenFadeWithItsLoadingInterface) {
  ServiceFade::SetAlpha(0.0f);  // SetAlpha does not create the agent
  EXPECT_EQ(ServiceFade::Instance(), nullptr);
  // A fade to clear with no duration is the cheapest way to bring the agent into being: it
  // finishes inside the call and leaves the fade hidden.
  ServiceFade::FadeScreen(0.0f, 0.0f, nullptr);
  ServiceFade* fade = ServiceFade::Instance();
  ASSERT_NE(fade, nullptr);
  ASSERT_NE(fade->fade_group(), nullptr);
  ASSERT_NE(fade->background(), nullptr);
  EXPECT_EQ(fade->gameObject()->transform()->parent(), ServiceContainer::canvas());
  EXPECT_EQ(fade->fade_group()->alpha(), 0.0f);
  EXPECT_FALSE(Shown());
  const engine::Color night = fade->default_color();
  // The three channels together stay under 0.6, an average of 0.2 each, so the shade may be
  // retuned without touching the test as long as it remains dark.
  EXPECT_LT(night.r + night.g + night.b, 0.6f) << "a deep night colour";
  EXPECT_EQ(night.a, 1.0f);

  engine::Transform* root = fade->transform();
  // An ASSERT, because the loops would prove nothing with no children and GetChild(0) further down
  // needs one.
  ASSERT_EQ(root->childCount(), 2);
  for (int i = 0; i < root->childCount(); ++i)
    EXPECT_FALSE(root->GetChild(i)->gameObject()->activeSelf());
  ServiceFade::ShowLoadingUI();
  for (int i = 0; i < root->childCount(); ++i)
    EXPECT_TRUE(root->GetChild(i)->gameObject()->activeSelf());
  ServiceFade::HideLoadingUI();
  EXPECT_FALSE(root->GetChild(0)->gameObject()->activeSelf());
  EXPECT_FALSE(world.log.Contains(LogType::Error, "FadeScreen")) << world.log.Dump();
}

TEST_F(ServiceFadeTest, AFadeInterruptedHalfWayHandsOverWhereItStood) {
  FadeProbe probe;
  int firstDone = 0, secondDone = 0;
  ServiceFade::FadeScreen(1.0f, 0.5f, [&] { ++firstDone; });
  EXPECT_TRUE(Shown());
  // The dark event belongs to the start of a darkening fade: it has arrived before a single frame
  // has run.
  EXPECT_EQ(probe.dark, 1);
  world.RunFor(0.2);
  EXPECT_EQ(firstDone, 0);

  // Held weakly so that the test does not keep the job alive itself; otherwise the later check
  // that it was let go could not pass.
  const std::weak_ptr<ServiceFade::FadeJob> interrupted = ServiceFade::fadeJob();
  ASSERT_FALSE(interrupted.expired());
  const float reached = Alpha();
  // 0.2 s of a 0.5 s fade from 0 to 1 gives 0.4. The tolerance of 0.05 covers 0.025 s of frame
  // rounding.
  EXPECT_NEAR(reached, 0.4f, 0.05f);
  EXPECT_NE(ServiceFade::FadeScreen(0.0f, 0.5f, [&] { ++secondDone; }), nullptr);
  EXPECT_EQ(firstDone, 1) << "the interrupted fade's callback runs at the second call";
  EXPECT_TRUE(world.log.Contains(LogType::Warning,
                                 "Kedo SceneLoader ► ServieFade ► The current dimming operation is "
                                 "interrupted to start a new one."));
  // No frame has run since the second call, so that call took its first step itself. With about
  // 0.4 reached, the alpha must lie between roughly 0.3 and 0.4: a restart from full dark would
  // break the upper bound, a jump to clear the lower one.
  EXPECT_LT(Alpha(), reached) << "the second fade starts from the alpha reached";
  EXPECT_GT(Alpha(), reached - 0.1f);
  // The visible event waits for the end of a clearing fade, whereas the dark event comes at the
  // beginning.
  EXPECT_EQ(probe.visible, 0);
  world.RunFrames(1);
  EXPECT_TRUE(interrupted.expired()) << "a stopped job is let go";

  world.RunFor(0.6);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(probe.visible, 1);
  EXPECT_EQ(probe.dark, 1);
  // Still one: the interrupted fade was answered when it was replaced and must not be answered
  // again when its successor ends.
  EXPECT_EQ(firstDone, 1);
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(ServiceFade::fadeJob(), nullptr);
}

TEST_F(ServiceFadeTest, FadesEndAsTheirTargetSays) {
  struct Case {
    const char* name;
    bool startShown;
    float target, duration;
    // Where the alpha ends, which differs from the target when that is out of range: 1.5 ends at
    // 1.0.
    float alpha;
    // A target part of the way leaves visibility as it was, so 0.5 stays hidden from a hidden
    // start and shown from a shown one. Only the two ends switch it.
    bool shown;
    int dark, visible;
    bool synchronous;  // callback before FadeScreen returns, and no handle
  };
  const Case cases[] = {
      {"to dark at once", false, 1.0f, 0.0f, 1.0f, true, 1, 0, true},
      {"to clear at once while hidden", false, 0.0f, 0.0f, 0.0f, false, 0, 1, true},
      {"to clear over time while shown", true, 0.0f, 0.3f, 0.0f, false, 0, 1, false},
      {"half way while hidden", false, 0.5f, 0.3f, 0.5f, false, 0, 0, false},
      {"half way while shown", true, 0.5f, 0.3f, 0.5f, true, 0, 0, false},
      {"past dark clamps", false, 1.5f, 0.2f, 1.0f, true, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts each row in a known state, whatever the last one left behind. It has to come before the
    // probe, which registers itself on construction and would otherwise count this fade's event
    // too.
    ServiceFade::FadeScreen(c.startShown ? 1.0f : 0.0f, 0.0f, nullptr);
    FadeProbe probe;
    int done = 0;
    const engine::RoutineHandle handle =
        ServiceFade::FadeScreen(c.target, c.duration, [&] { ++done; });
    // Read before any frame runs. A timed fade must not have called back yet and must return a
    // handle; an immediate one has called back and returns none.
    EXPECT_EQ(done == 1, c.synchronous);
    EXPECT_EQ(handle == nullptr, c.synchronous);
    // The extra 0.1 s lets timed fades finish, and gives the immediate ones time to show that
    // their callback does not come twice.
    world.RunFor(c.duration + 0.1);
    EXPECT_FLOAT_EQ(Alpha(), c.alpha);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(probe.dark, c.dark);
    EXPECT_EQ(probe.visible, c.visible);
    EXPECT_EQ(done, 1);
  }
  // A fade to where the alpha already is ends in its first step and leaves nothing behind.
  EXPECT_EQ(ServiceFade::FadeScreen(Alpha(), 0.5f, nullptr), nullptr);
  // The last row left the alpha at 1.0, so the call above asked for 1.0 again. With no distance to
  // cover, its 0.5 s do not count: there is no handle and no job.
  EXPECT_EQ(ServiceFade::fadeJob(), nullptr);
}

TEST_F(ServiceFadeTest, ReceiversAreCalledOnceEachInOrderAndAThrowingOneDoesNotStopTheOthers) {
  struct Throwing : IFadeCallbackReceiver {
    void OnScreenBeganToGetDark() override { throw std::runtime_error("banner gone"); }
    void OnScreenBecameFullyVisible() override {}
  } throwing;
  // Added ahead of the probe, so with receivers called in order the exception comes before the
  // probe's turn, and the probe's count shows that the round went on.
  ServiceFade::AddReceiver(&throwing);
  FadeProbe probe;
  // A second registration is ignored: the next fade raises the count to 1, not 2.
  ServiceFade::AddReceiver(&probe);  // already registered by the probe itself
  ServiceFade::FadeScreen(1.0f, 0.0f, nullptr);
  EXPECT_EQ(probe.dark, 1);
  EXPECT_TRUE(
      world.log.Contains(LogType::Exception, "ServiceFade std.runtime_error - banner gone"));
  EXPECT_EQ(ServiceFade::FindReceiver<FadeProbe>(), &probe);

  // Removes by type, without the pointer. The fade to clear that follows would otherwise have
  // given the probe a visible event.
  ServiceFade::RemoveReceiver<FadeProbe>();
  ServiceFade::FadeScreen(0.0f, 0.0f, nullptr);
  EXPECT_EQ(probe.visible, 0);
  // This receiver lives on the stack and was registered by address, so it has to be taken out
  // before the test returns.
  ServiceFade::RemoveReceiver(&throwing);
}

TEST_F(ServiceFadeTest, TheFadeLiesBelowServiceViewsMadeEarlier) {
  engine::GameObject* panelTemplate = engine::GameObject::CreateWithRect("MessagePanel");
  static_cast<engine::RectTransform*>(panelTemplate->transform())
      ->SetAnchoredPosition({12.0f, -30.0f});
  // Made before the fade exists, so creation order alone would put the fade after it. The position
  // check shows that the copy keeps the template's layout under the canvas.
  engine::GameObject* panel = ServiceContainer::InstantiateUI(panelTemplate, false);
  EXPECT_EQ(static_cast<engine::RectTransform*>(panel->transform())->anchoredPosition(),
            engine::Vector2(12.0f, -30.0f));
  ServiceFade::FadeScreen(1.0f, 0.0f, nullptr);
  // The fade takes the first place among its siblings although it came last, so views such as this
  // panel stay above a dark screen.
  EXPECT_EQ(ServiceFade::Instance()->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(panel->transform()->GetSiblingIndex(), 1);
}

TEST_F(ServiceFadeTest, TheServiceCanvasOverlaysEverythingAndBringsAnEventSystem) {
  ASSERT_EQ(engine::EventSystem::current(), nullptr) << "the fixture's scenes have none";
  // Asking for the canvas creates it. The event system is looked for only after a frame has run,
  // further down.
  engine::RectTransform* rect = ServiceContainer::canvas();
  engine::GameObject* canvasObject = rect->gameObject();
  EXPECT_EQ(canvasObject->name(), "ServiceCanvas");
  EXPECT_EQ(rect->parent(), ServiceContainer::gameObject()->transform());
  auto* canvas = canvasObject->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(canvas->sortingOrder(), 32766);
  EXPECT_NE(canvasObject->GetComponent<engine::GraphicRaycaster>(), nullptr);
  auto* scaler = canvasObject->GetComponent<engine::CanvasScaler>();
  ASSERT_NE(scaler, nullptr);
  EXPECT_EQ(scaler->uiScaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(scaler->screenMatchMode(), engine::CanvasScaler::ScreenMatchMode::Expand);
  EXPECT_EQ(scaler->referenceResolution(), engine::CanvasScaler::kDefaultReferenceResolution);

  world.RunFrames(1);
  engine::GameObject* events = engine::GameObject::Find("EventSystem");
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(engine::EventSystem::current(), events->GetComponent<engine::EventSystem>());
  auto* module = events->GetComponent<engine::StandaloneInputModule>();
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(module->forceModuleActive());

  // A destroyed canvas is made again, without a second event system.
  engine::Object::Destroy(canvasObject);
  // Destruction takes effect with the frame, so one must pass before the canvas is asked for
  // again.
  world.RunFrames(1);
  EXPECT_NE(ServiceContainer::canvas(), nullptr);
  // Gives the new canvas the same frame in which the first one got its event system; the count of
  // one then shows that the existing system was kept.
  world.RunFrames(1);
  EXPECT_EQ(engine::FindObjectsOfType<engine::EventSystem>().size(), 1u);
}

// Without the template nothing is drawn, but callers still get their events and callbacks.
class MissingFadeTemplateTest : public ::testing::Test {
 protected:
  // Uses the plain fade fixture in place of FadeAssets, with the same order: files first, then the
  // world.
  MissingFadeTemplateTest() : world((assets.Fixture("fade"), assets.World("MainMenu"))) {}
  testing::TestAssets assets;
  engine::testing::World world;
};

TEST_F(MissingFadeTemplateTest, EventsAndCallbacksComeAtOnce) {
  struct Case {
    float target;
    int dark, visible;
  };
  // The limits are not symmetrical. 0.05 already counts as clear and sends the visible event, but
  // 0.95 does not count as dark; of these targets only 1.0 sends the dark event.
  const Case cases[] = {{1.0f, 1, 0}, {0.95f, 0, 0}, {0.5f, 0, 0}, {0.05f, 0, 1}, {0.0f, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    FadeProbe probe;
    int done = 0;
    // The 0.5 s are ignored when there is nothing to draw. The callback has run by the time the
    // call returns, so a caller waiting on it is not left hanging.
    EXPECT_EQ(ServiceFade::FadeScreen(c.target, 0.5f, [&] { ++done; }), nullptr);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(probe.dark, c.dark);
    EXPECT_EQ(probe.visible, c.visible);
  }
  // Five calls have created no agent, so the static calls at the end run without one; getting
  // through them is the whole check.
  EXPECT_EQ(ServiceFade::Instance(), nullptr);
  EXPECT_TRUE(world.log.Contains(LogType::Warning,
                                 "Kedo.ServiceFade: Prefab not found to path FadeScreen"));
  ServiceFade::SetAlpha(1.0f);  // nothing to set, nothing to fail
  ServiceFade::ShowLoadingUI();
}

}  // namespace
}  // namespace Kedo
