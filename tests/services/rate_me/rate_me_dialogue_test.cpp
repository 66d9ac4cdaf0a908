// The dialogue as it is authored: "RateMeScene" and the overlay template, tapped as a parent
// would. The pictures go to $NIGHTLIGHT_TEST_PICTURES when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/facade/audio_controller.h"
#include "engine/android/review_plugin.h"
#include "engine/testing/world.h"
#include "foundation/bootstrap/service_canvas.h"
#include "platform/animation.h"
#include "platform/objects/game_object.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/ui.h"
#include "service_ui/warning_panel.h"
#include "services/rate_me/panel_script.h"
#include "services/rate_me/rate_me_controls.h"
#include "services/rate_me/rate_me_module.h"
#include "tests/services/rate_me/rate_me_test_support.h"

namespace Kedo {
namespace {

using engine::testing::World;
using State = RateMeModule::DialogState;

// Drives the rating dialogue through its real scene and overlay, finding the live components by
// type and tapping them at their screen positions. A tap passes through the event system to a
// star, the rate button or the close button, and the tests read the outcome from RateMeModule's
// counters and visibility. OpenScene has to run before the scene's stars are tapped, since it
// provides the event system and puts the module in its shown state. One test builds a lone rate
// button by hand instead, and the last can also save pictures.
template <class T>
std::vector<T*> All() {
  return engine::FindObjectsOfType<T>(true);
}

// Uses the world position as screen pixels and drops the depth, which works only while the canvas
// places its elements in pixel units.
engine::Vector2 ScreenPoint(const engine::Component* c) {
  const engine::Vector3 p = c->transform()->position();
  return {p.x, p.y};
}

// The dialogue's scene, shown by the module as the offer would.
void OpenScene(World& world) {
  EnsureEventSystem();  // the service canvas makes it in the game
  // A failed ASSERT leaves only this helper, not the test that called it, so the test would go on
  // with a dialogue that is not shown.
  ASSERT_TRUE(RateMeModule::SetDialogueState(State::ShowWithScene));
  world.RunFrames(2);
}

TEST(RateMeDialogueTest, StarsLightUpToTheChosenOneAndWakeTheRateButton) {
  World world([] {
    auto o = testing::PhoneWorld();
    o.sceneName = "RateMeScene";
    return o;
  }());
  OpenScene(world);
  std::vector<StarScript*> stars = All<StarScript>();
  ASSERT_EQ(stars.size(), 5u);
  // The order of the search result is not relied on: sorted from left to right, index 0 is the
  // first star and index 3 the fourth.
  std::sort(stars.begin(), stars.end(), [](auto* a, auto* b) {
    return a->transform()->position().x < b->transform()->position().x;
  });
  // Which stars mean "yes": the fourth and the fifth.
  for (size_t i = 0; i < stars.size(); ++i) EXPECT_EQ(stars[i]->positive, i >= 3) << i;
  RateButtonScript* rate = All<RateButtonScript>().at(0);
  ASSERT_TRUE(rate->btn && rate->animator);
  EXPECT_FALSE(rate->btn->interactable());
  EXPECT_FALSE(rate->animator->enabled());

  // The rate button is inert before the first star.
  world.TapScreen(ScreenPoint(rate));
  EXPECT_EQ(RateMeModule::countOfNegativeReview(), 0);
  EXPECT_TRUE(RateMeModule::IsVisible());

  // The second star lights indexes 0 and 1 and counts as negative, because only indexes 3 and 4
  // are positive.
  world.TapScreen(ScreenPoint(stars[1]));
  for (size_t i = 0; i < stars.size(); ++i) EXPECT_EQ(stars[i]->lit(), i <= 1) << i;
  EXPECT_TRUE(rate->btn->interactable());
  EXPECT_TRUE(rate->animator->enabled());
  EXPECT_FALSE(RateMeModule::positive());

  // The same tap that did nothing before now counts one negative review and closes the dialogue.
  world.TapScreen(ScreenPoint(rate));
  EXPECT_EQ(RateMeModule::countOfNegativeReview(), 1);
  EXPECT_FALSE(RateMeModule::IsVisible());
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

TEST(RateMeDialogueTest, IgnoreStarsMakesTheRateButtonAPositiveRating) {
  World world(testing::PhoneWorld());
  ASSERT_TRUE(RateMeModule::SetDialogueState(State::ShowWithScene));
  auto* object = engine::GameObject::Create("Rate");
  // Kept inactive until the image, the button and ignoreStars are in place, so that the script
  // finds them all when it wakes.
  object->SetActive(false);
  object->AddComponent<engine::Image>();
  object->AddComponent<engine::Button>();
  auto* rate = object->AddComponent<RateButtonScript>();
  rate->ignoreStars = true;
  object->SetActive(true);
  world.RunFrames(1);
  ASSERT_TRUE(rate->btn);
  EXPECT_TRUE(rate->btn->interactable());
  // Invokes the click directly, as this test sets up no event system to carry a tap. The button
  // counts as positive without any star and starts the review flow once.
  rate->btn->onClick().Invoke();
  EXPECT_EQ(RateMeModule::countOfPositiveReview(), 1);
  EXPECT_EQ(engine::detail::ReviewPlugin::launchCount(), 1);
}

TEST(RateMeDialogueTest, TheStandAloneOverlayStaysAcrossASceneChangeAndWaitsItsInterval) {
  World world(testing::PhoneWorld());
  world.RunFrames(1);
  ASSERT_TRUE(RateMeModule::ShowDialogue(true, false, false));
  engine::GameObject* overlay = RateMeModule::rate_me_panel();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->activeInHierarchy());
  engine::SceneManager::LoadScene("MainMenu");
  world.RunFrames(2);
  // Called after the scene change, so the tap below does not depend on an event system from the
  // old scene.
  EnsureEventSystem();
  ASSERT_EQ(RateMeModule::rate_me_panel(), overlay);
  EXPECT_TRUE(overlay->activeInHierarchy());
  // A second copy of the overlay would bring the count to ten.
  EXPECT_EQ(All<StarScript>().size(), 5u);

  CloseButton* close = All<CloseButton>().at(0);
  world.TapScreen(ScreenPoint(close));
  EXPECT_EQ(RateMeModule::countOfCloseDialog(), 1);
  // Closing hides the overlay without destroying it, and the last check expects the same object to
  // be shown again.
  EXPECT_FALSE(overlay->activeSelf());
  // Within the next 60 s the overlay is refused, then it may come again.
  world.RunFor(30.0);
  EXPECT_FALSE(RateMeModule::ShowDialogue(true, false, false));
  // 30 s and 31 s make 61 s since the close, just past the interval. The refused call in between
  // must not start the interval anew, or the next one would be refused too.
  world.RunFor(31.0);
  EXPECT_TRUE(RateMeModule::ShowDialogue(true, false, false));
  EXPECT_EQ(RateMeModule::rate_me_panel(), overlay);
}

TEST(RateMeDialogueTest, ThePanelFadesInToItsTargetAndSpeaks) {
  World world([] {
    auto o = testing::PhoneWorld();
    o.sceneName = "RateMeScene";
    return o;
  }());
  PanelScript* panel = All<PanelScript>().at(0);
  ASSERT_TRUE(panel->background);
  world.RunFor(0.5);
  // Sampled at 0.5 s, when the alpha must lie strictly between its start and the target; by 1.2 s
  // the fade must have ended.
  const float half = panel->background->color().a;
  world.RunFor(0.7);
  EXPECT_GT(half, 0.05f);
  EXPECT_LT(half, PanelScript::target_alpha);
  EXPECT_NEAR(panel->background->color().a, PanelScript::target_alpha, 1e-3);
  // The question is spoken in the VOICE group while the panel is shown, and stops with it.
  EXPECT_TRUE(Audio::AudioController::IsSoundPlaying("rateme_English", Audio::StreamGroup::VOICE));
  panel->gameObject()->SetActive(false);
  world.RunFrames(1);
  EXPECT_FALSE(Audio::AudioController::IsSoundPlaying("rateme_English", Audio::StreamGroup::VOICE));
}

// Sizes are landscape pixels: 2340 by 1080 is 19.5:9, and 2048 by 1536 is 4:3.
struct Device {
  const char* name;
  int width, height;
};

TEST(RateMeDialogueTest, PicturesOnAPhoneAndATabletInEnglishAndRussian) {
  // Without the variable this is null and no picture is saved, but the other checks still run for
  // all four combinations.
  const char* dir = std::getenv("NIGHTLIGHT_TEST_PICTURES");
  for (const Device d : {Device{"phone_19.5x9", 2340, 1080}, Device{"tablet_4x3", 2048, 1536}}) {
    for (const Language lang : {Language::English, Language::Russian}) {
      SCOPED_TRACE(d.name);
      World world(testing::PhoneWorld());
      testing::TestLanguage language(lang);
      // Size and language are set before the scene loads, so that it comes up with both already in
      // force.
      engine::Screen::SetSize(d.width, d.height);
      engine::SceneManager::LoadScene("RateMeScene");
      world.RunFrames(1);
      // The long delay holds back the bridge's answer, so the waiting panel is still up when it is
      // checked and pictured.
      engine::detail::ReviewPlugin::Configure(false, 60.0);
      OpenScene(world);
      // The fade is over after 1.2 s, so the pictures show the panel at its final alpha.
      world.RunFor(1.2);
      std::vector<StarScript*> stars = All<StarScript>();
      std::sort(stars.begin(), stars.end(), [](auto* a, auto* b) {
        return a->transform()->position().x < b->transform()->position().x;
      });
      world.TapScreen(ScreenPoint(stars[3]));
      // Long enough for the star to show as chosen, yet short of the move to the review flow, so
      // the first picture still has the dialogue.
      world.RunFor(0.3);
      const std::string suffix =
          std::string(d.name) + "-" + (lang == Language::Russian ? "ru" : "en") + ".png";
      if (dir) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(world.Screenshot(std::string(dir) + "/rateme-star-" + suffix));
      }
      world.RunFor(1.0);  // the positive star goes on to the review flow
      EXPECT_TRUE(WarningPanel::IsShown());
      world.RunFor(0.5);
      if (dir) {
        EXPECT_TRUE(world.Screenshot(std::string(dir) + "/rateme-wait-" + suffix));
      }
      // The positive star is counted without a tap on the rate button, unlike the second star in
      // the first test.
      EXPECT_EQ(RateMeModule::countOfPositiveReview(), 1);
      EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
    }
  }
}

}  // namespace
}  // namespace Kedo
