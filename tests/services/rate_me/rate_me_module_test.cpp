// The rate-me dialogue's decisions: its limits, what stars and buttons count, the automatic
// continuation, the texts and voice, and the counters across a restart.
#include "services/rate_me/rate_me_module.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/android/review_plugin.h"
#include "foundation/settings/const_settings.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "services/rate_me/rate_me_menu_info.h"
#include "tests/services/rate_me/rate_me_test_support.h"

namespace Kedo {
namespace {

using engine::testing::World;
using State = RateMeModule::DialogState;

// Plays taps on the rate-me dialogue by calling the handlers of RateMeModule directly, then reads
// back its counters, the stored preferences, the log and the number of launched reviews. The
// module is static, so each test first builds a World and then asks or opens the dialogue; the
// tables build a new World for each row, because the expected counts start from zero. Time moves
// only by the run calls of the world, which is how the delayed continuation after a positive star
// is brought about or shown to be cancelled.
struct LimitCase {
  const char* key;
  int count;
  bool allowed;
};

TEST(RateMeModuleTest, LimitsStopTheDialogueWithAWarningEachTime) {
  // The rows stand on both sides of the limits: one negative or two closes still pass, while one
  // positive, two negatives or three closes refuse. Only the named counter is set in each row, so
  // no other one can cause the refusal.
  const LimitCase cases[] = {
      {RateMeModule::prefPositiveCountKey, 1, false}, {RateMeModule::prefNegativeCountKey, 1, true},
      {RateMeModule::prefNegativeCountKey, 2, false}, {RateMeModule::prefCloseCountKey, 2, true},
      {RateMeModule::prefCloseCountKey, 3, false},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.count));
    World world(testing::PhoneWorld());
    engine::Prefs::SetInt(c.key, c.count);
    testing::RoomRateOffer offer;
    EXPECT_EQ(RateMeModule::IsValidEvaluation(), c.allowed);
    EXPECT_EQ(RateMeModule::CanShow(1.0f), c.allowed);
    EXPECT_EQ(offer.CanBeShown("Room"), c.allowed);
    // Asked twice on purpose: a refusal logs its warning again each time, so the count below is 2
    // and not 1.
    EXPECT_EQ(offer.CanBeShown("Room"), c.allowed);
    EXPECT_EQ(world.log.Count(RataMeBaseOffer::limits_warning), c.allowed ? 0 : 2);
  }
}

TEST(RateMeModuleTest, OffMobileEveryStateIsRefusedAndTheOfferIsEmpty) {
  World world;  // the desktop
  testing::RoomRateOffer offer;
  EXPECT_TRUE(offer.IsEmpty());
  EXPECT_FALSE(RateMeModule::SetDialogueState(State::ShowWithScene));
  // The second argument as true gets past a missing network in the next test; it does not get past
  // the platform.
  EXPECT_FALSE(RateMeModule::ShowDialogue(true, true, false));
  EXPECT_FALSE(RateMeModule::IsVisible());
}

TEST(RateMeModuleTest, NoNetworkRefusesTheStandAloneDialogue) {
  World world(testing::PhoneWorld());
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  testing::RoomRateOffer offer;
  EXPECT_FALSE(RateMeModule::CanShow(1.0f));
  // This call and the last one differ only in the second argument: false lets the missing network
  // refuse the dialogue, true opens it all the same.
  EXPECT_FALSE(RateMeModule::ShowDialogue(true, false, true));
  EXPECT_FALSE(offer.CanBeShown("Room"));
  EXPECT_TRUE(RateMeModule::ShowDialogue(true, true, true));  // the caller's own choice
}

// Each case ends with the counters it should leave.
struct TapCase {
  const char* name;
  // A plain function pointer, so the lambdas in the rows capture nothing and act only on the
  // static module.
  void (*taps)();
  // The positive count also serves as the expected number of review launches and as the expected
  // stored preference.
  int positive, negative, closed;
};

