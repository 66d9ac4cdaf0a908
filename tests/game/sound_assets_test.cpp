// The generated voices, music and button sounds as the engine reads them: every clip the game
// asks for is there under its exact name, quiet (peaks at -6 dBFS or below), without a click at
// either end, and the loops join without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/clip_samples.h"
#include "engine/testing/world.h"
#include "localization/init_localization.h"
#include "localization/localization_manager.h"
#include "platform/audio.h"
#include "platform/resources.h"

namespace game {
namespace {

using engine::AudioClip;
using engine::Resources;

constexpr float kLoudest = 0.5012f;  // -6 dBFS

const char* const kLanguages[] = {"English",    "Spanish", "Italian", "Polish",
                                  "Portuguese", "Russian", "French"};

std::set<std::string> VoiceClipNames() {
  std::set<std::string> names{"Already all are asleep, baby and you go to sleep",
                              "It's late, it's time to sleep",
                              "It's time to sleep",
                              "Time to relax",
                              "Good night",
                              "Pleasant dreams",
                              "start_0",
                              "end_1"};
  for (int room = 1; room <= 10; ++room) names.insert(std::to_string(room));
  return names;
}

float Peak(const AudioClip& clip) {
  float peak = 0;
  const auto samples = clip.data();  // held: a WAV clip's samples live while someone holds them
  for (float s : samples->interleaved) peak = std::max(peak, std::abs(s));
  return peak;
}

void ExpectQuietAndSoftAtBothEnds(const AudioClip& clip) {
  const auto data = clip.data();
  const auto& samples = data->interleaved;
  ASSERT_FALSE(samples.empty()) << clip.name();
  EXPECT_LE(Peak(clip), kLoudest) << clip.name();
  EXPECT_LT(std::abs(samples.front()), 0.01f) << clip.name() << " starts with a click";
  EXPECT_LT(std::abs(samples.back()), 0.01f) << clip.name() << " ends with a click";
}

TEST(SoundAssetsTest, EveryLanguageSpeaksEveryPhraseQuietly) {
  engine::testing::World world;
  for (const char* language : kLanguages) {
    const auto clips =
        Resources::LoadAll<AudioClip>(std::string("Sounds/MultiLanguage/") + language + "/");
    std::set<std::string> names;
    for (const AudioClip* clip : clips) {
      names.insert(clip->name());
      EXPECT_GT(clip->length(), 0.8f) << language << " " << clip->name();
      ExpectQuietAndSoftAtBothEnds(*clip);
    }
    EXPECT_EQ(names, VoiceClipNames()) << language;
    const AudioClip* rateMe =
        Resources::Load<AudioClip>(std::string("RateMeModuleRes/rateme_") + language);
    ASSERT_NE(rateMe, nullptr) << language;
    ExpectQuietAndSoftAtBothEnds(*rateMe);
  }
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

TEST(SoundAssetsTest, TheMusicLoopsJoinWithoutAJumpAndStayOutOfTheStartUpFolder) {
  engine::testing::World world;
  for (const char* name : {"00_MenuLoop", "00_Night_bg_Loop", "GameBackground"}) {
    const AudioClip* music = Resources::Load<AudioClip>(std::string("Sounds/Music/") + name);
    ASSERT_NE(music, nullptr) << name;
    EXPECT_GT(music->length(), 30.0f) << name;
    EXPECT_LE(Peak(*music), kLoudest) << name;
    // The step over the seam is no bigger than the steps inside the music.
    const auto data = music->data();
    const auto& s = data->interleaved;
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i)
      largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << name;
  }
  // Sounds/NonLanguage/ is decoded whole at start-up: only the short sounds live there.
  std::set<std::string> shortSounds;
  for (const AudioClip* clip : Resources::LoadAll<AudioClip>("Sounds/NonLanguage/")) {
    shortSounds.insert(clip->name());
    EXPECT_LT(clip->length(), 1.5f) << clip->name();
    ExpectQuietAndSoftAtBothEnds(*clip);
  }
  for (const char* name : {"00_Button_01", "00_Button_02", "Button - Click"}) {
    EXPECT_TRUE(shortSounds.count(name)) << name;
  }
}

// The game starts in the given language, whatever the host's; back to normal afterwards.
struct StartIn {
  explicit StartIn(Kedo::Language lang) { Kedo::InitLocalization::SetStartLanguage(lang); }
  ~StartIn() { Kedo::InitLocalization::SetStartLanguage(Kedo::Language::None); }
  StartIn(const StartIn&) = delete;
  StartIn& operator=(const StartIn&) = delete;
};

TEST(SoundAssetsTest, LocalizationFindsTheLanguagesVoicesAndTheSharedSounds) {
  StartIn russian(Kedo::Language::Russian);
  {
    engine::testing::WorldOptions options;
    options.sceneName = "InitScene";  // the real assets; localization starts with the game
    engine::testing::World world(options);
    world.RunFrames(2);
    const AudioClip* goodNight = Kedo::LocalizationManager::GetSound("Good night");
    ASSERT_NE(goodNight, nullptr) << world.log.Dump();
    EXPECT_EQ(goodNight, Resources::Load<AudioClip>("Sounds/MultiLanguage/Russian/Good night"));
    EXPECT_NE(Kedo::LocalizationManager::GetSound("It's late, it's time to sleep"), nullptr);
    EXPECT_NE(Kedo::LocalizationManager::GetSound("10"), nullptr);
    EXPECT_NE(Kedo::LocalizationManager::GetSound("Button - Click"), nullptr);
    EXPECT_NE(Kedo::LocalizationManager::GetSound("00_Button_02"), nullptr);
    EXPECT_FALSE(world.log.Contains("Can't add sound")) << world.log.Dump();
  }
}

}  // namespace
}  // namespace game
