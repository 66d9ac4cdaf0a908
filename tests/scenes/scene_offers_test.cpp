// Offers between two scenes, as a child's scene changes meet them: a rate-me style offer that
// takes the child to its own scene and then on to where they were going, the rules that keep it
// from showing too often, the registry, and a full-screen ad that holds the transition.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/settings/kedo_settings.h"
#include "platform/application.h"
#include "platform/editor.h"
#include "platform/time.h"
#include "scenes/transitions/transition_handler.h"
#include "tests/scenes/scenes_test_support.h"
#include "tests/scenes/test_offers.h"

namespace Kedo {
namespace {

using engine::LogType;
using testing::AdOffer;
using testing::Register;
using testing::RoomOffer;

// The transitions fixture with the loader's log lines on.
struct OfferWorld : engine::testing::World {
  // Tests here match the loader's log text, so the flag goes on in the constructor, before a test
  // can register an offer or start a transition. The editor test builds its World directly,
  // without this flag, and looks only for an Error line.
  explicit OfferWorld(const char* startScene = "MainMenu")
      : World(testing::TransitionWorld(startScene)) {
    KedoSettings::settings().scene_loader_debug = true;
  }
};

// The seconds are a limit on simulated running, and the result is false if the loader is still
// busy when it runs out. A true result says only that nothing is loading now, not that a
// transition took place, so callers go on to check scene names or offer counters.
bool RunUntilIdle(engine::testing::World& world, double seconds = 5.0) {
  return world.RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, seconds);
}

TEST(SceneOfferTest, AnOfferTakesTheChildToItsSceneAndThenOnToTheSceneAskedFor) {
  OfferWorld world;
  const auto offer = Register<RoomOffer>(50, "OfferRoom", std::set<std::string>{"MainMenu"});

  SceneLoaderBase::SwitchToScene("Garden");
  // Waiting on the suspended name stops the world in the middle of the transition, at the point
  // where the garden has been set aside. The target checked next already names the offer's scene,
  // while the load itself still has to finish.
  ASSERT_TRUE(
      world.RunUntil([] { return SceneLoaderBase::GetSuspendedSceneName() == "Garden"; }, 2.0));
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "OfferRoom") << "the transition was redirected";
  ASSERT_TRUE(RunUntilIdle(world));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "OfferRoom");
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "MainMenu");
  EXPECT_EQ(offer->shown, 1);
  EXPECT_TRUE(world.log.Contains("Scene Offer redirect to OfferRoom: "));

  // The child is done with the offer: the journey goes on to the garden.
  world.RunFor(1.0);
  // Completing the offer stamps its show time, counts the close and restarts the load towards the
  // suspended scene. The second that ran before it matters: a stamp left from the moment of
  // showing would be at least 1 s old and fail the comparison that follows.
  offer->OnComplete();
  EXPECT_FLOAT_EQ(offer->last_show_time, engine::Time::time());
  EXPECT_EQ(offer->closed, 1);
  EXPECT_TRUE(world.log.Contains("Complete Offer and continue load: Garden"));
  // Checked before the wait, because RunUntilIdle would also succeed if OnComplete had started no
  // load at all.
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
  ASSERT_TRUE(RunUntilIdle(world));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Garden");
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "MainMenu")
      << "an offer scene is never the previous scene";
  EXPECT_EQ(SceneLoaderBase::GetSuspendedSceneName(), "");
  EXPECT_EQ(offer->shown, 1) << "leaving the offer's own scene does not show it again";

  // Back to the menu and out again within the interval: no offer this time.
  SceneLoaderBase::SwitchToScene("MainMenu", 0.1f);
  ASSERT_TRUE(RunUntilIdle(world));
  // The two waits since OnComplete are capped at 5 s each, so at most about 10 s have passed when
  // this trip starts. The table of base rules below shows that an offer last shown 10 s ago is
  // still held back.
  SceneLoaderBase::SwitchToScene("Garden", 0.1f);
  ASSERT_TRUE(RunUntilIdle(world));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Garden");
  EXPECT_EQ(offer->shown, 1);
}

