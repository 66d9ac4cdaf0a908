// The whole evening through taps, as the executable's --autoplay plays it: from the house every
// window in turn, each room to its lamp, back to the house with that window dark, the closing
// voice, the glide up and the title view with every window lit; in every language the game
// offers and on every platform it emulates (the phones with the rate-me dialogue, the banner
// and full-screen ads on the way); and every voice clip the evening asks for in every language.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "audio/facade/audio_controller_base.h"
#include "engine/testing/world.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_audio.h"
#include "game/model/c_data.h"
#include "localization/init_localization.h"
#include "localization/languages.h"
#include "platform/ads.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/objects/enum_names.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/time.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

bool IsRoomLine(const std::string& line) { return line.rfind("Autoplay: room ", 0) == 0; }

TEST(WholeEveningTest, EveryRoomInTurnToItsLampThenTheTitleViewWithEveryWindowLit) {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  engine::testing::World world(options);
  app::Autoplay autoplay;
  std::vector<std::string> lines;
  autoplay.say = [&lines](const std::string& line) { lines.push_back(line); };

  // What the house shows each time a room has sent the child back.
  std::vector<int> darkWindowsOnReturn;
  bool closingVoice = false;
  std::string scene;
  const int limit = 60 * 1200;
  for (int frame = 0; frame < limit && !autoplay.over(); ++frame) {
    autoplay.BeforeFrame();
    world.RunFrames(1);
    const std::string now = Kedo::SceneLoaderBase::GetCurrentSceneName();
    if (now != scene && now == "startScreen_Menu" && C_MainMenu::instance()) {
      world.RunFrames(1);  // the house's Start darkens the finished windows
      int dark = 0;
      for (const auto& window : C_MainMenu::instance()->ml_Window) dark += window->activeSelf();
      darkWindowsOnReturn.push_back(dark);
    }
    scene = now;
    closingVoice = closingVoice || Kedo::Audio::AudioControllerBase::IsSoundPlaying("end_1");
  }
  ASSERT_TRUE(autoplay.complete()) << autoplay.failure() << "\n" << world.log.Dump();
  std::vector<std::string> rooms;
  for (const std::string& line : lines)
    if (IsRoomLine(line)) rooms.push_back(line);
  ASSERT_EQ(rooms.size(), 10u);
  for (int key = 1; key <= kRoomCount; ++key)
    EXPECT_EQ(rooms[static_cast<size_t>(key - 1)].rfind(
                  "Autoplay: room " + std::to_string(key) + " (", 0),
              0u)
        << rooms[static_cast<size_t>(key - 1)];
  EXPECT_EQ(lines.back().rfind("Autoplay: the evening is complete", 0), 0u) << lines.back();
  // The first return is from the logo; each later one has one more dark window.
  ASSERT_EQ(darkWindowsOnReturn.size(), 11u);
  for (size_t i = 0; i < darkWindowsOnReturn.size(); ++i)
    EXPECT_EQ(darkWindowsOnReturn[i], static_cast<int>(i)) << "return " << i;
  EXPECT_TRUE(closingVoice);
  EXPECT_TRUE(world.log.Contains("MoveUp"));
  EXPECT_EQ(engine::Camera::main()->transform()->position(), engine::Vector3(0, 12, -10));
  for (int key = 1; key <= kRoomCount; ++key) {
    EXPECT_FALSE(C_Data::md_ScenesEnd()[key]) << key;
    EXPECT_EQ(engine::Prefs::GetInt(C_Data::room_keys[static_cast<size_t>(key - 1)], -1), 0);
  }
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

// A room that cannot be finished (its lantern gone) ends the evening with a line naming it, once
// the room's limit has run out.
TEST(WholeEveningTest, ARoomThatCannotFinishEndsTheRunWithItsName) {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  engine::testing::World world(options);
  app::Autoplay::Limits limits;
  limits.room = 30.0;
  app::Autoplay autoplay(limits);
  for (int frame = 0; frame < 60 * 300 && !autoplay.over(); ++frame) {
    autoplay.BeforeFrame();
    world.RunFrames(1);
    if (engine::GameObject* lantern = engine::GameObject::Find("Lantern"))
      lantern->SetActive(false);
  }
  EXPECT_FALSE(autoplay.complete());
  EXPECT_EQ(autoplay.failure(), "room 5 (lighthouse) did not finish within 30.00 s of game time");
  EXPECT_EQ(autoplay.roomsFinished(), 4);
}

// The game starts in the given language, whatever the host's; back to normal afterwards.
struct EveningIn {
  explicit EveningIn(Kedo::Language lang) { Kedo::InitLocalization::SetStartLanguage(lang); }
  ~EveningIn() { Kedo::InitLocalization::SetStartLanguage(Kedo::Language::None); }
  EveningIn(const EveningIn&) = delete;
  EveningIn& operator=(const EveningIn&) = delete;
};

struct EveningCase {
  Kedo::Language language;
  engine::RuntimePlatform platform;
};

std::string PlatformName(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::Android:
      return "android";
    case engine::RuntimePlatform::IPhonePlayer:
      return "ios";
    default:
      return "desktop";
  }
}

