// The service panels as a player meets them: dialogue panels and their blocker, the pause
// panel, the warning panel in its uses (quit question, timed close, fallback without a
// template, waiting texts), and taps that must count once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/bootstrap/service_container.h"
#include "foundation/pause/pause_manager.h"
#include "localization/localization_manager.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "service_ui/layout/endless_rotation.h"
#include "service_ui/ordered_views/ordered_game_object.h"
#include "service_ui/ordered_views/ordered_views_manager.h"
#include "service_ui/panels/pause_panel.h"
#include "service_ui/panels/quit_menu.h"
#include "service_ui/panels/service_message.h"
#include "service_ui/warning_panel.h"
#include "service_ui/warning_texts.h"
#include "tests/service_ui/panels_test_support.h"

namespace Kedo {
namespace {

using testing::Active;
using testing::ScreenPointOf;

// Drives the service panels through simulated frames, taps and key presses, then checks what a
// player would notice: active objects, scale, text, pause state. A test builds a fresh world,
// creates a panel inside it, lets frames pass and steps time past an animation before it looks
// again. The ordered views, the pause flag and the current warning panel are reached through
// static calls, so closing a panel is often checked there as well as on the panel itself.
const engine::Vector2 kCorner(12.0f, 12.0f);  // on the blocker, away from every panel body

// ---- Dialogue panels -------------------------------------------------------------------------

TEST(DialoguePanelTest, TapsOnTheBlockerDuringTheOpeningDoNotCloseIt) {
  engine::testing::World world(testing::PanelsWorld());
  DialoguePanel* dialogue = testing::MakeDialogue(false, true);
  world.RunFrames(1);
  EXPECT_FALSE(Active(dialogue->blocker.get())) << "hidden at start";

  dialogue->ShowPannel(true, true);
  world.RunFrames(2);
  world.TapScreen(kCorner);  // 4 frames, well inside the 0.2 s animation
  EXPECT_TRUE(dialogue->isVisible());
  // Another 0.2 s on top of the frames already run carries the opening past its end, so the body
  // must have reached full scale.
  world.RunFor(0.2);
  EXPECT_NEAR(dialogue->pannel->localScale().x, 1.0f, 1e-4f);

  // The same point as before now closes the panel, which proves the first tap was refused for its
  // timing and not because it missed the blocker.
  world.TapScreen(kCorner);
  EXPECT_FALSE(dialogue->isVisible());
  // The panel counts as invisible straight after the tap, but its objects are looked at only after
  // 0.25 s, which leaves room for the 0.2 s animation.
  world.RunFor(0.25);
  EXPECT_FALSE(Active(dialogue->blocker.get()));
  EXPECT_FALSE(Active(dialogue->pannel.get()));
}

TEST(DialoguePanelTest, AnExternalLinkPanelUnderAHigherView) {
  struct Case {
    bool disable_on_overlap_view;
    bool backWhenTheViewLeaves;
  };
  // The two flags are opposites: a panel disabled by an overlapping view stays closed when that
  // view goes, one that is merely hidden returns.
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.disable_on_overlap_view ? "closes for good" : "only hides");
    engine::testing::World world(testing::PanelsWorld());
    DialoguePanel* dialogue = testing::MakeDialogue(true, c.disable_on_overlap_view);
    world.RunFrames(1);
    dialogue->ShowPannel(true, false);
    // Once shown, the link panel is itself one ordered view; the higher object can cover it only
    // because both stand in the same order.
    EXPECT_EQ(OrderedViewsManager::count(), 1);

    engine::GameObject* higher = engine::GameObject::Create("Higher");
    higher->AddComponent<OrderedGameObject>();  // registers on top
    world.RunFor(0.3);
    EXPECT_FALSE(Active(dialogue->pannel.get())) << "covered";
    // The body is inactive in both cases, so only isVisible tells them apart: it stays true for a
    // panel that waits to come back and turns false for one closed for good.
    EXPECT_EQ(dialogue->isVisible(), !c.disable_on_overlap_view);

    // Nothing calls ShowPannel again, so whatever reappears was brought back by the ordered views
    // alone.
    higher->SetActive(false);  // leaves the ordered views
    world.RunFor(0.3);
    EXPECT_EQ(Active(dialogue->pannel.get()), c.backWhenTheViewLeaves);
    EXPECT_EQ(Active(dialogue->blocker.get()), c.backWhenTheViewLeaves);
  }
}

