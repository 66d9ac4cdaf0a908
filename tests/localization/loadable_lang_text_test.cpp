// Text tables by address: the cache per application version, a corrupt cache, failed, broken and
// timed-out downloads, a superseded download, and where cache files may go.
#include "localization/text/loadable_lang_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "localization/languages.h"
#include "localization/localization_manager.h"
#include "platform/application.h"
#include "platform/net.h"
#include "tests/localization/localization_test_support.h"

namespace Kedo {
namespace {

namespace fs = std::filesystem;
using engine::LogType;
using testing::LocalizationAssets;
using testing::RunUntilReal;
using testing::TextServer;

// Runs text-table downloads against a local server and checks three things: what the callback
// reports, what lands in the cache file and how often the server was asked. The fixture's Load
// drives one loadable to its end and fills an Outcome, CachePath tells where its file belongs, and
// ReadFile returns that file's bytes, or an empty string if it can't be opened. The hit count
// tells a cached load from a download, since both deliver the same table. The last test goes
// through LocalizationManager instead, with two downloads under way at once.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Filled by the load callback. Counting the calls separates a load that reported failure from one
// that never reported, which would leave the same false and null behind.
struct Outcome {
  int calls = 0;
  bool success = false;
  std::shared_ptr<LocalizationText> table;
  Language lang = Language::None;
};

class LoadableLangTextTest : public ::testing::Test {
 protected:
  // The order matters: the world is made from the settings, the server puts its files in a folder
  // of that world, and the client can only trust the certificate once the server has one.
  void SetUp() override {
    assets_.Settings(R"(["English", "Russian", "French"])");
    world_ = std::make_unique<engine::testing::World>(assets_.World("TestScene", false));
    server_ = std::make_unique<TextServer>(world_->MakeTemporaryFolder());
    engine::WebRequestSettings settings;
    // The server's certificate is its own, so without this entry the client would refuse the
    // connection and every download would fail.
    settings.extraTrustedCertificatesPem = server_->certificatePem();
    engine::WebRequest::SetSettings(settings);
    // The address is the prefix, the language name in lower case and ".json": "/texts/Text" and
    // English give "/texts/Textenglish.json".
    server_->Serve("/texts/Textenglish.json", LocalizationAssets::TableJson({{"hi", "Hello"}}));
  }

  // Loads English from the server and runs until the loadable is done.
  std::shared_ptr<LoadableLangText> Load(Outcome& outcome, Language lang = Language::English) {
    // The callback writes to outcome by reference, so the caller's Outcome must live until the
    // loadable has finished.
    auto loadable = std::make_shared<LoadableLangText>(
        PathInfo(server_->Url("/texts/Text"), ""), TextFormat::JsonSingleRoot,
        [&outcome](std::shared_ptr<LocalizationText> table, bool success, Language l) {
          ++outcome.calls;
          outcome.success = success;
          outcome.table = std::move(table);
          outcome.lang = l;
        },
        lang);
    loadable->LoadOnZeroScene();
    // The server answers in real time, so stepping a fixed number of frames would not do. This is
    // an EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    EXPECT_TRUE(RunUntilReal(*world_, [&] { return loadable->isDone(); }));
    world_->RunFrames(2);  // the cache is written a frame after the table arrived
    return loadable;
  }
  std::string CachePath(LoadableLangText& loadable) {
    return loadable.GetCachePath(loadable.identifier());
  }

