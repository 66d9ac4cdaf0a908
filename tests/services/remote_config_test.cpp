// Remote values: the invalid service off a device, the SDK-backed one on Android, the update
// callbacks, the loader waiting for the fetch, and the screen-view sampling and SDK lines.
#include "services/remote_config/remote_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/testing/world.h"
#include "platform/analytics.h"
#include "platform/application.h"
#include "platform/math/random.h"
#include "platform/net.h"
#include "platform/remote_config.h"
#include "scenes/loader/scene_loader_base.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/analytics_service_log.h"
#include "services/remote_config/config_service.h"
#include "tests/engine/net/loopback_https.h"
#include "tests/services/services_test_support.h"

namespace Kedo {
namespace {

using engine::testing::RunUntilReal;

// Runs RemoteConfig against the three ends an update can have: complete from the start on the
// desktop, values fetched on Android, and a fetch that fails or has no network. UseSource names a
// file or a loopback address and has to come before the first use of RemoteConfig, since that use
// makes the service and starts the fetch. The tests then run the world until the update is done
// and read values, callbacks or the scene loader. The analytics tests at the end take their
// sampling factor from the remote settings, a second source with its own update event.
constexpr const char* kValues = R"({"welcome":"Hello","lives":4,"flag":true,"huge":9000000000,)"
                                R"("offers":{"a":0.5,"b":"x"},"list":[1,2]})";

// The unnamed stream closes at the end of its statement, so the file is complete before its path
// is handed out.
std::string WriteValues(engine::testing::World& world, const std::string& text) {
  const std::string path = world.MakeTemporaryFolder() + "/values.json";
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// Replaces the settings as a whole: a field not set here goes back to its default and keeps
// nothing from an earlier call.
void UseSource(const std::string& source, bool fail = false) {
  engine::RemoteConfigSettings settings;
  settings.source = source;
  settings.delaySeconds = 0.01;
  settings.fail = fail;
  engine::RemoteConfigClient::SetSettings(settings);
}

TEST(RemoteConfigDesktopTest, ReadsGiveTheirDefaultOrFailWhenAsked) {
  engine::testing::World world;
  EXPECT_FALSE(RemoteConfig::IsUpdated());  // nothing made yet
  // This first read makes the service; off a device it is complete at once, which is why the next
  // check already holds.
  EXPECT_EQ(RemoteConfig::GetInt("x", 7, false), 7);
  EXPECT_TRUE(RemoteConfig::IsUpdated());
  // Differs from the Android service's identifier only by the space in "Remote Config", so the two
  // checks tell which service was made.
  EXPECT_EQ(RemoteConfig::service()->identifier(), "RemoteConfig update");
  EXPECT_EQ(RemoteConfig::GetString("x", "d"), "d");
  try {
    // The third argument turns the quiet default into an exception whose text is the key itself.
    RemoteConfig::GetInt("x", 7, true);
    FAIL() << "no failure";
  } catch (const KeyNotFoundException& e) {
    EXPECT_STREQ(e.what(), "x");
  }
  int calls = 0;
  RemoteConfig::Update([&calls] { ++calls; });
  EXPECT_EQ(calls, 1);  // done at once
}

class RemoteConfigAndroidTest : public ::testing::Test {
 protected:
  // The member world_ is built before this body runs, so the platform is set in a live world and
  // still before a test makes the service.
  RemoteConfigAndroidTest() { engine::Application::SetPlatform(engine::RuntimePlatform::Android); }
  bool RunUntilDone() {
    return RunUntilReal(world_, [] { return RemoteConfig::IsUpdated(); });
  }
  engine::testing::World world_;
};

TEST_F(RemoteConfigAndroidTest, TypedReadsOfFetchedValues) {
  UseSource(WriteValues(world_, kValues));
  ASSERT_EQ(RemoteConfig::service()->identifier(), "Remote Config update");
  ASSERT_TRUE(RunUntilDone());
  EXPECT_EQ(RemoteConfig::GetString("welcome", ""), "Hello");
  EXPECT_EQ(RemoteConfig::GetInt("lives", 0), 4);
  EXPECT_TRUE(RemoteConfig::GetBool("flag", false));
  // The stored 9000000000 is above 2147483647, so the default is returned, not a value cut to 32
  // bits; the strict read below throws instead.
  EXPECT_EQ(RemoteConfig::GetInt("huge", -1), -1);  // past 32 bits
  EXPECT_THROW(RemoteConfig::GetInt("huge", -1, true), OverflowException);
  EXPECT_EQ(RemoteConfig::GetInt("welcome", -2), -2);  // not a number
  EXPECT_EQ(RemoteConfig::GetInt("missing", -3), -3);
  EXPECT_THROW(RemoteConfig::GetString("missing", "", true), KeyNotFoundException);
  const auto offers = RemoteConfig::GetDictionary("offers", {});
  ASSERT_EQ(offers.size(), 2u);
  // The dictionary is a list of pairs and is read by position, so the order of the JSON object
  // matters here.
  EXPECT_EQ(offers[0].first, "a");
  EXPECT_DOUBLE_EQ(offers[0].second.doubleValue(), 0.5);
  EXPECT_TRUE(RemoteConfig::GetDictionary("list", {}).empty());  // a list is not an object
  EXPECT_TRUE(RemoteConfig::GetDictionary("welcome", {}).empty());
}

TEST_F(RemoteConfigAndroidTest, CallbacksRunOnceOnTheFrameAfterCompletion) {
  UseSource(WriteValues(world_, kValues));
  int early = 0;
  RemoteConfig::Update([&early] { ++early; });
  // The progress and the waiting state belong to ConfigService, so the service is cast to that
  // type first.
  auto service = std::dynamic_pointer_cast<ConfigService>(RemoteConfig::service());
  ASSERT_TRUE(service);
  EXPECT_EQ(service->progress(), 0.0f);
  EXPECT_TRUE(service->KeepWaiting());
  // Wait for the SDK without running a frame: the callback waits for the next one.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // RunUntilReal would run frames and so fire the callback; this loop only sleeps and polls, with
  // a ten-second limit so that a stuck fetch fails the test and does not hang it.
  while (!service->isDone() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(service->isDone());
  EXPECT_EQ(early, 0);
  world_.RunFrames(1);
  EXPECT_EQ(early, 1);
  // More frames show that a callback is dropped once it has run.
  world_.RunFrames(3);
  EXPECT_EQ(early, 1);
  int late = 0;
  RemoteConfig::Update([&late] { ++late; });
  EXPECT_EQ(late, 1);  // after completion: at once
  EXPECT_EQ(service->progress(), 1.0f);
}

TEST(RemoteConfigFailureTest, AFailedOrOfflineFetchStillEnds) {
  struct Case {
    bool fail;
    engine::NetworkReachability reachability;
  } cases[] = {{true, engine::NetworkReachability::ReachableViaLocalAreaNetwork},
               {false, engine::NetworkReachability::NotReachable}};
  for (const auto& c : cases) {
    engine::testing::World world;
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::Application::SetInternetReachability(c.reachability);
    // The file holds "Hello" in both cases, so reading "default" below proves that no fetched
    // value was taken over.
    UseSource(WriteValues(world, kValues), c.fail);
    RemoteConfig::Update();
    // The update has to end even without values, because a scene change can be waiting for it.
    ASSERT_TRUE(RunUntilReal(world, [] { return RemoteConfig::IsUpdated(); })) << world.log.Dump();
    EXPECT_EQ(RemoteConfig::GetString("welcome", "default"), "default");
  }
}

TEST_F(RemoteConfigAndroidTest, TheSceneChangeWaitsForTheFetch) {
  engine::testing::LoopbackHttps server(world_.MakeTemporaryFolder());
  server.SetValues(kValues);
  engine::WebRequestSettings trust;
  trust.extraTrustedCertificatesPem = server.certificatePem();
  engine::WebRequest::SetSettings(trust);
  // The answer is held until Release, so the loader meets a fetch that is surely unfinished.
  UseSource(server.Url("/slow"));  // answers when released
  RemoteConfig::UpdateWhileSceneLoading();
  EXPECT_TRUE(SceneLoaderBase::IsResourcesAreWaiting());
  SceneLoaderBase::SimulateTransition([] {}, nullptr, 0.1f);
  world_.RunFrames(30);
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());  // held by the fetch
  server.Release();
  EXPECT_TRUE(RunUntilReal(world_, [] { return !SceneLoaderBase::IsLoadingLevel(); }))
      << world_.log.Dump();
  EXPECT_TRUE(RemoteConfig::IsUpdated());
}

// ---- The SDK sink ---------------------------------------------------------------------------

class AnalyticsServiceLogTest : public RemoteConfigAndroidTest {
 protected:
  // Makes the JSON the source of the remote settings, forces an update and waits for its event. It
  // returns nothing because ASSERT_TRUE needs a void function, and a failure there leaves only
  // this helper, not the calling test.
  void UseReduceFactor(const std::string& json) {
    engine::RemoteConfigSettings settings;
    settings.delaySeconds = 0.01;
    settings.settingsSource = WriteValues(world_, json);
    engine::RemoteConfigClient::SetSettings(settings);
    bool updated = false;
    engine::RemoteSettings::Updated().Add([&updated] { updated = true; });
    engine::RemoteSettings::ForceUpdate();
    ASSERT_TRUE(RunUntilReal(world_, [&updated] { return updated; }));
  }
};

TEST_F(AnalyticsServiceLogTest, SamplingFollowsTheRemoteFactor) {
  AnalyticsServiceLog::Subscribe();
  // The key begins with a Cyrillic letter that looks like a Latin C; typed in Latin it would be a
  // different key. With a factor of 1 the only possible draw is 1, so the switch is surely on.
  UseReduceFactor(R"({"СuttingScreenViewEvent":1})");
  EXPECT_TRUE(AnalyticsServiceLog::collectScreenView());

  // With the default of 10 the switch is one draw in [1, 10]; a seeded random makes it known.
  UseReduceFactor("{}");
  int on = 0;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    engine::Random::InitState(seed);
    AnalyticsServiceLog::ComputeSampling();
    on += AnalyticsServiceLog::collectScreenView() ? 1 : 0;
  }
  // One draw in ten over 200 seeds gives about 20; the wide bounds accept 6 to 44, so they check
  // the odds and not an exact sequence.
  EXPECT_GT(on, 5);
  EXPECT_LT(on, 45);
  // An update of the remote settings draws again: n = 1 turns the switch on for good.
  engine::Random::InitState(3);
  UseReduceFactor(R"({"СuttingScreenViewEvent":1})");
  EXPECT_TRUE(AnalyticsServiceLog::collectScreenView());
  // The same seed gives the same switch.
  engine::Random::InitState(77);
  AnalyticsServiceLog::ComputeSampling();
  const bool first = AnalyticsServiceLog::collectScreenView();
  engine::Random::InitState(77);
  AnalyticsServiceLog::ComputeSampling();
  EXPECT_EQ(AnalyticsServiceLog::collectScreenView(), first);
}

TEST_F(AnalyticsServiceLogTest, SdkLinesCarryTheFieldsInTheirForms) {
  UseReduceFactor(R"({"СuttingScreenViewEvent":0})");
  AnalyticsServiceLog::Subscribe();
  // Two leading spaces, 101 letters and one trailing space. Trimming before the cut leaves 100
  // letters or 200 bytes; cutting first would keep only 98 letters, 196 bytes.
  const std::string cyrillic101 = "  " + [] {
    std::string s;
    for (int i = 0; i < 101; ++i) s += "ж";
    return s;
  }() + " ";
  AnalyticsServiceLog::Log("LogScreen", {{"message", std::string("MainMenu")}, {"k", int32_t{2}}});
  AnalyticsServiceLog::Log(std::string(45, 'e'), {});
  // 4294967297 is 2^32 + 1, so its low 32 bits are 1.
  AnalyticsServiceLog::Log("Promo", {{"wide", int64_t{4294967297}},
                                     {"f", 0.5f},
                                     {"d", 2.25},
                                     {"null", std::monostate{}},
                                     {"text", cyrillic101},
                                     {"flag", true}});
  const auto lines = testing::JsonLines(engine::AnalyticsSdk::logPath());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "screen_view");
  // The record is compared as text, so the order of the fields counts too: the class and name of
  // the screen come first, then the remaining fields.
  EXPECT_EQ(lines[0]["params"].dump(),
            R"({"screen_class":"game.scene","screen_name":"MainMenu","k":2})");
  EXPECT_EQ(lines[1]["event"], std::string(40, 'e'));
  const auto& params = lines[2]["params"];
  EXPECT_EQ(params["wide"], 1);  // narrowed to 32 bits
  EXPECT_EQ(params["f"], 0.5);
  EXPECT_EQ(params["d"], 2.25);
  EXPECT_EQ(params["null"], 0);
  const std::string text = params["text"];
  EXPECT_EQ(text.size(), 200u);  // 100 two-byte characters, trimmed first
  EXPECT_EQ(text.substr(0, 2), "ж");
  EXPECT_EQ(params["flag"], "True");
}

TEST_F(AnalyticsServiceLogTest, ScreenViewsAreDroppedWhenNotSampled) {
  AnalyticsServiceLog::Subscribe();
  UseReduceFactor(R"({"СuttingScreenViewEvent":1000000})");
  // A seed whose draw is not 1 (nearly every seed): screen views off, other events still go.
  engine::Random::InitState(5);
  AnalyticsServiceLog::ComputeSampling();
  // Guards the rest: were the switch on, the screen view would rightly be written and the single
  // line below would mean nothing.
  ASSERT_FALSE(AnalyticsServiceLog::collectScreenView());
  AnalyticsManager::Log("LogScreen", "Room");
  AnalyticsManager::Log("Promo", "x");
  const auto lines = testing::JsonLines(engine::AnalyticsSdk::logPath());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "Promo");
}

}  // namespace
}  // namespace Kedo
