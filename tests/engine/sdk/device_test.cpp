// The device: system language from the locale, hardware figures, quality levels and the
// full-screen video stand-in.
#include "platform/device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/world.h"
#include "platform/application.h"
#include "platform/video.h"

namespace engine {
namespace {

// Checks the static device services: locale names turned into languages, hardware figures, quality
// levels and a full-screen video that is timed, not decoded. Their state is static, so tests that
// change it do so inside a testing::World. The video tests share a fixture that points the data
// path at a temporary folder; files have to be written there before Play, and the world is then
// run forward to reach the end of the film.
TEST(SystemLanguageTest, LocaleNamesMapToTheEngineNumbers) {
  struct Case {
    const char* locale;
    SystemLanguage expected;
  };
  // The names cover an encoding suffix, a modifier, a hyphen and a missing region. Chinese depends
  // on the region: CN is simplified, TW and HK are traditional, and a bare zh stays plain Chinese.
  // fil_PH guards against reading only two letters, which would give fi, Finnish.
  const Case cases[] = {
      {"ru_RU.UTF-8", SystemLanguage::Russian},
      {"en_GB", SystemLanguage::English},
      {"C", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
      {"", SystemLanguage::English},
      {"ca_ES@valencia", SystemLanguage::Catalan},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"nb_NO", SystemLanguage::Norwegian},
      {"sr_RS", SystemLanguage::SerboCroatian},
      {"uk-UA", SystemLanguage::Ukrainian},
      {"kk_KZ", SystemLanguage::Unknown},
      {"fil_PH", SystemLanguage::Unknown},
      {"xx", SystemLanguage::Unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SystemInfo::LanguageFromLocaleName(c.locale), c.expected) << c.locale;
  // Pins the numbers themselves, since a language inserted earlier in the enum would shift them
  // without breaking the table above.
  EXPECT_EQ(static_cast<int>(SystemLanguage::Vietnamese), 39);
  EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
}

TEST(SystemLanguageTest, IsSettableAndResetsWithTheWorld) {
  // The expected value is worked out from the host's own locale, so the test holds on machines set
  // to different languages.
  const SystemLanguage desktop =
      SystemInfo::LanguageFromLocaleName(SystemInfo::DesktopLocaleName());
  {
    // The inner scope destroys this world before the next one is built, so Turkish must not carry
    // over.
    testing::World world;
    SystemInfo::SetSystemLanguage(SystemLanguage::Turkish);
    EXPECT_EQ(SystemInfo::systemLanguage(), SystemLanguage::Turkish);
  }
  testing::World world;
  EXPECT_EQ(SystemInfo::systemLanguage(), desktop);
}

TEST(SystemInfoTest, ReportsTheHostOrTheFiguresSetForTests) {
  testing::World world;
  EXPECT_GT(SystemInfo::processorCount(), 0);
  EXPECT_GT(SystemInfo::systemMemorySize(), 0);
  // Zero is accepted for the frequency, unlike the processor count and memory size, which must be
  // positive.
  EXPECT_GE(SystemInfo::processorFrequency(), 0);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(SystemInfo::operatingSystem().rfind("Linux", 0), 0u);
  EXPECT_EQ(SystemInfo::engineName(), "Nightlight Engine");
  SystemInfo::SetHardwareForTests(8, 2400, 4096, 1024, "Android OS 14 / API-34");
  EXPECT_EQ(SystemInfo::processorCount(), 8);
  EXPECT_EQ(SystemInfo::processorFrequency(), 2400);
  EXPECT_EQ(SystemInfo::systemMemorySize(), 4096);
  EXPECT_EQ(SystemInfo::graphicsMemorySize(), 1024);
  EXPECT_EQ(SystemInfo::operatingSystem(), "Android OS 14 / API-34");
}

TEST(QualitySettingsTest, LevelsChangeWithOrWithoutTheExpensivePart) {
  testing::World world;
  // An assert, because the next line indexes the list; six names make 5 the highest level.
  ASSERT_EQ(QualitySettings::names().size(), 6u);
  EXPECT_EQ(QualitySettings::names()[QualitySettings::GetQualityLevel()], "High");
  EXPECT_EQ(QualitySettings::antiAliasing(), 2);

  QualitySettings::SetQualityLevel(5, false);  // cheap: anti-aliasing stays
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  EXPECT_EQ(QualitySettings::antiAliasing(), 2);
  // The level is already 5, so a shortcut for an unchanged level would leave anti-aliasing at 2
  // instead of raising it to 8.
  QualitySettings::SetQualityLevel(5, true);
  EXPECT_EQ(QualitySettings::antiAliasing(), 8);

  QualitySettings::SetQualityLevel(17);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  // A level below the range goes to the nearest end and is not ignored: it was 5, and -2 brings it
  // to 0.
  QualitySettings::SetQualityLevel(-2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "Quality level -2 does not exist"));
}

// Googletest builds a new fixture for each test, so the world and the folder are not shared
// between tests.
class VideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_ = world.MakeTemporaryFolder();
    std::filesystem::create_directories(assets_ + "/StreamingAssets");
    Application::SetDataPath(assets_);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before Play
  // looks for it. A subfolder in the name must already exist, as ofstream does not create one.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(assets_ + "/StreamingAssets/" + name) << text;
  }
  testing::World world;
  std::string assets_;
};

