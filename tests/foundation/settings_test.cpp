// The project settings record, store links, version numbers and resource paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/world.h"
#include "foundation/bootstrap/awake_static.h"
#include "foundation/settings/const_settings.h"
#include "foundation/settings/kedo_settings.h"
#include "foundation/settings/path_info.h"
#include "platform/application.h"

namespace Kedo {
namespace {

using engine::RuntimePlatform;

// These tests read the project's settings and check the links, numbers and paths worked out from
// them. The fixture gives each test a new world, and settings() returns a live record, so a test
// can change a field and see the next computed path or version follow it. The platform is switched
// in the same way, because links, aliases and bundle folders depend on it. One test builds its
// world by hand, since its record file has to be on disk before the world starts.
class SettingsTest : public ::testing::Test {
 protected:
  engine::testing::World world;
};

TEST_F(SettingsTest, AMissingRecordGivesTheDefaults) {
  const KedoSettingsData& s = KedoSettings::settings();
  EXPECT_EQ(s.first_scene_name, "MainMenu");
  EXPECT_FLOAT_EQ(s.transition_duration, 0.5f);
  EXPECT_EQ(s.transition_method, TransitionMethod::Tween);
  ASSERT_EQ(s.audio_groups.size(), 3u);
  EXPECT_EQ(s.audio_groups[2], AudioGroupSettings(true, true, 0.3f));
  // A record built directly lists two languages, while the one that settings() returns lists
  // seven, so the two must not be taken for each other.
  EXPECT_EQ(KedoSettingsData().available_languages,
            (std::vector<Language>{Language::English, Language::Russian}));
  // The project's record names its seven languages, in the order the house offers them.
  EXPECT_EQ(s.available_languages,
            (std::vector<Language>{Language::English, Language::Spanish, Language::Italian,
                                   Language::Polish, Language::Portuguese, Language::Russian,
                                   Language::French}));
  EXPECT_EQ(s.localized_text_path, PathInfo("LanguageText/Text", ""));
  EXPECT_TRUE(AwakeStatic::enabled());
  EXPECT_FALSE(world.log.Contains("ProjectSettings"));
}

TEST(SettingsRecordTest, TheRecordIsReadFromResourcesAndSwitchesStartUp) {
  const std::string assets =
      (std::filesystem::temp_directory_path() / "nightlight-settings-test").string();
  std::filesystem::create_directories(assets + "/Resources");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the world reads it.
  std::ofstream(assets + "/Resources/ProjectSettings.asset.json")
      << R"({"first_scene_name": "Garden", "static_awake_initialization": false,
            "transition_method": "None", "available_languages": ["German", "Hindi"]})";
  engine::testing::WorldOptions options;
  options.assetsDir = assets;
  engine::testing::World world(options);
  EXPECT_EQ(KedoSettings::settings().first_scene_name, "Garden");
  EXPECT_EQ(KedoSettings::settings().transition_method, TransitionMethod::None);
  EXPECT_EQ(KedoSettings::settings().available_languages,
            (std::vector<Language>{Language::German, Language::Hindi}));
  EXPECT_FALSE(AwakeStatic::enabled());
  // With static start-up switched off, Done leaves by throwing, so whatever follows it in a caller
  // is skipped.
  EXPECT_THROW(AwakeStatic::Done(typeid(KedoSettings)), AwakeStatic::SkipAwakeStatic);
  std::filesystem::remove_all(assets);
}

TEST_F(SettingsTest, GlobalAssetsVersion) {
  KedoSettingsData& s = KedoSettings::settings();
  struct Case {
    // Three cases: the largest value means version 1 with no folder, 0 falls back to the
    // application's version, and another number such as 7 is used as it stands for both.
    uint32_t custom;
    uint32_t version;
    const char* folder;
  };
  // The application's version is 1.0.0: its digits give 100.
  for (const Case& c : {Case{0xFFFFFFFFu, 1, ""}, Case{0, 100, "100"}, Case{7, 7, "7"}}) {
    s.custom_global_assets_version = c.custom;
    EXPECT_EQ(s.global_assets_version(), c.version) << c.custom;
    EXPECT_EQ(s.global_assets_version_folder(), c.folder) << c.custom;
  }
}

TEST(ConstSettingsTest, VersionNumbersAreTheDigitsTogether) {
  // The dots are dropped and the digits joined, so 2, 10 and 5 read as 2105 and carry no separate
  // weight.
  EXPECT_EQ(ConstSettings::GetVersionNumber("2.10.5"), 2105u);
  EXPECT_EQ(ConstSettings::GetVersionNumber("1.2.3"), 123u);
  // Text without a digit gives 1, not 0, and so does a number too large for 32 bits.
  EXPECT_EQ(ConstSettings::GetVersionNumber(""), 1u);
  EXPECT_EQ(ConstSettings::GetVersionNumber("v.."), 1u);
  EXPECT_EQ(ConstSettings::GetVersionNumber("99.999.999.999"), 1u);  // does not fit
}

