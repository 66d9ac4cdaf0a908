// Store pages read as the loaders read them: pure parses first, then the loaders against a
// loopback https store.
#include "tests/services/store_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/testing/world.h"
#include "foundation/settings/const_settings.h"
#include "platform/datetime.h"
#include "platform/device.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "services/store/account_info.h"
#include "services/store/application_info.h"
#include "services/store/application_info_loader.h"
#include "services/store/store_page_parser.h"
#include "services/store/store_settings.h"
#include "tests/localization/localization_test_support.h"

namespace Kedo {
namespace {

using Kedo::testing::RunUntilReal;
using testing::AndroidPage;
using testing::AndroidPageParts;

// Checks how store pages become application records, first with parsers fed text alone, then with
// the loaders fetching the same kind of pages from a loopback server. In the second half StoreTest
// trusts the server's certificate and points the store addresses at it before a load starts; an
// update then goes through request, parse, cache file and callbacks. The tests share the platform,
// the store settings and the engine clock, which are set before the call they are meant to affect.
// Texts of two-byte letters, as built here, tell a limit in characters from one in bytes.
std::string Cyrillic(int characters) {
  std::string text;
  for (int i = 0; i < characters; ++i) text += "д";
  return text;
}

TEST(AndroidAppPageTest, EveryItemIsReadFromItsMarker) {
  const auto page = StorePages::ParseAndroidAppPage(AndroidPage({}), ApplicationInfo{});
  ASSERT_TRUE(page.info);
  const ApplicationInfo& info = *page.info;
  // The page has a smaller logo image ahead of the icon, so taking the first image would give the
  // wrong address.
  EXPECT_EQ(info.artworkUrl100, "https://img.example.com/icon=w240-h240");
  EXPECT_EQ(info.trackName, "Night  Day");  // numeric references are removed
  // The path is kept without its leading slash and together with its query, the form in which the
  // account loader is given it later.
  EXPECT_EQ(info.artistId, "store/apps/dev?id=5550001");
  // The page writes this address in a srcset followed by " 2x"; the size mark must not end up in
  // it.
  EXPECT_EQ(info.imageURL(), "https://img.example.com/shot1.png");
  EXPECT_EQ(info.description, "A calm game.");
  EXPECT_EQ(info.version, "10.2.1");  // the whole number before the first '.'
}

TEST(AndroidAppPageTest, CutsAndRefusals) {
  struct Case {
    const char* what;
    AndroidPageParts parts;
    // Names the member to compare; any name other than description or artistId means the version.
    std::string field;
    std::string expected;
  };
  AndroidPageParts longText, badDeveloper, httpIcon, missing;
  // The limit is in characters: 101 letters are 202 bytes, and the result is 95 letters plus three
  // dots.
  longText.description = Cyrillic(101);
  badDeveloper.developer = "?id=x&evil=1/../";
  missing.version = "none";  // no '.' after the marker: the version keeps its value
  const Case cases[] = {
      {"101 Cyrillic characters", longText, "description", Cyrillic(95) + "..."},
      {"a developer id that is not an id", badDeveloper, "artistId", "previous"},
      {"a version without a dot", missing, "version", "previous"},
  };
  for (const auto& c : cases) {
    // The earlier record carries "previous", so a value that was kept can be told from one that
    // was cleared.
    ApplicationInfo before;
    before.artistId = "previous";
    before.version = "previous";
    const auto page = StorePages::ParseAndroidAppPage(AndroidPage(c.parts), before);
    ASSERT_TRUE(page.info) << c.what;
    const std::string value = c.field == "description" ? page.info->description
                              : c.field == "artistId"  ? page.info->artistId
                                                       : page.info->version;
    EXPECT_EQ(value, c.expected) << c.what;
  }
  // An icon without https refuses the whole record, while a bad developer id above only leaves its
  // field unchanged.
  httpIcon.icon = "http://img.example.com/icon=w240";
  EXPECT_FALSE(StorePages::ParseAndroidAppPage(AndroidPage(httpIcon), {}).info);
}

TEST(AndroidAppPageTest, BigPagesAreReadFromTheirTail) {
  // Over 400 000 bytes: the first 350 000 are skipped, so markers there are not seen.
  AndroidPageParts early;
  early.icon = "https://img.example.com/early=w240";
  // The first page lies within the skipped 350 000 bytes, and the second starts after more than
  // 360 000, inside the part that is read.
  std::string page = AndroidPage(early) + std::string(360000, ' ') + AndroidPage({});
  // The two pages and the gap may stay under the threshold of 400 000, so spaces fill the text up
  // to 400 001; the max keeps a longer page from being cut.
  page.resize(std::max<std::size_t>(page.size(), 400001), ' ');
  const auto parsed = StorePages::ParseAndroidAppPage(page, {});
  ASSERT_TRUE(parsed.info);
  EXPECT_EQ(parsed.info->artworkUrl100, "https://img.example.com/icon=w240-h240");
  // Cut inside a multi-byte character: the decoded text stays valid UTF-8.
  std::string split(350000 - 1, ' ');
  // The letter takes bytes 349 999 and 350 000, counted from zero, so the skip removes its first
  // half. The half left over cannot be decoded alone and becomes U+FFFD, the three bytes checked
  // below.
  split += "д" + std::string(60000, ' ');
  EXPECT_EQ(StorePages::ParseAndroidAppPage(split, {}).text.substr(0, 3), "\xEF\xBF\xBD");
}

TEST(IosLookupTest, TheFirstResultIsTheRecord) {
  // Numeric ids come back as text, and the second result with its trackId 9 must not replace the
  // first.
  const auto info = StorePages::ParseiOSLookup(
      R"({"resultCount":1,"results":[{"trackId":123456,"artistId":77,"trackName":"Night",)"
      R"("bundleId":"com.x.y","artworkUrl100":"https://a/i.png","ipadScreenshotUrls":["s1","s2"],)"
      R"("version":"2.0"},{"trackId":9}]})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->trackId, "123456");
  EXPECT_EQ(info->artistId, "77");
  EXPECT_EQ(info->imageURL(), "s1");
  struct Case {
    const char* json;
    const char* why;
  } failures[] = {{R"({"resultCount":0,"results":[]})", "AppiOSLookup is empty"},
                  {"<html>not json", ""},
                  {R"({"results":{}})", "no \"results\" list"}};
  for (const auto& c : failures) {
    std::string why;
    EXPECT_FALSE(StorePages::ParseiOSLookup(c.json, &why)) << c.json;
    // An empty reason in the table means that the refusal matters but its wording is not checked.
    if (*c.why) {
      EXPECT_EQ(why, c.why);
    }
  }
  // Unlike an empty result list, a bad id does not refuse the record; only the id is left empty.
  const auto hostile = StorePages::ParseiOSLookup(R"({"results":[{"trackId":"1/../x"}]})");
  ASSERT_TRUE(hostile);
  EXPECT_EQ(hostile->trackId, "");  // not an id: counts as not found
}

TEST(DeveloperPageTest, TheAppIdIsFoundInsideTheWindows) {
  const std::string android = "<a href=\"/store/apps/details?id=com.maker.best\">";
  // The id wanted is the targetId between escaped quotes, 998877, and not the id1 in the link
  // before it.
  const std::string ios = "href=\"/us/app/best/id1\" &quot;targetId&quot;:&quot;998877&quot;";
  // Both the length of the page and the place of the link decide. For Android a link at 200 000 of
  // 260 000 bytes is found, one at 100 is not, and a page of 200 000 bytes gives nothing. For iOS
  // 20 000 of 130 000 is found, 100 000 is not, and a page of 90 000 gives nothing.
  struct Case {
    const char* what;
    std::string page;
    bool android;
    std::optional<std::string> id;
  } cases[] = {
      {"android inside", testing::DeveloperPage(260000, 200000, android), true, "com.maker.best"},
      {"android before the window", testing::DeveloperPage(260000, 100, android), true, {}},
      {"android short page", testing::DeveloperPage(200000, 195000, android), true, {}},
      {"android without a link", testing::DeveloperPage(260000, 0, android), true, {}},
      {"ios inside", testing::DeveloperPage(130000, 20000, ios), false, "998877"},
      {"ios in the tail", testing::DeveloperPage(130000, 100000, ios), false, {}},
      {"ios short page", testing::DeveloperPage(90000, 20000, ios), false, {}},
  };
  for (const auto& c : cases) {
    const auto id = c.android ? StorePages::ParseAndroidDeveloperPage(c.page)
                              : StorePages::ParseiOSDeveloperPage(c.page);
    EXPECT_EQ(id, c.id) << c.what;
  }
}

TEST(LanguageCodesTest, AndroidAndIosCodes) {
  using L = engine::SystemLanguage;
  // The two platforms need separate columns: Swedish is "sv" on Android but "se" on iOS, and only
  // some languages share one code. Hebrew and Unknown fall back to "en" and "us".
  struct Case {
    L language;
    const char* android;
    const char* ios;
  } cases[] = {{L::Japanese, "ja", "jp"}, {L::Arabic, "ar", "bh"},  {L::Chinese, "zh", "hk"},
               {L::Swedish, "sv", "se"},  {L::Russian, "ru", "ru"}, {L::Turkish, "tr", "tr"},
               {L::Hebrew, "en", "us"},   {L::Unknown, "en", "us"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ApplicationInfoLoader::GetLanguageISO2(c.language, engine::RuntimePlatform::Android),
              c.android);
    EXPECT_EQ(
        ApplicationInfoLoader::GetLanguageISO2(c.language, engine::RuntimePlatform::IPhonePlayer),
        c.ios);
  }
}

// ---- Against a loopback https store ---------------------------------------------------------

class StoreTest : public ::testing::Test {
 protected:
  // The server takes its folder from world_, so world_ has to stay declared before server_:
  // members are built in the order of their declaration.
  StoreTest() : server_(world_.MakeTemporaryFolder()) {
    engine::WebRequestSettings trust;
    trust.extraTrustedCertificatesPem = server_.certificatePem();
    engine::WebRequest::SetSettings(trust);
    StoreSettings sites;
    // The three services share one server, and only the path of a request tells them apart.
    sites.androidStoreSite = server_.Url("");
    sites.iosStoreSite = server_.Url("");
    sites.iosLookupService = server_.Url("");
    StoreSettings::Set(sites);
  }
  void Platform(engine::RuntimePlatform platform) { engine::Application::SetPlatform(platform); }
  // A missing cache file gives an empty text, not an error, so a test has to check the content.
  std::string ReadCache() {
    std::ifstream in(ApplicationInfo::CachePath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  engine::testing::World world_;
  Kedo::testing::TextServer server_;
};

TEST_F(StoreTest, TwoUpdatesAtOnceShareOneRequestAndFillTheCache) {
  Platform(engine::RuntimePlatform::Android);
  server_.Serve("/store/apps/details", AndroidPage({}));
  // Holding the answer keeps the first request under way while the second update is asked for;
  // otherwise the first could already be finished and there would be nothing to share.
  server_.Hold(true);
  std::vector<std::string> names;
  const auto record = [&names](std::optional<ApplicationInfo> info) {
    names.push_back(info ? info->trackName : "none");
  };
  const auto first = ApplicationInfo::UpdateCurrent(record);
  const auto second = ApplicationInfo::UpdateCurrent(record);
  ASSERT_TRUE(first);
  // Both calls return the same loader, yet each callback is kept and answered, so there are two
  // names for one hit.
  EXPECT_EQ(first, second);
  server_.Hold(false);
  ASSERT_TRUE(RunUntilReal(world_, [&names] { return names.size() == 2; }));
  EXPECT_EQ(names, (std::vector<std::string>{"Night  Day", "Night  Day"}));
  EXPECT_EQ(server_.hits(), 1);
  // The page names no bundle id, so the record gets that of the running application.
  EXPECT_EQ(ApplicationInfo::GetCurrent()->bundleId, engine::Application::identifier());
  const std::string cached = ReadCache();
  // Position 0 means that the file starts with this key, so the order of the fields is checked and
  // not just their presence.
  EXPECT_EQ(cached.find("{\"artworkUrl100\":"), 0u);  // the record's keys in order
  EXPECT_FALSE(std::filesystem::exists(ApplicationInfo::CachePath() + ".tmp"));
  EXPECT_TRUE(engine::Prefs::HasKey(ApplicationInfo::updateTimeStampPref));
}

TEST_F(StoreTest, TheTwoDayRuleOnAFrozenClock) {
  Platform(engine::RuntimePlatform::Android);
  server_.Serve("/store/apps/details", AndroidPage({}));
  const engine::DateTime start = engine::DateTime::FromUnixTimeMilliseconds(1'714'564'800'000);
  // The clock stands still between the calls, so the age of the last update is exactly the
  // difference of the days set here.
  engine::Clock::SetNow(start);
  int answers = 0;
  const auto count = [&answers](std::optional<ApplicationInfo>) { ++answers; };
  ASSERT_TRUE(ApplicationInfo::UpdateCurrent(count));
  ASSERT_TRUE(RunUntilReal(world_, [&answers] { return answers == 1; }));
  engine::Clock::SetNow(start.AddDays(1.9));
  // No loader is returned for a fresh record, but the callback still runs within the call; the
  // count is therefore checked without running the world.
  EXPECT_FALSE(ApplicationInfo::UpdateCurrent(count));  // fresh: answered at once
  EXPECT_EQ(answers, 2);
  EXPECT_TRUE(ApplicationInfo::UpdateCurrent(count, true));  // forced
  ASSERT_TRUE(RunUntilReal(world_, [&answers] { return answers == 3; }));
  // 3.8 less 1.9 is 1.9 days, still fresh. Measured from the first update it would be 3.8 days and
  // a new load would start.
  engine::Clock::SetNow(start.AddDays(3.8));  // the forced update counts as the last one
  EXPECT_FALSE(ApplicationInfo::UpdateCurrent(count));
  EXPECT_EQ(answers, 4);
  // 2.1 days after the forced update, so the rule of two days lets a load through again.
  engine::Clock::SetNow(start.AddDays(4.0));
  EXPECT_TRUE(ApplicationInfo::UpdateCurrent(count));
  ASSERT_TRUE(RunUntilReal(world_, [&answers] { return answers == 5; }));
  // Five answers but three requests: the first, the forced and the last one; the two fresh calls
  // never reached the server.
  EXPECT_EQ(server_.hits(), 3);
  // The fixed time is held by the engine clock and not by a local of this test, so it is given up
  // explicitly.
  engine::Clock::ClearNow();
}

TEST_F(StoreTest, FailedLoadsAnswerNoneAndLeaveTheirTraces) {
  Platform(engine::RuntimePlatform::Android);
  AndroidPageParts noIcon;
  noIcon.icon.clear();
  // The filler alone is 1 126 400 bytes, more than the dump limit, so the size check below shows
  // that the saved page is cut.
  server_.Serve("/store/apps/details", AndroidPage(noIcon) + std::string(1100 * 1024, 'z'));
  // The outer optional tells whether the callback ran, the inner one whether it brought a record;
  // with a single one, "no answer yet" and "answered with none" would look alike.
  std::optional<std::optional<ApplicationInfo>> answer;
  auto loader =
      std::make_shared<ApplicationInfoLoader>(engine::RuntimePlatform::Android, ApplicationInfo{});
  // The callback is added before the load starts, because a refused load answers within the call
  // itself, as the last part of this test shows.
  loader->onLoaded.push_back([&answer](std::optional<ApplicationInfo> info) { answer = info; });
  loader->LoadAppInfo(ApplicationInfoLoader::GetAndroidAppInfoURL("com.a.b", {}));
  ASSERT_TRUE(RunUntilReal(world_, [&answer] { return answer.has_value(); }));
  EXPECT_FALSE(*answer);
  EXPECT_TRUE(world_.log.Contains("Parse wrong Applciation page"));
  EXPECT_EQ(std::filesystem::file_size(ApplicationInfoLoader::DumpPath()),
            ApplicationInfoLoader::kDumpLimit);

  // Three ways to get no record: an HTTP error, an empty body and a valid lookup without results.
  // Each is told from the others by its log line only, since the answer is the same.
  struct Case {
    const char* url;
    const char* log;
  } cases[] = {{"/missing", "Load Application Page error:HTTP 404"},
               {"/empty", "Application info loaded empty data"},
               {"/ioslookup", "AppiOSLookup is empty"}};
  server_.Serve("/empty", "");
  server_.Serve("/ioslookup", R"({"results":[]})");
  for (const auto& c : cases) {
    // Clears the outer optional; otherwise the wait below would end at once on the answer of the
    // previous row.
    answer.reset();
    auto ios = std::make_shared<ApplicationInfoLoader>(engine::RuntimePlatform::IPhonePlayer,
                                                       ApplicationInfo{});
    ios->onLoaded.push_back([&answer](std::optional<ApplicationInfo> info) { answer = info; });
    ios->LoadAppInfo(server_.Url(c.url));
    ASSERT_TRUE(RunUntilReal(world_, [&answer] { return answer.has_value(); })) << c.url;
    EXPECT_FALSE(*answer);
    EXPECT_TRUE(world_.log.Contains(c.log)) << c.log << world_.log.Dump();
  }
  // Not https: refused before anything is sent.
  answer.reset();
  auto plain =
      std::make_shared<ApplicationInfoLoader>(engine::RuntimePlatform::Android, ApplicationInfo{});
  plain->onLoaded.push_back([&answer](std::optional<ApplicationInfo> info) { answer = info; });
  EXPECT_FALSE(plain->LoadAppInfo("http://127.0.0.1:1/page"));
  // Checked without running the world: the refusal has to answer before LoadAppInfo returns.
  EXPECT_TRUE(answer.has_value() && !*answer);
}

TEST_F(StoreTest, IosLookupAndDeveloperPages) {
  Platform(engine::RuntimePlatform::IPhonePlayer);
  server_.Serve("/us/lookup",
                R"({"results":[{"trackId":42,"trackName":"Moon","bundleId":"a.b"}]})");
  std::optional<std::optional<ApplicationInfo>> answer;
  // The last argument forces the update, so the age of an earlier record plays no part.
  ASSERT_TRUE(ApplicationInfo::UpdateCurrent(
      [&answer](std::optional<ApplicationInfo> info) { answer = info; }, true));
  ASSERT_TRUE(RunUntilReal(world_, [&answer] { return answer.has_value(); }));
  ASSERT_TRUE(*answer);
  EXPECT_EQ((*answer)->trackId, "42");

  server_.Serve(
      "/us/developer/id77",
      testing::DeveloperPage(130000, 20000, "/us/app/x/id5 &quot;targetId&quot;:&quot;5&quot;"));
  // A position of 0 puts no link in the page, so this page is long enough but has no app to find.
  server_.Serve("/store/apps/dev", testing::DeveloperPage(260000, 0, ""));
  struct Case {
    engine::RuntimePlatform platform;
    std::string account;
    std::optional<std::string> id;
  } cases[] = {{engine::RuntimePlatform::IPhonePlayer, "77", "5"},
               {engine::RuntimePlatform::Android, "store/apps/dev?id=1", std::nullopt},
               {engine::RuntimePlatform::Android, "../admin?x=1", std::nullopt}};
  for (const auto& c : cases) {
    std::optional<std::optional<std::string>> id;
    auto account = std::make_shared<AccountInfo>(
        [&id](std::optional<std::string> found) { id = found; }, c.platform);
    account->LoadMostImportantApp(c.account);
    // The row with an unusable account path has to answer too, with no id; a caller waiting for
    // the callback would otherwise wait forever.
    ASSERT_TRUE(RunUntilReal(world_, [&id] { return id.has_value(); })) << c.account;
    EXPECT_EQ(*id, c.id) << c.account;
  }
  EXPECT_TRUE(world_.log.Contains("Load Account page with NULL operation"));
}

TEST_F(StoreTest, CacheAndBuiltInRecords) {
  Platform(engine::RuntimePlatform::Android);
  // A truncated cache is logged and the built-in record serves.
  std::ofstream(ApplicationInfo::CachePath()) << R"({"artworkUrl100":"https://x/i.png","trac)";
  // The cache file ends in the middle of a key and cannot be parsed, yet a record is still
  // returned.
  const auto info = ApplicationInfo::GetCurrent();
  ASSERT_TRUE(info);
  EXPECT_TRUE(world_.log.Contains("Read AppStore Info from Cache"));
  // rfind with position 0 looks only at the start of the text, so this asks whether the id begins
  // with the Android account prefix.
  EXPECT_EQ(info->artistId.rfind(ApplicationInfo::androidAccountIdPrefix, 0), 0u);
  // The platform passed in decides, not the current one: the iOS record is found while Android is
  // set, and Linux has none.
  EXPECT_TRUE(ApplicationInfo::GetCurrentFromResources(engine::RuntimePlatform::IPhonePlayer));
  EXPECT_FALSE(ApplicationInfo::GetCurrentFromResources(engine::RuntimePlatform::LinuxPlayer));
  // iOS: the record's track id becomes the alias of the store links.
  EXPECT_EQ(
      ConstSettings::GetApplicationAlias(engine::RuntimePlatform::IPhonePlayer),
      ApplicationInfo::GetCurrentFromResources(engine::RuntimePlatform::IPhonePlayer)->trackId);
}

TEST(StorageIconPathTest, AliasesFromStoreDataStayPlainFileNames) {
  engine::testing::World world;
  const std::string folder = engine::Application::persistentDataPath() + "/KedoPromo/";
  // A name is cut at the first slash, so "/etc/passwd" leaves nothing and is refused, while ".."
  // becomes the ordinary file name "...png". Control characters and backslashes refuse the alias
  // as a whole. The longest accepted alias has 200 characters; 201 are refused, not shortened. The
  // row with a zero byte gives its length of 3, because the string would otherwise end at that
  // byte and be a plain "a".
  struct Case {
    std::string alias;
    std::optional<std::string> file;
  } cases[] = {{"com.other.game/extra", "com.other.game.png"},
               {"..", "...png"},
               {"/etc/passwd", std::nullopt},
               {std::string("a\0b", 3), std::nullopt},
               {"a\\b", std::nullopt},
               {"line\nbreak", std::nullopt},
               {std::string(201, 'a'), std::nullopt},
               {std::string(200, 'a'), std::string(200, 'a') + ".png"}};
  for (const auto& c : cases) {
    const auto path = ConstSettings::GetStorageIconPath(c.alias);
    EXPECT_EQ(path, c.file ? std::optional<std::string>(folder + *c.file) : std::nullopt)
        << c.alias;
  }
}

}  // namespace
}  // namespace Kedo