  // Members are destroyed in reverse order: the server goes before the world whose folder it uses,
  // and the world before the assets it was made from.
  LocalizationAssets assets_;
  std::unique_ptr<engine::testing::World> world_;
  std::unique_ptr<TextServer> server_;
};

TEST_F(LoadableLangTextTest, DownloadsOnceAndCachesPerApplicationVersion) {
  engine::Application::SetVersion("1.2");
  Outcome first;
  auto loadable = Load(first);
  ASSERT_EQ(first.calls, 1);
  ASSERT_TRUE(first.success);
  EXPECT_EQ(first.table->Get("hi", ""), "Hello");
  EXPECT_EQ(first.lang, Language::English);
  const std::string cached12 = CachePath(*loadable);
  // The name is the last part of the address without ".json", then the version, then ".t":
  // "Textenglish", "1.2", ".t".
  EXPECT_EQ(fs::path(cached12).filename(), "Textenglish1.2.t");
  EXPECT_EQ(ReadFile(cached12), LocalizationAssets::TableJson({{"hi", "Hello"}}));
  EXPECT_EQ(server_->hits(), 1);

  Outcome again;
  Load(again);
  EXPECT_TRUE(again.success);
  EXPECT_EQ(server_->hits(), 1) << "read from the cache";

  engine::Application::SetVersion("1.3");
  // The served text changes along with the version, so reading the old file by mistake would show
  // as "Hello" as well as in the hit count.
  server_->Serve("/texts/Textenglish.json", LocalizationAssets::TableJson({{"hi", "Hi there"}}));
  Outcome updated;
  auto newer = Load(updated);
  EXPECT_EQ(server_->hits(), 2) << "a new version never reads an older cache";
  EXPECT_EQ(updated.table->Get("hi", ""), "Hi there");
  EXPECT_EQ(fs::path(CachePath(*newer)).filename(), "Textenglish1.3.t");
  EXPECT_TRUE(fs::exists(CachePath(*newer)));
}

TEST_F(LoadableLangTextTest, ACorruptCacheIsDeletedAndTheDownloadStillRuns) {
  Outcome probe;
  // Never started; it is only there to work out the cache path for the same address that Load will
  // use.
  auto loadable =
      std::make_shared<LoadableLangText>(PathInfo(server_->Url("/texts/Text"), ""),
                                         TextFormat::JsonSingleRoot, nullptr, Language::English);
  const std::string cached = CachePath(*loadable);
  // The array is never closed, so parsing fails. The stream is a temporary and closes at the end
  // of the statement, so the whole text is on disk before Load looks at it.
  std::ofstream(cached) << "{\"data\": [ broken";
  Load(probe);
  EXPECT_TRUE(probe.success);
  EXPECT_EQ(server_->hits(), 1);
  // The good download takes the place of the broken file under the same name, so the next start
  // can read it.
  EXPECT_EQ(ReadFile(cached), LocalizationAssets::TableJson({{"hi", "Hello"}}));
}

TEST_F(LoadableLangTextTest, FailedBrokenEmptyAndTimedOutDownloadsAreFailedLoads) {
  struct Case {
    const char* name;
    const char* body;  // null: not served (404)
    bool hold;
  };
  // "Not found" has to stay first: all rows use one address, and once a later row has served a
  // body there, nothing takes it away again.
  const Case cases[] = {
      {"not found", nullptr, false},
      {"does not parse", "<html>maintenance</html>", false},
      {"empty body", "", false},
      {"times out", "{\"data\": []}", true},
  };
  // Short enough to keep the held row quick, and long enough for the local server to answer the
  // others.
  LoadableLangText::SetRequestTimeout(0.3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("/texts/Text") + "russian.json";
    if (c.body) server_->Serve(path, c.body);
    // While held, the server doesn't answer, so only the timeout can end the request. The hold is
    // lifted after each load so the next row starts normally.
    server_->Hold(c.hold);
    Outcome outcome;
    auto loadable = Load(outcome, Language::Russian);
    server_->Hold(false);
    // A failed load still reports exactly once, with no table but with the language that was asked
    // for, so the receiver can tell which request failed.
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.table, nullptr);
    EXPECT_EQ(outcome.lang, Language::Russian);
    EXPECT_FALSE(fs::exists(CachePath(*loadable))) << "nothing is cached";
    EXPECT_TRUE(world_->log.Contains("LoadableLangText"));
  }
}

TEST_F(LoadableLangTextTest, CacheFilesStayInTheCacheFolder) {
  const std::string folder = engine::Application::temporaryCachePath() + "/CachedText";
  LoadableLangText loadable(PathInfo("LanguageText/Text", ""), TextFormat::JsonSingleRoot, nullptr,
                            Language::English);
  // The version becomes part of the file name, so its "../" must not lead out of the folder any
  // more than the address may.
  engine::Application::SetVersion("../../1.0");
  // These try encoded slashes, an empty last part, no path at all, and slashes and dots in the
  // query and fragment.
  for (const char* url : {"https://h.example.com/a/..%2F..%2Fevil", "https://h.example.com/a/b/",
                          "https://h.example.com", "https://h.example.com/x?y=/../../z#/.."}) {
    SCOPED_TRACE(url);
    // Resolves ".." in the text of the path without needing the file to exist, so a name that
    // climbs out shows up as a different parent folder.
    const fs::path path = fs::path(loadable.GetCachePath(url)).lexically_normal();
    EXPECT_EQ(path.parent_path(), fs::path(folder).lexically_normal());
    EXPECT_EQ(path.extension(), ".t");
  }
}

TEST_F(LoadableLangTextTest, PackagedTablesAndUnsupportedFormats) {
  // Only English is packaged, while the load below asks for French and has to fail.
  assets_.Table("english", {{"hi", "Hello from the build"}});
  Outcome packaged;
  auto loadable = std::make_shared<LoadableLangText>(
      PathInfo("LanguageText/Text", ""), TextFormat::JsonSingleRoot,
      [&](std::shared_ptr<LocalizationText> table, bool success, Language) {
        ++packaged.calls;
        packaged.success = success;
        packaged.table = std::move(table);
      },
      Language::French);
  loadable->LoadOnZeroScene();
  // Packaged tables need no network, so two frames are enough and there is no wait in real time.
  world_->RunFrames(2);
  EXPECT_EQ(packaged.calls, 1);
  EXPECT_FALSE(packaged.success);
  EXPECT_TRUE(
      world_->log.Contains("LoadableLangText: could not read resources LanguageText/Textfrench"));

  LoadableLangText obsolete(PathInfo("LanguageText/Text", ""), TextFormat::Obsolete, nullptr,
                            Language::English);
  // Done straight after construction, without a load call, so code that waits for isDone doesn't
  // wait forever on an unsupported format.
  EXPECT_TRUE(obsolete.isDone());
  EXPECT_TRUE(world_->log.Contains(LogType::Error,
                                   "LoadableLangText are not supported text format Obsolete"));
}

// The manager with tables by address: a download superseded by a newer language change never
// reaches the screen.
TEST(LocalizationDownloadTest, ASupersededDownloadIsDropped) {
  LocalizationAssets assets;
  fs::create_directories(assets.path() + "/certificates");
  // The server comes before the settings because its address is written into them, and the
  // settings before the world that reads them.
  TextServer server(assets.path() + "/certificates");
  server.Serve("/t/Textfrench.json", LocalizationAssets::TableJson({{"hi", "Salut"}}));
  server.Serve("/t/Textrussian.json", LocalizationAssets::TableJson({{"hi", "Привет"}}));
  assets
      .Settings(R"(["English", "Russian", "French"])",
                R"("localized_text_path": {"prefix": ")" + server.Url("/t/Text") + R"("})")
      .Clip("Sounds/MultiLanguage/French", "a")
      .Clip("Sounds/MultiLanguage/Russian", "a");
  testing::StartLanguage inEnglish;
  engine::testing::World game(assets.World("TestScene", true));
  engine::WebRequestSettings settings;
  settings.extraTrustedCertificatesPem = server.certificatePem();
  engine::WebRequest::SetSettings(settings);
  std::vector<Language> texts;
  LocalizationManager::OnTextLoaded() += [&](Language l) { texts.push_back(l); };
  // Holding the answers keeps French from arriving before Russian is chosen. Both requests are
  // therefore overtaken by the second change before either can finish.
  server.Hold(true);
  Languages::SetLanguage(Language::French);
  Languages::SetLanguage(Language::Russian);
  server.Hold(false);
  ASSERT_TRUE(RunUntilReal(
      game, [] { return LocalizationManager::loaded_text_lang() == Language::Russian; }));
  // Gives a late French answer a few frames to turn up and overwrite the Russian table, which the
  // checks below would then catch.
  game.RunFrames(5);
  EXPECT_EQ(LocalizationManager::GetString("hi"), "Привет");
  EXPECT_EQ(texts.back(), Language::Russian);
  // Stricter than looking at the last event: French must not have been announced even for a moment
  // before Russian.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), Language::French), 0);
}

}  // namespace
}  // namespace Kedo