TEST(SceneOfferTest, TheHighestPriorityThatShowsEndsTheCheck) {
  OfferWorld world;
  const auto low = Register<RoomOffer>(10, "OfferRoom", std::set<std::string>{"MainMenu"});
  const auto high = Register<RoomOffer>(90, "OfferRoom", std::set<std::string>{"Garden"});
  const auto mid = Register<RoomOffer>(50, "OfferRoom", std::set<std::string>{"MainMenu"});
  // Registered as 10, 90, 50 but kept in ascending priority, so the back of the list is the offer
  // to ask first.
  const auto& list = SceneLoaderBase::offers();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.front(), low);
  EXPECT_EQ(list.back(), high);
  // The lookup goes by type and gives the first match. With three offers of one type that is the
  // one with priority 10, not the one that would show first.
  EXPECT_EQ(SceneLoaderBase::FindOffer<RoomOffer>(), low)
      << "found in list order, lowest priority first";

  SceneLoaderBase::SwitchToScene("Garden", 0.1f);
  ASSERT_TRUE(RunUntilIdle(world));
  // The check goes down from the top. The offer at 90 is asked but follows only the garden, and
  // the child is leaving the menu. The one at 50 follows the menu and shows, which ends the check
  // before the one at 10 is reached.
  EXPECT_EQ(high->asked, 1);
  EXPECT_EQ(high->shown, 0) << "not after the menu";
  EXPECT_EQ(mid->shown, 1);
  EXPECT_EQ(low->asked, 0) << "never asked once a higher one showed";
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "OfferRoom");
}

// When one offer may show: each row is one scene change with one offer registered.
TEST(SceneOfferTest, TheBaseRulesDecideWhenAnOfferShows) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    // Scenes the offer may follow; they are compared with the scene being left, not with the
    // destination.
    std::set<std::string> after;
    // Runs after the offer is registered and before the transition starts, so it can change the
    // offer or the world the row runs in.
    std::function<void(RoomOffer&)> setUp;
    bool redirected;
    // Kept apart from redirected because the two can differ: an offer that replies Skipped has
    // been called once, yet the child goes straight to the scene asked for.
    int onShowCalls;
  };
  // A callable that does nothing lets the loop call setUp for each row; calling an empty
  // std::function would throw.
  const auto none = [](RoomOffer&) {};
  const std::vector<Case> cases = {
      {"after a listed scene", "MainMenu", "Garden", {"MainMenu"}, none, true, 1},
      {"after a scene not listed", "MainMenu", "Garden", {"Garden"}, none, false, 0},
      {"without internet",
       "MainMenu",
       "Garden",
       {"MainMenu"},
       [](RoomOffer&) {
         // Later rows expect a redirect again, so this setting must not outlast the world of its
         // own row.
         engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
       },
       false,
       0},
      {"reloading the same scene", "MainMenu", "MainMenu", {"MainMenu"}, none, false, 0},
      {"reloading the same scene when allowed",
       "MainMenu",
       "MainMenu",
       {"MainMenu"},
       [](RoomOffer& o) { o.allowOnSameScene = true; },
       true,
       1},
      {"shown 10 s ago",
       "MainMenu",
       "Garden",
       {"MainMenu"},
       [](RoomOffer& o) { o.last_show_time = engine::Time::time() - 10.0f; },
       false,
       0},
      {"shown 66 s ago",
       "MainMenu",
       "Garden",
       {"MainMenu"},
       [](RoomOffer& o) { o.last_show_time = engine::Time::time() - 66.0f; },
       true,
       1},
      {"leaving the offer's own scene", "OfferRoom", "Garden", {"OfferRoom"}, none, false, 0},
      {"the offer declines",
       "MainMenu",
       "Garden",
       {"MainMenu"},
       [](RoomOffer& o) { o.reply = OfferReply::Skipped; },
       false,
       1},
  };
  // A new world and a new offer for each row keep show times, counters and the current scene from
  // leaking into the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfferWorld world(c.from);
    const auto offer = Register<RoomOffer>(50, "OfferRoom", c.after);
    // The two rows with a show time subtract from the clock of this row's world, so the world must
    // exist first. At the check at least 10 s or 66 s have gone by: the first is still within the
    // interval, the second is past it.
    c.setUp(*offer);
    SceneLoaderBase::SwitchToScene(c.to, 0.1f);
    ASSERT_TRUE(RunUntilIdle(world));
    // Being asked is not the same as showing. Rows refused by the base rules also count one here,
    // and shown tells whether the offer got as far as its own show step.
    EXPECT_EQ(offer->asked, 1);
    EXPECT_EQ(offer->shown, c.onShowCalls);
    EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), c.redirected ? "OfferRoom" : c.to);
    // A redirect keeps the original destination for later. In the row that allows the same scene,
    // the child ends in OfferRoom with MainMenu suspended, although MainMenu is also where they
    // started.
    EXPECT_EQ(SceneLoaderBase::GetSuspendedSceneName(), c.redirected ? c.to : "");
  }
}