TEST_F(SettingsTest, StoreAndCampaignLinksPerPlatform) {
  struct Case {
    RuntimePlatform platform;
    const char* source;
    const char* medium;
    const char* campaign;
    const char* bundle;
    // On Android the source, medium and campaign form one referrer value, so their equals signs
    // and ampersands are percent-encoded. Without a source the referrer is left out, even if a
    // medium is given. On iOS the dots of the bundle become dashes in the host name and the
    // campaign fields are ordinary parameters. Other platforms get an empty link.
    const char* expected;
  };
  const Case cases[] = {
      {RuntimePlatform::LinuxPlayer, "src", "m", "c", "", ""},
      {RuntimePlatform::Android, "src", "", "", "",
       "https://play.google.com/store/apps/details?id=com.maker.game&referrer=utm_source%3Dsrc"},
      {RuntimePlatform::Android, "src", "med", "camp", "",
       "https://play.google.com/store/apps/"
       "details?id=com.maker.game&referrer=utm_source%3Dsrc%26utm_medium%3Dmed"
       "%26utm_campaign%3Dcamp"},
      {RuntimePlatform::Android, "", "med", "", "",
       "https://play.google.com/store/apps/details?id=com.maker.game"},
      {RuntimePlatform::IPhonePlayer, "src", "", "camp", "com.maker.game",
       "https://com-maker-game.link.nightlight.example.com/"
       "?link=https%3A%2F%2Fapps.apple.com%2Fapp%2Fidcom.maker.game"
       "&ibi=com.maker.game&isi=com.maker.game&utm_source=src&utm_campaign=camp&efr=1"},
  };
  for (const Case& c : cases) {
    engine::Application::SetPlatform(c.platform);
    EXPECT_EQ(ConstSettings::GetUTMLink("com.maker.game", c.source, c.medium, c.campaign, c.bundle),
              c.expected);
  }
  // The loop leaves the platform at IPhonePlayer; here the call answers with empty text and an
  // error line and does not throw.
  EXPECT_EQ(ConstSettings::GetMarketURL("x"), "");
  EXPECT_TRUE(world.log.Contains(engine::LogType::Error,
                                 "ConstSettings: GetMarketURL( app_alias ) is empty"));
}

TEST_F(SettingsTest, TheAppAliasOnIosIsTheStoreTrackOnceKnown) {
  engine::Application::SetPlatform(RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(ConstSettings::GetApplicationAlias(), "");
  // Until the track number is recorded for this application's identifier, the alias on iOS is
  // empty.
  ConstSettings::SetStoreTrackInfo(engine::Application::identifier(), "123456");
  EXPECT_EQ(ConstSettings::GetApplicationAlias(), "123456");
  // A platform passed in overrides the current one, and for Android the alias is simply the
  // identifier.
  EXPECT_EQ(ConstSettings::GetApplicationAlias(RuntimePlatform::Android),
            engine::Application::identifier());
}

TEST_F(SettingsTest, StorageIconPathUsesTheAliasUpToItsFirstSlash) {
  // An empty alias gives no path at all, which the caller has to test for before using the result.
  EXPECT_FALSE(ConstSettings::GetStorageIconPath(""));
  const auto path = ConstSettings::GetStorageIconPath("com.other.game/extra");
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, engine::Application::persistentDataPath() + "/KedoPromo/com.other.game.png");
  // The test never makes this folder, so asking for the path is expected to leave it in place for
  // the icon.
  EXPECT_TRUE(
      std::filesystem::is_directory(engine::Application::persistentDataPath() + "/KedoPromo"));
}

TEST_F(SettingsTest, ResourcePathsPerLanguage) {
  engine::Application::SetPlatform(RuntimePlatform::Android);
  KedoSettingsData& s = KedoSettings::settings();
  const PathInfo remote("https://cdn.example.com/texts/LanguageText/", ".json");
  // The platform's folder goes between the base path and the lower-case language name, and the
  // extension comes last.
  EXPECT_EQ(remote.Path(Language::English),
            "https://cdn.example.com/texts/LanguageText/AndroidBundles/english.json");
  s.custom_global_assets_version = 12;
  // A custom version adds its own folder, here 12, after the platform's; Language::None
  // contributes an empty name, leaving just the extension.
  EXPECT_EQ(remote.Path(Language::None),
            "https://cdn.example.com/texts/LanguageText/AndroidBundles/12/.json");
  EXPECT_TRUE(remote.IsHttps());

  // German now counts as shipped with the app, so its path moves to the streaming assets and,
  // although 12 is still set, has no version folder.
  s.localized_local_storage = {Language::German};
  EXPECT_EQ(remote.Path(Language::German),
            engine::Application::streamingAssetsPath() + "/AndroidBundles/german.json");
  // For a local language only the last folder of the remote path is kept, while French keeps the
  // full address, without platform or version folder.
  EXPECT_EQ(remote.PathResource(Language::German), "LanguageText/german.json");
  EXPECT_EQ(remote.PathResource(Language::French),
            "https://cdn.example.com/texts/LanguageText/french.json");
  // With both flags set French gets the short form as well, though it is not in the local list.
  EXPECT_EQ(remote.PathResource(Language::French, true, true), "LanguageText/french.json");
  // The language name is appended directly, with no separator, so Text and english become
  // Textenglish.
  EXPECT_EQ(s.localized_text_path.PathResource(Language::English), "LanguageText/Textenglish");

  // Once this is set, the path main gives way to the storage address followed by the language
  // name.
  s.global_bundle_storage_path = "https://store.example.com/";
  EXPECT_EQ(PathInfo("main", "").PathResource(Language::Russian),
            "https://store.example.com/russian");
  EXPECT_FALSE(PathInfo("main", "").IsUnique());
}

}  // namespace
}  // namespace Kedo