TEST(RateMeModuleTest, WhatTheTapsCount) {
  const TapCase cases[] = {
      {"negative star, rate",
       [] {
         RateMeModule::OnRateStarClicked(false, 0);
         // A star alone counts nothing; this tap takes the decision, and the last star picks the
         // counter, here the negative one.
         RateMeModule::OnRateButtonClicked();
       },
       0, 1, 0},
      {"positive star, close",
       [] {
         RateMeModule::OnRateStarClicked(true, 0);
         // Closing after a positive star ends as one positive review and no close.
         RateMeModule::OnDialogClosed();
       },
       1, 0, 0},
      {"negative star, close",
       [] {
         RateMeModule::OnRateStarClicked(false, 0);
         // Without a rate tap the negative star is not counted; only the close is.
         RateMeModule::OnDialogClosed();
       },
       0, 0, 1},
      {"close alone", [] { RateMeModule::OnDialogClosed(); }, 0, 0, 1},
      {"two rate taps",
       [] {
         RateMeModule::OnRateStarClicked(true, 0);
         RateMeModule::OnRateButtonClicked();
         // The decision was taken by the first tap, so the second must leave the count at 1 and
         // launch no second review.
         RateMeModule::OnRateButtonClicked();
       },
       1, 0, 0},
      {"rate, then close and a star",
       [] {
         RateMeModule::OnRateStarClicked(false, 0);
         RateMeModule::OnRateButtonClicked();
         RateMeModule::OnDialogClosed();
         // Taps after the decision are ignored: the close count stays 0, and this positive star
         // must not start a continuation that would count later.
         RateMeModule::OnRateStarClicked(true, 0);
       },
       0, 1, 0},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    World world(testing::PhoneWorld());
    int closes = 0;
    RateMeModule::OnCloseDialogue() += [&closes](bool) { ++closes; };
    ASSERT_TRUE(RateMeModule::SetDialogueState(State::ShowWithScene));
    c.taps();
    // Longer than the one-second continuation, so one that was wrongly left pending would have
    // counted by now.
    world.RunFor(2.0);
    EXPECT_EQ(RateMeModule::countOfPositiveReview(), c.positive);
    EXPECT_EQ(RateMeModule::countOfNegativeReview(), c.negative);
    EXPECT_EQ(RateMeModule::countOfCloseDialog(), c.closed);
    EXPECT_EQ(engine::detail::ReviewPlugin::launchCount(), c.positive);
    EXPECT_EQ(engine::Prefs::GetInt(RateMeModule::prefPositiveCountKey), c.positive);
    EXPECT_FALSE(RateMeModule::HasPendingAutoReview());
    if (c.positive == 0) {
      EXPECT_EQ(closes, 1);  // a review flow ends later, on the bridge's own thread
      EXPECT_FALSE(RateMeModule::IsVisible());
    }
  }
}

TEST(RateMeModuleTest, APositiveStarContinuesAfterOneSecondOfRealTimeEvenWhenPaused) {
  World world(testing::PhoneWorld());
  // A scale of 0 stops game time, so a wait measured in scaled time would never end here.
  engine::Time::SetTimeScale(0.0f);
  ASSERT_TRUE(RateMeModule::SetDialogueState(State::ShowWithScene));
  RateMeModule::OnRateStarClicked(true, 0);
  world.RunFor(0.9);
  EXPECT_EQ(RateMeModule::countOfPositiveReview(), 0);
  EXPECT_TRUE(RateMeModule::HasPendingAutoReview());
  // The two runs bracket the delay: nothing at 0.9 seconds, the review at 1.1.
  world.RunFor(0.2);
  EXPECT_EQ(RateMeModule::countOfPositiveReview(), 1);
  EXPECT_EQ(engine::detail::ReviewPlugin::launchCount(), 1);
  // The decision is taken: a later rate tap starts no second flow.
  RateMeModule::OnRateButtonClicked();
  EXPECT_EQ(engine::detail::ReviewPlugin::launchCount(), 1);
}

TEST(RateMeModuleTest, ANegativeStarWithinTheSecondCancelsTheContinuation) {
  World world(testing::PhoneWorld());
  ASSERT_TRUE(RateMeModule::SetDialogueState(State::ShowWithScene));
  RateMeModule::OnRateStarClicked(true, 0);
  world.RunFor(0.5);
  RateMeModule::OnRateStarClicked(false, 0);
  EXPECT_FALSE(RateMeModule::HasPendingAutoReview());
  // Runs to 2.5 seconds after the positive star, well past its deadline, to show that the
  // continuation is gone and not just late.
  world.RunFor(2.0);
  EXPECT_EQ(RateMeModule::countOfPositiveReview(), 0);
  EXPECT_TRUE(RateMeModule::IsVisible());
}

TEST(RateMeModuleTest, ShowingAgainForgetsTheLastStarAndDecision) {
  World world(testing::PhoneWorld());
  ASSERT_TRUE(RateMeModule::SetDialogueState(State::ShowWithScene));
  RateMeModule::OnRateStarClicked(false, 0);
  RateMeModule::OnDialogClosed();
  EXPECT_TRUE(RateMeModule::decided());
  ASSERT_TRUE(RateMeModule::SetDialogueState(State::ShowWithScene));
  EXPECT_FALSE(RateMeModule::decided());
  EXPECT_FALSE(RateMeModule::positive());
  RateMeModule::OnDialogClosed();
  // The second close counts only because showing again cleared the decision; otherwise it would be
  // ignored like any tap after a decision.
  EXPECT_EQ(RateMeModule::countOfCloseDialog(), 2);
}

TEST(RateMeModuleTest, ARestartKeepsTheCounters) {
  testing::TempFolder folder("rateme_restart");
  const std::string data = folder.path();
  {
    // Both worlds get the same data folder, and the block ends the first before the second starts,
    // so the count can only come from the saved store.
    World first(testing::PhoneWorld(data));
    ASSERT_TRUE(RateMeModule::SetDialogueState(State::ShowWithScene));
    RateMeModule::OnDialogClosed();
    first.RunFrames(2);  // the store is saved on the next frame
  }
  {
    World second(testing::PhoneWorld(data));
    EXPECT_EQ(RateMeModule::countOfCloseDialog(), 1);
    EXPECT_TRUE(RateMeModule::IsValidEvaluation());
  }
}