TEST(SceneOfferTest, ATransitionAimedAtTheOfferSceneIsAMistakeTheOfferSkips) {
  OfferWorld world;
  const auto offer = Register<RoomOffer>(50, "OfferRoom", std::set<std::string>{"MainMenu"});
  SceneLoaderBase::SwitchToScene("OfferRoom", 0.1f);
  ASSERT_TRUE(RunUntilIdle(world));
  // The menu is in the offer's list, so only the destination being the offer's own scene holds it
  // back. The transition is not cancelled: the error is logged and the scene loads as asked.
  EXPECT_EQ(offer->shown, 0);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "OfferRoom");
  EXPECT_TRUE(world.log.Contains(LogType::Error,
                                 "You can't call transition to OfferRoom! You must configure offer "
                                 "handler in CustomSettings scripts."));
}

TEST(SceneOfferTest, TheRegistryKeepsOnlyOffersWithSomethingToDo) {
  OfferWorld world;
  // Calling the check directly tests the registry alone, with no transition running and no scene
  // changing.
  EXPECT_EQ(SceneLoaderBase::CheckAllOffers("MainMenu", "Garden"), OfferReply::Skipped);
  EXPECT_TRUE(world.log.Contains("Check Scene Offers skipped, offers not found"));
  EXPECT_TRUE(world.log.Contains("All Offers are checked and skipped"));
  EXPECT_EQ(SceneLoaderBase::GetSuspendedSceneName(), "");
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "MainMenu");

  // Nothing to do: no scene, "None", a scene the build lacks, no scenes to follow.
  Register<RoomOffer>(50, std::nullopt, std::set<std::string>{"MainMenu"});
  Register<RoomOffer>(50, "None", std::set<std::string>{"MainMenu"});
  Register<RoomOffer>(50, "Attic", std::set<std::string>{"MainMenu"});
  Register<RoomOffer>(50, "OfferRoom", std::set<std::string>{});
  EXPECT_TRUE(SceneLoaderBase::offers().empty());

  const auto offer = Register<RoomOffer>(50, "OfferRoom", std::set<std::string>{"MainMenu"});
  // Adding the same offer twice keeps one entry and logs one line. That single line also shows
  // that the four refused offers above were never reported as added.
  SceneLoaderBase::AddOffer(offer);
  EXPECT_EQ(SceneLoaderBase::offers().size(), 1u);
  EXPECT_EQ(world.log.Count("Add Scene Offer: "), 1);
  // A registered offer's scene is refused as the previous scene and the old name stays. The first
  // test relies on this rule when the child reaches the garden by way of the offer.
  EXPECT_FALSE(SceneLoaderBase::TrySetPreviousSceneName("OfferRoom"));
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "MainMenu");

  // An offer that can no longer act leaves at the next check, without being asked.
  offer->valid = false;
  EXPECT_EQ(SceneLoaderBase::CheckAllOffers("MainMenu", "Garden"), OfferReply::Skipped);
  EXPECT_TRUE(world.log.Contains("Check Scene Offers removed invalid: "));
  EXPECT_EQ(offer->asked, 0);
  EXPECT_TRUE(SceneLoaderBase::offers().empty());

  Register<RoomOffer>(10, "OfferRoom", std::set<std::string>{"MainMenu"});
  Register<RoomOffer>(20, "OfferRoom", std::set<std::string>{"Garden"});
  // Removal by type takes out every match, not just the first as FindOffer does; hence two log
  // lines for priorities 10 and 20. The invalid offer dropped earlier is logged under its own text
  // and does not add to this count.
  SceneLoaderBase::RemoveOffers<RoomOffer>();
  EXPECT_TRUE(SceneLoaderBase::offers().empty());
  EXPECT_EQ(world.log.Count("Remove Scene Offer: "), 2);
}