void PrintTo(const EveningCase& c, std::ostream* out) {
  *out << engine::EnumName(c.language) << " on " << PlatformName(c.platform);
}

bool IsPhone(engine::RuntimePlatform platform) {
  return platform == engine::RuntimePlatform::Android ||
         platform == engine::RuntimePlatform::IPhonePlayer;
}

// Plays the evening to its end (or to the autoplay's verdict); `eachFrame` runs after every
// frame.
template <class EachFrame>
void PlayTheEvening(engine::testing::World& world, app::Autoplay& autoplay, EachFrame eachFrame) {
  for (int frame = 0; frame < 60 * 1200 && !autoplay.over(); ++frame) {
    autoplay.BeforeFrame();
    world.RunFrames(1);
    eachFrame();
  }
}

class EveryLanguageAndPlatformTest : public ::testing::TestWithParam<EveningCase> {};

TEST_P(EveryLanguageAndPlatformTest, TheEveningCompletesWithoutAnErrorLine) {
  const EveningCase& c = GetParam();
  EveningIn language(c.language);
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  options.platform = c.platform;
  engine::testing::World world(options);
  app::Autoplay autoplay;
  std::vector<std::string> lines;
  autoplay.say = [&lines](const std::string& line) { lines.push_back(line); };
  PlayTheEvening(world, autoplay, [] {});
  ASSERT_TRUE(autoplay.complete()) << autoplay.failure() << "\n" << world.log.Dump();
  EXPECT_EQ(Kedo::Languages::GetLanguage(), c.language);
  EXPECT_EQ(autoplay.roomsFinished(), kRoomCount);
  if (IsPhone(c.platform)) {
    // After the third and the eighth room: closed the first time, rated the second.
    EXPECT_EQ(autoplay.rateMeAnswers(), 2) << world.log.Dump();
    EXPECT_TRUE(autoplay.bannerSeen());
  } else {
    EXPECT_EQ(autoplay.rateMeAnswers(), 0);
    EXPECT_FALSE(autoplay.bannerSeen()) << "no ads off the phones";
  }
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
  EXPECT_FALSE(world.log.Contains(engine::LogType::Exception, "")) << world.log.Dump();
}

std::vector<EveningCase> EveryLanguageOnEveryPlatform() {
  std::vector<EveningCase> cases;
  for (const Kedo::Language lang : Kedo::Languages::available_languages())
    for (const engine::RuntimePlatform platform :
         {engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::Android,
          engine::RuntimePlatform::IPhonePlayer})
      cases.push_back({lang, platform});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Evenings, EveryLanguageAndPlatformTest,
                         ::testing::ValuesIn(EveryLanguageOnEveryPlatform()),
                         [](const ::testing::TestParamInfo<EveningCase>& test) {
                           return engine::EnumName(test.param.language) + "_" +
                                  PlatformName(test.param.platform);
                         });