// ---- The pause panel -------------------------------------------------------------------------

PausePanel* MakePausePanel() {
  // Needs a live world: the template comes from its assets and the copy is parented to its service
  // canvas.
  auto* prefab = engine::Resources::Load<engine::GameObject>("UI/PausePanel");
  EXPECT_NE(prefab, nullptr);
  return engine::Instantiate(prefab, ServiceContainer::canvas(), false)->GetComponent<PausePanel>();
}

TEST(PausePanelTest, FollowsThePauseKeepsTheScreenAwakeAndRestoresItsSleep) {
  // Two device settings are tried because a panel that put back a fixed value on closing would
  // pass with one of them and fail with the other.
  struct Case {
    int deviceSetting;
  };
  for (const Case c :
       {Case{engine::SleepTimeout::SystemSetting}, Case{engine::SleepTimeout::NeverSleep}}) {
    SCOPED_TRACE(c.deviceSetting);
    engine::testing::World world(testing::PanelsWorld());
    // Set before the panel exists, so that whenever the panel reads the setting it must put back
    // later, it finds this value.
    engine::Screen::SetSleepTimeout(c.deviceSetting);
    PausePanel* pause = MakePausePanel();
    world.RunFrames(1);
    EXPECT_FALSE(Active(pause->pannel.get()));

    PauseManager::SetPause(true);
    world.RunFor(0.3);  // animated on real time while the game stands still
    EXPECT_TRUE(Active(pause->pannel.get()));
    EXPECT_NEAR(pause->pannel->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);

    // The tap has to end the pause itself, not just hide the panel, hence the check on
    // PauseManager before the closing time has run.
    world.TapScreen(kCorner);  // beside the panel: the game goes on
    EXPECT_FALSE(PauseManager::IsPaused());
    world.RunFor(0.3);
    EXPECT_FALSE(Active(pause->pannel.get()));
    EXPECT_EQ(engine::Screen::sleepTimeout(), c.deviceSetting);
  }
}

TEST(PausePanelTest, TheBackKeyTogglesThePauseAndLeavingThePanelEndsIt) {
  engine::testing::World world(testing::PanelsWorld());
  PausePanel* pause = MakePausePanel();
  world.RunFrames(1);
  // The body is still hidden here, yet the panel already answers the back key; the first press
  // pauses and the second resumes.
  world.PressKey(engine::KeyCode::Escape);
  EXPECT_TRUE(PauseManager::IsPaused());
  world.RunFor(0.3);
  EXPECT_TRUE(Active(pause->blocker.get()));
  world.PressKey(engine::KeyCode::Escape);
  EXPECT_FALSE(PauseManager::IsPaused());

  PauseManager::SetPause(true);
  // Switching off the panel's own object while paused must release the pause at once, with no
  // frame in between, or the game would stand still with no panel left to end it.
  pause->gameObject()->SetActive(false);
  EXPECT_FALSE(PauseManager::IsPaused());
}

// ---- The warning panel -----------------------------------------------------------------------

TEST(WarningPanelTest, ShowWarningTryLaterKeepsThePanelAlreadyShown) {
  engine::testing::World world(testing::PanelsWorld());
  WarningPanel* shown = WarningPanel::Show("Saved drawing", false, true);
  world.RunFrames(1);
  // A panel is already up, so the call returns that one and drops its own text; the count of one
  // below shows that no second view was made.
  EXPECT_EQ(WarningPanel::ShowWarningTryLater(false, true), shown);
  EXPECT_EQ(shown->warning_text->text(), "Saved drawing");
  EXPECT_EQ(OrderedViewsManager::count(), 1);

  // Hiding gives up the place as current panel immediately, although the old object still lives
  // through its closing. The next call therefore has to create a new panel with the error text.
  shown->HideMessage();
  WarningPanel* error = WarningPanel::ShowWarningTryLater(false, true);
  EXPECT_NE(error, shown);
  EXPECT_EQ(error->warning_text->text(), "Oh, something broken. Please try again later.");
}