TEST_F(VideoTest, ShowsTheBackgroundForTheSidecarsLength) {
  Write("splash.mp4", "not really a film");
  Write("splash.mp4.json", R"({"duration": 0.5})");
  ASSERT_TRUE(FullScreenVideo::Play("splash.mp4", Color::white(), VideoControlMode::Hidden,
                                    VideoScalingMode::AspectFill));
  EXPECT_TRUE(FullScreenVideo::isPlaying());
  EXPECT_EQ(FullScreenVideo::backgroundColor(), Color::white());
  EXPECT_EQ(FullScreenVideo::controlMode(), VideoControlMode::Hidden);
  EXPECT_EQ(FullScreenVideo::scalingMode(), VideoScalingMode::AspectFill);
  EXPECT_TRUE(
      world.log.Contains("Full-screen video " + assets_ + "/StreamingAssets/splash.mp4: 0.5"));
  // 0.45 and then 0.55 seconds lie on either side of the 0.5 second length, so the test does not
  // hang on the exact frame in which the film ends.
  world.RunFor(0.45);
  EXPECT_TRUE(FullScreenVideo::isPlaying());
  world.RunFor(0.1);
  EXPECT_FALSE(FullScreenVideo::isPlaying());
  EXPECT_TRUE(world.log.Contains("Full-screen video finished"));
}

TEST_F(VideoTest, WithoutAUsableSidecarTheDefaultLengthHolds) {
  Write("a.mp4", "x");
  Write("b.mp4", "x");
  Write("b.mp4.json", R"({"duration": "long"})");
  FullScreenVideo::SetDefaultDuration(1.0);
  // a.mp4 has no sidecar and b.mp4 has one whose duration is text; both fall back to 1.0. The
  // second Play comes while the first film is still running and must be accepted.
  for (const char* name : {"a.mp4", "b.mp4"}) {
    ASSERT_TRUE(FullScreenVideo::Play(name, Color::black(), VideoControlMode::Full,
                                      VideoScalingMode::AspectFit));
    EXPECT_DOUBLE_EQ(FullScreenVideo::duration(), 1.0) << name;
  }
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "b.mp4.json ignored"));
}

TEST_F(VideoTest, OnlyFilesInsideTheStreamingAssetsFolderPlay) {
  Write("splash.mp4", "x");
  std::ofstream(assets_ + "/outside.mp4") << "x";
  std::filesystem::create_directories(assets_ + "/StreamingAssets/films");
  Write("films/night.mp4", "x");
  // Refusal goes by the form of the path as well as its target: films/../splash.mp4 and the
  // absolute path to splash.mp4 both lead to a file inside the folder, yet neither plays.
  // outside.mp4 exists, so its refusal cannot come from a missing file.
  const std::pair<std::string, bool> cases[] = {
      {"splash.mp4", true},
      {"films/night.mp4", true},
      {"films/../splash.mp4", false},
      {"../outside.mp4", false},
      {assets_ + "/outside.mp4", false},
      {assets_ + "/StreamingAssets/splash.mp4", false},
      {"/etc/passwd", false},
  };
  for (const auto& [path, plays] : cases) {
    SCOPED_TRACE(path);
    // Without this, a refusal logged for an earlier case would stay in the log that the next
    // checks search.
    world.log.Clear();
    EXPECT_EQ(FullScreenVideo::Play(path, Color::black(), VideoControlMode::Full,
                                    VideoScalingMode::AspectFit),
              plays);
    // Comparing with !plays tests both directions: a refused path must log the error and an
    // accepted one must not.
    EXPECT_EQ(world.log.Contains(LogType::Error, "Full-screen video refused: " + path), !plays)
        << world.log.Dump();
    FullScreenVideo::Stop();
  }
}

TEST_F(VideoTest, AMissingFileIsLoggedAndNothingPlays) {
  EXPECT_FALSE(FullScreenVideo::Play("missing.mp4", Color::white(), VideoControlMode::Hidden,
                                     VideoScalingMode::AspectFill));
  EXPECT_FALSE(FullScreenVideo::isPlaying());
  EXPECT_TRUE(world.log.Contains(
      LogType::Error, "Full-screen video not found: " + assets_ + "/StreamingAssets/missing.mp4"));
}

}  // namespace
}  // namespace engine
