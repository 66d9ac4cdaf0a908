// The house ad's promotion against a loopback https store that counts its requests: the chain
// of lookups, its cache, each broken link and the addresses it builds.
#include "ads/last_page/last_page_ad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ads/last_page/last_page_settings.h"
#include "ads_test_support.h"
#include "platform/datetime.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "platform/records.h"
#include "services/store/application_info.h"
#include "services/store/store_settings.h"
#include "tests/localization/localization_test_support.h"
#include "tests/services/store_pages.h"

namespace Kedo::Ads {
namespace {

using engine::RuntimePlatform;

constexpr const char* kAndroidDeveloper = "/store/apps/dev";
constexpr const char* kAndroidApp = "/store/apps/details";
constexpr const char* kIosDeveloper = "/us/developer/id1000000002";  // the built-in record's
constexpr const char* kIosLookup = "/us/lookup";

// The caller's members are spliced in after a trailing comma, so they must be non-empty and bring
// no comma of their own: "trackId":998877 ends the one result as
// ..."trackName":"Best","trackId":998877}.
std::string IosLookup(const std::string& members) {
  return R"({"results":[{"artworkUrl100":"https://img.example.com/best-100.png",)"
         R"("ipadScreenshotUrls":["https://img.example.com/best-shot.png"],"trackName":"Best",)" +
         members + "}]}";
}

class LastPageAdTest : public ::testing::Test {
 protected:
  // The server takes its folder from world_, which is therefore declared, and so built, first. The
  // sites can only be set once the server is up, since its address goes into them.
  LastPageAdTest() : world_(Options()), server_(world_.MakeTemporaryFolder()) {
    testing::OnDevice();
    engine::Application::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The loopback server speaks https with a certificate of its own, so requests must be told to
    // trust it before the chain makes the first one.
    engine::WebRequestSettings trust;
    trust.extraTrustedCertificatesPem = server_.certificatePem();
    engine::WebRequest::SetSettings(trust);
    // Both stores and the lookup service point at one server, so hits() counts the requests of
    // either platform's chain.
    StoreSettings sites;
    sites.androidStoreSite = server_.Url("");
    sites.iosStoreSite = server_.Url("");
    sites.iosLookupService = server_.Url("");
    StoreSettings::Set(sites);
    // The link's id, com.maker.best, is what the chain carries to the app page and into the ad's
    // destination.
    server_.Serve(kAndroidDeveloper,
                  Kedo::testing::DeveloperPage(
                      260000, 200000, "<a href=\"/store/apps/details?id=com.maker.best\""));
    Kedo::testing::AndroidPageParts app;
    app.name = "Best Dreams";
    app.description = "Sleepy sheep.";
    server_.Serve(kAndroidApp, Kedo::testing::AndroidPage(app));
  }
  // Static, because it runs in the constructor's initialiser list, before any member exists.
  static engine::testing::WorldOptions Options() {
    engine::testing::WorldOptions options;  // the real assets: the built-in store records
    options.sceneName = "TestScene";
    return options;
  }
  // Runs the chain until the store has been asked `requests` times and it has settled.
  void InitAndSettle(int requests) {
    // The count is a running total since the server was built, not the requests of this call: a
    // second call that expects two more has to pass 4.
    LastPageAd::Init();
    ASSERT_TRUE(testing::RunUntilReal(world_, [&] { return server_.hits() >= requests; }));
    Drain();
  }
  // Nothing of the chain may still be on its way when the world goes.
  void TearDown() override { Drain(); }
  // Until no request of the chain is on its way and its answers have been handed over: what a
  // step left running must not land in the next one, however slow the machine is.
  void Drain() {
    // One idle moment is not enough, since an answer handed over in a frame may start the next
    // request. Three idle frames in a row are needed: if the count stands at 2 and a frame starts
    // a request, it falls back to 0.
    for (int quiet = 0; quiet < 3;) {
      ASSERT_TRUE(testing::RunUntilReal(
          world_, [] { return engine::WebRequest::inFlightCount() == 0; }, 30.0));
      world_.RunFrames(1);
      quiet = engine::WebRequest::inFlightCount() == 0 ? quiet + 1 : 0;
    }
  }
  static engine::LastPageAdContent Shown() { return engine::AdsSettings::lastPageAdContent(); }
  // A missing file reads as empty text, just as an empty file does.
  static std::string ReadCache() {
    std::ifstream in(LastPageAd::CachePath(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before the next line runs. Empty text still leaves a file behind; a case without a cache has
  // to remove it.
  static void WriteCache(const std::string& text) {
    std::ofstream(LastPageAd::CachePath(), std::ios::binary | std::ios::trunc) << text;
  }
  // Writes the running app's own store record, which is where the chain takes the account id from.
  // With this file in place the built-in record is not used.
  static void WriteCurrentRecord(const std::string& artistId) {
    ApplicationInfo info;
    info.trackName = "Nightlight";
    info.bundleId = engine::Application::identifier();
    info.artistId = artistId;
    std::ofstream(ApplicationInfo::CachePath(), std::ios::binary | std::ios::trunc)
        << engine::JsonRecord::ToJson(info);
  }
  engine::testing::World world_;
  Kedo::testing::TextServer server_;
};

TEST_F(LastPageAdTest, TheChainFillsTheHouseAdAndItsCache) {
  InitAndSettle(2);
  const engine::LastPageAdContent shown = Shown();
  EXPECT_EQ(shown.headline, "Best Dreams");
  EXPECT_EQ(shown.adText, "Sleepy sheep.");
  // The referrer is one parameter holding three, so its own signs are escaped: %3D stands for =
  // and %26 for &. Unescaped, the utm values would become parameters of the store address itself.
  EXPECT_EQ(shown.destinationURL,
            server_.Url("/store/apps/details?id=com.maker.best&referrer=utm_source%3DKedoTargetAd"
                        "%26utm_medium%3Dkedo_lastpage%26utm_campaign%3D") +
                engine::Application::identifier());
  // The picture comes from AndroidPage itself, as the fixture sets only the name and the
  // description.
  EXPECT_EQ(shown.imageURL, "https://img.example.com/shot1.png");
  // Position 0 means the file begins with this text: compact JSON with the headline first.
  EXPECT_EQ(ReadCache().find("{\"headline\":\"Best Dreams\",\"adText\":"), 0u);
  EXPECT_FALSE(std::filesystem::exists(LastPageAd::CachePath() + ".tmp"));
  EXPECT_TRUE(engine::Prefs::HasKey(LastPageAd::updateTimePref));
}

TEST_F(LastPageAdTest, AFreshCacheServesWithoutARequestAndAStaleOneIsRefreshed) {
  const engine::DateTime start = engine::DateTime::FromUnixTimeMilliseconds(1'714'564'800'000);
  engine::Clock::SetNow(start);
  InitAndSettle(2);
  const int asked = server_.hits();
  // Emptied so that the headline checked next can only have come from the cache.
  engine::AdsSettings::SetLastPageAdContent({});
  // 1.9 days here and 2.1 days below bracket the age at which the cache turns stale.
  engine::Clock::SetNow(start.AddDays(1.9));
  LastPageAd::Init();
  EXPECT_EQ(Shown().headline, "Best Dreams");
  EXPECT_TRUE(world_.log.Contains("Last Page Ad init from cache"));
  world_.RunFrames(10);
  EXPECT_EQ(server_.hits(), asked);

  engine::Clock::SetNow(start.AddDays(2.1));
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  engine::AdsSettings::SetLastPageAdContent({});
  LastPageAd::Init();  // stale, but offline: the cache still serves
  EXPECT_EQ(Shown().headline, "Best Dreams");
  EXPECT_EQ(server_.hits(), asked);

  engine::Application::SetInternetReachability(
      engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // The content is not emptied this time: it still holds the cached ad, so seeing the default next
  // proves that Init replaced it.
  LastPageAd::Init();
  EXPECT_EQ(Shown().headline, "Murra Kids Games") << "the default while the store is asked";
  ASSERT_TRUE(testing::RunUntilReal(world_, [] { return Shown().headline == "Best Dreams"; }));
  // The headline alone cannot tell a refresh from a fallback to the cache, which holds the same
  // one. Two more requests, for the developer page and the app page, can.
  EXPECT_GE(server_.hits(), asked + 2);
  engine::Clock::ClearNow();
}

TEST_F(LastPageAdTest, EachBrokenLinkLeavesTheDefaultOrTheCache) {
  struct Case {
    const char* what;
    const char* artistId;  // nullptr: the built-in record
    // With nullptr the row gets the working page, which links to com.maker.best.
    const char* developerPage;
    bool appPageFails;
    const char* warning;
  } cases[] = {
      {"developer page without an id", nullptr, "<html>nothing</html>", false,
       "Last Page Ad init failed: Target Application ID not found"},
      {"app page failing", nullptr, nullptr, true,
       "Last Page Ad init failed: Target Application Info not loaded"},
  };
  // Each row runs twice: without a cache the default must stay, with one the cached ad must show.
  for (const bool cached : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (cached ? " with a cache" : ""));
      // The wait below ends at the warning, so work of the previous row may still be running. It
      // has to finish before the log is cleared, because the second pass waits for the same
      // warnings and an old one would end its wait at once.
      Drain();
      world_.log.Clear();
      std::filesystem::remove(ApplicationInfo::CachePath());
      if (c.artistId) WriteCurrentRecord(c.artistId);
      if (c.developerPage) {
        // The server keeps its pages from row to row, so every row sets both pages again.
        server_.Serve(kAndroidDeveloper, c.developerPage);
      } else {
        server_.Serve(kAndroidDeveloper,
                      Kedo::testing::DeveloperPage(
                          260000, 200000, "<a href=\"/store/apps/details?id=com.maker.best\""));
      }
      server_.Serve(kAndroidApp, c.appPageFails ? "" : Kedo::testing::AndroidPage({}));
      WriteCache(
          cached
              ? R"({"headline":"Cached","adText":"t","destinationURL":"https://a.example.com/x","imageURL":"","iconURL":""})"
              : "");
      if (!cached) std::filesystem::remove(LastPageAd::CachePath());
      // With no update time the cache does not count as fresh, so Init goes to the store even in
      // the cached pass.
      engine::Prefs::DeleteKey(LastPageAd::updateTimePref);
      LastPageAd::Init();
      ASSERT_TRUE(testing::RunUntilReal(world_, [&] { return world_.log.Contains(c.warning); }))
          << world_.log.Dump();
      EXPECT_EQ(Shown().headline, cached ? "Cached" : "Murra Kids Games");
      if (!cached) {
        EXPECT_EQ(Shown().adText, "Educational and entertaining games for Kids");
        EXPECT_EQ(Shown().destinationURL, LastPageAdSettings::current().androidDeveloperPage);
      }
    }
  }
}

TEST_F(LastPageAdTest, AnEmptyAccountIdAsksNothing) {
  WriteCurrentRecord("");
  LastPageAd::Init();
  // Checked before any frame has run: the chain gives up inside Init itself.
  EXPECT_TRUE(
      world_.log.Contains("Last Page Ad init failed: Acount ID for current Application not found"));
  EXPECT_EQ(Shown().headline, "Murra Kids Games");
  world_.RunFrames(5);
  EXPECT_EQ(server_.hits(), 0);
}

TEST_F(LastPageAdTest, WithoutTheAppsOwnRecordTheDefaultStays) {
  engine::testing::WorldOptions bare;
  bare.assetsDir = std::string(NIGHTLIGHT_TEST_FIXTURES) + "/transitions";
  bare.sceneName = "Garden";
  engine::testing::World world(bare);
  testing::OnDevice();
  LastPageAd::Init();
  // This reads the log of the local world, not that of the fixture's world_.
  EXPECT_TRUE(world.log.Contains(
      "Last Page Ad init failed: AppStore info of current Application not found"));
  EXPECT_EQ(Shown().headline, "Murra Kids Games");
}

TEST_F(LastPageAdTest, IosLookupsCutLongDescriptionsAndBuildTheDynamicLink) {
  engine::Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  // The id stands between escaped quotes, as &quot;. The link's id1 differs from it, so the
  // expected 998877 cannot have come from the link.
  server_.Serve(
      kIosDeveloper,
      Kedo::testing::DeveloperPage(
          130000, 20000, "href=\"/us/app/best/id1\" &quot;targetId&quot;:&quot;998877&quot;"));
  const std::string hundred(100, 'd');
  // 95 + 5 + 1 = 101 letters, one more than the text that stays whole. The cut keeps the first 95
  // and adds three dots, which gives 98.
  const std::string hundredOne = std::string(95, 'e') + "fffff" + "g";
  struct Case {
    std::string members;
    std::string text;
    std::string destination;
  } cases[] = {
      {R"("description":")" + hundred + R"(","trackId":998877)", hundred,
       server_.Url("/app/id998877")},
      {R"("description":")" + hundredOne + R"(","trackId":998877,"bundleId":"com.maker.best")",
       std::string(95, 'e') + "...",
       "https://998877.link.nightlight.example.com/?link=" +
           std::string("https%3A%2F%2F127.0.0.1%3A") +
           server_.Url("").substr(std::string("https://127.0.0.1:").size()) +
           "%2Fapp%2Fid998877&ibi=com.maker.best&isi=998877&utm_source=KedoTargetAd"
           "&utm_medium=kedo_lastpage&utm_campaign=1000000001&efr=1"},
  };
  int hits = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 3));
    server_.Serve(kIosLookup, IosLookup(c.members));
    // Otherwise the second row would be served from the cache the first one has just filled.
    engine::Prefs::DeleteKey(LastPageAd::updateTimePref);
    hits += 2;
    InitAndSettle(hits);
    ASSERT_TRUE(testing::RunUntilReal(world_, [] { return Shown().headline == "Best"; }));
    EXPECT_EQ(Shown().adText, c.text);
    EXPECT_EQ(Shown().destinationURL, c.destination);
    EXPECT_EQ(Shown().iconURL, "https://img.example.com/best-100.png");
    // Both rows have the headline "Best"; left in place, the first row's ad would end the second
    // row's wait at once.
    engine::AdsSettings::SetLastPageAdContent({});
  }
  // A bundleId does not make up for a missing trackId: the chain stops with the warning.
  server_.Serve(kIosLookup, IosLookup(R"("description":"x","bundleId":"com.maker.best")"));
  engine::Prefs::DeleteKey(LastPageAd::updateTimePref);
  LastPageAd::Init();
  ASSERT_TRUE(testing::RunUntilReal(world_, [&] {
    return world_.log.Contains("Last Page Ad init failed: Target Application iTunes ID is empty");
  }));
}

TEST_F(LastPageAdTest, PicturesThatAreNotHttpsAreDropped) {
  engine::Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  server_.Serve(
      kIosDeveloper,
      Kedo::testing::DeveloperPage(
          130000, 20000, "href=\"/us/app/best/id1\" &quot;targetId&quot;:&quot;998877&quot;"));
  // Only the two picture addresses are at fault here. The headline must still arrive, so a refused
  // picture costs the ad that picture and nothing more.
  server_.Serve(kIosLookup,
                R"({"results":[{"artworkUrl100":"http://img.example.com/i.png","trackName":"Best",)"
                R"("ipadScreenshotUrls":["ftp://img.example.com/shot.png"],"trackId":998877}]})");
  InitAndSettle(2);
  ASSERT_TRUE(testing::RunUntilReal(world_, [] { return Shown().headline == "Best"; }));
  EXPECT_EQ(Shown().iconURL, "");
  EXPECT_EQ(Shown().imageURL, "");
}

TEST_F(LastPageAdTest, BrokenCacheFilesAreLoggedOrQuietlySkipped) {
  struct Case {
    const char* what;
    std::string text;
    // An unreadable file or a destination that is not https leaves a log line; an empty
    // destination is passed over in silence. All three make TryInitFromCache return false.
    bool logged;
  } cases[] = {
      {"truncated", R"({"headline":"Cached","adText":"t","destinat)", true},
      {"not https", R"({"headline":"C","adText":"t","destinationURL":"http://a.example.com/"})",
       true},
      {"empty destination", R"({"headline":"C","adText":"t","destinationURL":""})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_.log.Clear();
    WriteCache(c.text);
    // Starting from empty content, an empty headline afterwards shows that neither a part of the
    // broken file nor the default was put in.
    engine::AdsSettings::SetLastPageAdContent({});
    EXPECT_FALSE(LastPageAd::TryInitFromCache());
    EXPECT_EQ(world_.log.Contains("Read Last Page Ad Content from Cache"), c.logged);
    EXPECT_EQ(Shown().headline, "");
  }
  // No file at all is refused just like a broken one.
  std::filesystem::remove(LastPageAd::CachePath());
  EXPECT_FALSE(LastPageAd::TryInitFromCache());
}

}  // namespace
}  // namespace Kedo::Ads