TEST(WarningPanelTest, TwoBackPressesOpenAndCloseTheQuitQuestion) {
  engine::testing::World world(testing::PanelsWorld());
  auto* menu = engine::GameObject::Create("Title")->AddComponent<QuitMenu>();
  world.RunFrames(1);

  world.PressKey(engine::KeyCode::Escape);
  ASSERT_TRUE(menu->panel);
  // Keep the plain pointer now: the menu's own reference is empty after the second press, while
  // the panel itself can still be read until it is destroyed.
  WarningPanel* question = menu->panel.get();
  EXPECT_EQ(WarningPanel::current(), question);
  EXPECT_EQ(question->warning_text->text(), "Do you want to quit?");
  EXPECT_TRUE(Active(question->accept_button.get()));
  EXPECT_TRUE(Active(question->cancel_button.get()));
  EXPECT_EQ(question->transform()->GetSiblingIndex(), 0) << "below the fade";

  world.PressKey(engine::KeyCode::Escape);
  EXPECT_FALSE(menu->panel);
  EXPECT_TRUE(question->disposed);
  // A closed panel is destroyed after half a second, so 0.6 s is enough for it to leave both the
  // current slot and the ordered views.
  world.RunFor(0.6);
  EXPECT_FALSE(WarningPanel::IsShown());
  EXPECT_EQ(OrderedViewsManager::count(), 0) << "gone from the ordered views with the panel";
  // The second back press counts as a refusal: it closes the question without asking the engine to
  // quit.
  EXPECT_FALSE(world.engine().quitRequested());
}

TEST(WarningPanelTest, ATimedCloseRunsOnRealTimeWhileTheGameIsPaused) {
  engine::testing::World world(testing::PanelsWorld());
  // A Ref and not a plain pointer, because it is tested after the object is destroyed and must
  // then read as empty.
  engine::Ref<WarningPanel> shown = &WarningPanel::Show("Sleep tight", true, false)->HideMessage(3);
  PauseManager::SetPause(true);
  // 2.9 s is just short of the 3 s close, 2.9 + 0.2 = 3.1 s just past it, and a further 0.6 s
  // gives 3.7 s, beyond the destruction at about 3.5 s.
  world.RunFor(2.9);
  EXPECT_FALSE(shown->disposed);
  world.RunFor(0.2);
  EXPECT_TRUE(shown->disposed);
  world.RunFor(0.6);
  EXPECT_FALSE(shown) << "destroyed half a second after closing";
}

TEST(WarningPanelTest, WithoutATemplateTheInvisiblePanelKeepsTheChainsWorking) {
  engine::testing::World world(testing::NoTemplatesWorld());
  int accepted = 0;
  WarningPanel& shown =
      WarningPanel::Show("Nobody sees me", false, true)->OnAccept([&] { ++accepted; }, true);
  EXPECT_TRUE(shown.is_empty_prefab);
  // With no template to copy, the panel component sits on the service container's own object,
  // which is why its removal must spare that object.
  EXPECT_EQ(shown.gameObject(), ServiceContainer::gameObject());
  EXPECT_TRUE(world.log.Contains("Kedo.WarningPanel: Prefab not found to path WarningPanel"));
  EXPECT_EQ(OrderedViewsManager::count(), 0) << "an invisible view must not cover the others";
  bool value = true;
  // There is no toggle to read, so the call reports failure instead of a value.
  EXPECT_FALSE(shown.TryGetToggleValue(value));
  EXPECT_EQ(WarningPanel::current(), &shown);

  engine::Ref<WarningPanel> fallback = &shown;
  fallback->HideMessage(0.5f);  // timing still works
  // The wait leaves only 0.1 s after the timed close, so the fallback must go without the half
  // second that a panel made from a template lingers.
  world.RunFor(0.6);
  EXPECT_FALSE(fallback);
  EXPECT_TRUE(ServiceContainer::gameObject()->activeSelf()) << "the container stays";
  // A timed close is not an answer: the accept action stays unused.
  EXPECT_EQ(accepted, 0);

  ServiceMessage* message = ServiceMessage::Show("Hello", 0.0f);
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->is_empty_prefab);
  // The chained calls must work with nothing on screen to move or to write in.
  message->SetPosition(7).SetMessage("x");
  ServiceMessage::Hide(0.0f);
  EXPECT_TRUE(ServiceContainer::gameObject()->activeSelf());
}