TEST(SceneOfferTest, InTheEditorAnOfferSceneMissingFromTheBuildIsReported) {
  engine::testing::WorldOptions options = testing::TransitionWorld();
  // Set before the world is built from these options, which is why this test does not use
  // OfferWorld.
  options.editor = true;
  engine::testing::World world(options);
  // While playing, a scene missing from the build is an error and the offer is refused. The same
  // registration is accepted further down once playing is off, so the list goes from empty to one.
  engine::EditorApplication::SetIsPlaying(true);
  Register<RoomOffer>(50, "Attic", std::set<std::string>{"MainMenu"});
  EXPECT_TRUE(SceneLoaderBase::offers().empty());
  EXPECT_TRUE(world.log.Contains(engine::LogType::Error,
                                 ": scene Attic in build not found and offer logic is disabled."));
  engine::EditorApplication::SetIsPlaying(false);  // editing: the build is not known yet
  Register<RoomOffer>(50, "Attic", std::set<std::string>{"MainMenu"});
  EXPECT_EQ(SceneLoaderBase::offers().size(), 1u);
}

TEST(SceneOfferTest, CompletingWithNothingSuspendedAsksForNoScene) {
  OfferWorld world;
  const auto offer = Register<RoomOffer>(50, "OfferRoom", std::set<std::string>{"MainMenu"});
  // No show came before this, so there is no journey to resume. The offer still closes and counts
  // it, while the loader reports an error and starts nothing.
  offer->OnComplete();
  EXPECT_TRUE(world.log.Contains("Complete Offer and continue load: "));
  EXPECT_TRUE(world.log.Contains(LogType::Error, "Switch to Null scene is impossible!"));
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(offer->closed, 1);
}

TEST(SceneOfferTest, AFullScreenAdHoldsTheTransitionUntilItCloses) {
  OfferWorld world;
  const auto ad = Register<AdOffer>();
  SceneLoaderBase::SwitchToScene("Garden", 0.2f);
  // A fixed run, not RunUntilIdle: the load cannot finish while the ad is open, so that wait would
  // use up its limit and fail.
  world.RunFor(2.0);
  EXPECT_EQ(ad->shown, 1);
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
  EXPECT_TRUE(world.log.Contains("Scene Offer Shown with Ads: "));
  Ads::AdsInterop::SetIsFullscreenAdVisible(true);  // still showing: nothing moves
  world.RunFrames(5);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
  // Turning visibility off is the signal the held transition waits for. The log line is expected
  // before another frame runs, so the transition hears the change during this call.
  Ads::AdsInterop::SetIsFullscreenAdVisible(false);
  EXPECT_TRUE(world.log.Contains("Continue transition after all offers done"));
  ASSERT_TRUE(RunUntilIdle(world));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Garden");

  // Through the empty scene the ad shows over a clear fade.
  SceneLoaderBase::SwitchViaEmpty("MainMenu");
  ASSERT_TRUE(world.RunUntil([&] { return ad->shown == 2; }, 3.0));
  // The ad's counter rises first and the alpha is read a frame later. FadeAlpha() also gives 0
  // when there is no fade at all, so the check rules out a dark screen and nothing more.
  world.RunFrames(1);
  EXPECT_EQ(testing::FadeAlpha(), 0.0f);
  Ads::AdsInterop::SetIsFullscreenAdVisible(false);
  ASSERT_TRUE(RunUntilIdle(world));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");

  // A transition stopped while the ad shows no longer hears it close.
  SceneLoaderBase::SwitchToScene("Garden", 0.1f);
  ASSERT_TRUE(world.RunUntil([&] { return ad->shown == 3; }, 3.0));
  // Stopping ends the load at once, even with the ad still open, and the child stays in the menu.
  TransitionHandler::Stop();
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  Ads::AdsInterop::SetIsFullscreenAdVisible(false);
  world.RunFor(1.0);
  // One line came from the trip to the garden and one from the trip through the empty scene. A
  // third would mean the stopped transition was still listening; the second of running gives a
  // late reaction time to appear.
  EXPECT_EQ(world.log.Count("Continue transition after all offers done"), 2);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
}

}  // namespace
}  // namespace Kedo