// A full-screen ad over the way back to the house: the autoplay waits for its close button,
// taps it, and the evening goes on to its end.
TEST(WholeEveningTest, AFullScreenAdIsWaitedOutAndClosedByItsButton) {
  EveningIn english(Kedo::Language::English);
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  options.platform = engine::RuntimePlatform::Android;
  engine::testing::World world(options);
  app::Autoplay autoplay;
  bool closeButtonWasThere = false;
  // The interstitial offer shows ads over the transitions out of the rooms.
  PlayTheEvening(world, autoplay, [&] {
    if (engine::AdsSimulator::isFullscreenShown())
      closeButtonWasThere = closeButtonWasThere || engine::AdsSimulator::isCloseButtonShown();
  });
  ASSERT_TRUE(autoplay.complete()) << autoplay.failure() << "\n" << world.log.Dump();
  EXPECT_GE(autoplay.adsClosed(), 1) << "the room exits' interstitials were waited out";
  EXPECT_TRUE(closeButtonWasThere);
  EXPECT_FALSE(engine::AdsSimulator::isFullscreenShown());
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

// The voice clips the evening asks for: the start and the completion phrases, each room's own
// clip, the house's opening and closing lines (in its scene's sound list or its code), the sound
// lists of every scene and the rate-me question. Those that are no sound of every language
// must exist in each language; the list of the missing is empty.
std::set<std::string> SceneSoundNames() {
  std::set<std::string> names;
  const std::string assets = std::string(NIGHTLIGHT_SOURCE_DIR) + "/assets";
  const std::string scenes = assets + "/scenes/";
  std::ifstream build(assets + "/build.json");
  const nlohmann::json list = nlohmann::json::parse(build);
  for (const auto& scene : list.at("scenes")) {
    std::ifstream file(scenes + scene.get<std::string>() + ".scene.json");
    const nlohmann::json json = nlohmann::json::parse(file, nullptr, false);
    // Every "ml_Sounds_" list anywhere in the scene.
    std::vector<const nlohmann::json*> open{&json};
    while (!open.empty()) {
      const nlohmann::json* node = open.back();
      open.pop_back();
      if (node->is_object()) {
        for (auto it = node->begin(); it != node->end(); ++it) {
          if (it.key() == "ml_Sounds_" && it->is_array())
            for (const auto& name : *it)
              if (name.is_string()) names.insert(name.get<std::string>());
          open.push_back(&*it);
        }
      } else if (node->is_array()) {
        for (const auto& item : *node) open.push_back(&item);
      }
    }
  }
  return names;
}

TEST(WholeEveningTest, EveryVoiceClipTheEveningAsksForIsThereInEveryLanguage) {
  engine::testing::World world;
  std::set<std::string> asked(C_Audio::ml_AudioStart.begin(), C_Audio::ml_AudioStart.end());
  asked.insert(C_Audio::ml_AudioEnd.begin(), C_Audio::ml_AudioEnd.end());
  for (int key = 1; key <= kRoomCount; ++key) asked.insert(std::to_string(key));
  asked.insert({"start_0", "end_1"});
  const std::set<std::string> sceneSounds = SceneSoundNames();
  ASSERT_FALSE(sceneSounds.empty());
  asked.insert(sceneSounds.begin(), sceneSounds.end());

  std::vector<std::string> missing;
  for (const std::string& name : asked) {
    // A room sound is the same in every language.
    if (engine::Resources::Load<engine::AudioClip>("Sounds/NonLanguage/" + name)) continue;
    for (const Kedo::Language lang : Kedo::Languages::available_languages()) {
      const std::string folder = "Sounds/MultiLanguage/" + engine::EnumName(lang) + "/";
      if (!engine::Resources::Load<engine::AudioClip>(folder + name))
        missing.push_back(engine::EnumName(lang) + ": " + name);
    }
  }
  for (const Kedo::Language lang : Kedo::Languages::available_languages())
    if (!engine::Resources::Load<engine::AudioClip>("RateMeModuleRes/rateme_" +
                                                    engine::EnumName(lang)))
      missing.push_back(engine::EnumName(lang) + ": the rate-me question");
  EXPECT_EQ(Kedo::Languages::available_languages().size(), 7u);
  EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
}  // namespace game