TEST(WarningPanelTest, PleaseWaitSpeaksTheLanguage) {
  struct Case {
    Language lang;
    const char* text;
  };
  // The table is asked directly with a language, before any world exists. Romanian expects the
  // same words as English.
  const Case cases[] = {
      {Language::Portuguese, "Por favor aguarde"},
      {Language::Romanian, "Please wait"},
      {Language::Russian, "Пожалуйста, подождите"},
      {Language::Arabic, "ارجوك انتظر"},
      {Language::German, "Warten Sie mal"},
      {Language::English, "Please wait"},
      {Language::French, "S'il vous plaît, attendez"},
  };
  for (const Case& c : cases) EXPECT_EQ(WarningTexts::PleaseWait(c.lang), c.text);

  engine::testing::World world(testing::PanelsWorld());
  LocalizationManager::SetLanguage(Language::Portuguese);
  world.RunFrames(2);
  // Stop here if the language did not take, since the panel's text is compared with the Portuguese
  // words.
  ASSERT_EQ(LocalizationManager::GetLanguage(), Language::Portuguese);
  WarningPanel* wait = WarningPanel::ShowPleaseWait(true, true);
  EXPECT_EQ(wait->warning_text->text(), "Por favor aguarde");
  EXPECT_TRUE(Active(wait->process_indicator.get()));
  EXPECT_NE(wait->process_indicator->GetComponent<EndlessRotation>(), nullptr);
  world.RunFor(0.5);
  // The fill swings between 0 and 1 with real time: at 1.3 s PingPong gives 0.7. The tolerance
  // covers the time between the last drawn frame and this reading.
  EXPECT_NEAR(wait->process_indicator->fillAmount(),
              engine::Mathf::PingPong(engine::Time::realtimeSinceStartup(), 1.0f), 0.02f);

  world.TapScreen(kCorner);  // beside the panel
  EXPECT_TRUE(wait->disposed);
}

TEST(WarningPanelTest, UnderAHigherViewThePanelHidesAndComesBackAsItWas) {
  engine::testing::World world(testing::PanelsWorld());
  WarningPanel* shown =
      &WarningPanel::Show("Wait a little", false, true)->SetEndlessProgress(false);
  world.RunFrames(1);
  engine::GameObject* higher = engine::GameObject::Create("Higher");
  higher->AddComponent<OrderedGameObject>();
  // No frame has run since the higher view was added, so the hiding happens within the
  // registration itself.
  EXPECT_FALSE(Active(shown));
  // Time passes while the panel is hidden. The fill is compared with the real clock below, so an
  // indicator that resumed from where it stopped would be off.
  world.RunFor(1.3);

  higher->SetActive(false);
  EXPECT_TRUE(Active(shown));
  EXPECT_EQ(WarningPanel::current(), shown);
  world.RunFrames(2);
  EXPECT_NEAR(shown->process_indicator->fillAmount(),
              engine::Mathf::PingPong(engine::Time::realtimeSinceStartup(), 1.0f), 0.02f)
      << "the endless indicator runs again";
}

TEST(WarningPanelTest, TwoFingersOnAcceptRunTheActionOnce) {
  engine::testing::World world(testing::PanelsWorld());
  int accepted = 0;
  WarningPanel* shown = &WarningPanel::Show("Go to bed?", false, true)
                             ->OnAccept([&] { ++accepted; }, true)
                             .OnCancel(nullptr, true);
  world.RunFrames(1);
  // Read after a frame has run, from the button's actual place on the canvas.
  const engine::Vector2 accept = ScreenPointOf(shown->accept_button.get());
  // Both fingers are down before either lifts, so each release could count as a click. The first
  // one accepts and closes the panel; the second finds it disposed and must not run the action
  // again.
  world.PressScreen(accept, 0);
  world.PressScreen(accept, 1);
  world.ReleaseScreen(accept, 0);
  world.ReleaseScreen(accept, 1);
  EXPECT_EQ(accepted, 1);
  EXPECT_TRUE(shown->disposed);
}

}  // namespace
}  // namespace Kedo