struct TextCase {
  const char* name;
  std::optional<std::string> resource;  // none: no resource at all
  Language language;
  std::string expected;
  std::string error;  // empty: none
};

TEST(RateMeModuleTest, TheQuestionInTheCurrentLanguageWithItsFallbacks) {
  // The order is the line of the current language, then the English line, then an empty text with
  // one error. German with English and French lines gives "Hello"; with French alone it gives
  // nothing.
  const TextCase cases[] = {
      {"own line", "English:Hello\r\nRussian:Привет\n", Language::Russian, "Привет", ""},
      {"English line", "English:Hello\nFrench:Salut\n", Language::German, "Hello", ""},
      {"no English line", "French:Salut\n", Language::German, "",
       "RateMeText have no text for English language."},
      {"English without a line", "French:Salut", Language::English, "",
       "RateMeText have no text for English language."},
      {"no resource", std::nullopt, Language::English, "",
       "RateMeText not found in Resources/RateMeModuleRes/ directory."},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      testing::TempFolder assets("rateme_text");
      // Without a value no file is written, which tests a missing resource and not an empty one.
      if (c.resource)
        testing::WriteResource(assets.path(), "RateMeModuleRes/RateMeText.txt", *c.resource);
      auto options = testing::PhoneWorld();
      options.assetsDir = assets.path();
      // Both asset folders point to the temporary one, so the game's own text cannot stand in for
      // the row's.
      options.generatedAssetsDir = assets.path();
      World world(options);
      testing::TestLanguage lang(c.language);
      EXPECT_EQ(RateMeModule::GetLocalisedText(), c.expected);
      // Rows without an error search for the bare word "RateMeText", which begins both messages,
      // so either of them would fail the row.
      EXPECT_EQ(world.log.Count(c.error.empty() ? "RateMeText" : c.error), c.error.empty() ? 0 : 1);
    }
  }
}

TEST(RateMeModuleTest, TheGameHasALineForEveryOfferedLanguage) {
  World world(testing::PhoneWorld());
  testing::TestLanguage lang(Language::English);
  for (Language l : Languages::available_languages()) {
    lang.Set(l);
    EXPECT_FALSE(RateMeModule::GetLocalisedText().empty()) << engine::EnumName(l);
    EXPECT_NE(RateMeModule::GetLocalisedAudio(), nullptr) << engine::EnumName(l);
  }
  // A clip that fell back to English is not null, but its error names the RateMeModuleRes folder
  // and is caught here.
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "RateMe"));
}

TEST(RateMeModuleTest, AMissingClipFallsBackToTheEnglishOne) {
  World world(testing::PhoneWorld());
  testing::TestLanguage lang(Language::German);
  engine::AudioClip* clip = RateMeModule::GetLocalisedAudio();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "rateme_English");
  EXPECT_TRUE(
      world.log.Contains(engine::LogType::Error,
                         "Sound rateme_German not found in Resources/RateMeModuleRes/ directory."));
}

TEST(RateMeModuleTest, TheStandAloneOverlayNeedsItsTemplate) {
  testing::TempFolder assets("rateme_overlay");
  auto options = testing::PhoneWorld();
  options.assetsDir = assets.path();
  options.generatedAssetsDir = assets.path();
  World world(options);
  world.RunFrames(1);
  // The phone is online and its counters are zero, so what refuses the dialogue is the empty
  // assets folder, as the logged error confirms.
  EXPECT_FALSE(RateMeModule::ShowDialogue(true, false, false));
  EXPECT_FALSE(RateMeModule::IsVisible());
  EXPECT_TRUE(
      world.log.Contains(engine::LogType::Error,
                         "RateMeCanvas prefab not found in Resources/RateMeModuleRes/ directory."));
}

TEST(RateMeModuleTest, TheMenuLineWithoutTheGamesOffer) {
  World world(testing::PhoneWorld());
  std::string info;
  AddRateMeInfoToHiddenMenu(info);
  EXPECT_EQ(info, "Rate Me is <b>not defined!</b>\n");
}

TEST(RateMeModuleTest, IntervalSettersPaceTheStandAloneDialogue) {
  World world(testing::PhoneWorld());
  RateMeModule::SetIntervalNotScene(5.0f);
  EXPECT_FLOAT_EQ(RateMeModule::dialogInterval(), 5.0f);
  ASSERT_TRUE(RateMeModule::SetDialogueState(State::ShowWithScene));
  RateMeModule::SetDialogueState(State::Hide);
  // The stored value is the next allowed moment, not the last showing: hidden at t with an
  // interval of 5 it is t + 5, so t + 4 is refused and t + 6 passes.
  EXPECT_FLOAT_EQ(RateMeModule::lastDialogTime(), engine::Time::time() + 5.0f);
  EXPECT_FALSE(RateMeModule::CanShow(engine::Time::time() + 4.0f));
  EXPECT_TRUE(RateMeModule::CanShow(engine::Time::time() + 6.0f));
}

}  // namespace
}  // namespace Kedo
