// Leaving a room while its completion phrase still speaks: the house loads once, and a room the
// child enters meanwhile is not left when the old room's phrase ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/facade/audio_controller_base.h"
#include "engine/testing/world.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_audio.h"
#include "localization/localization_manager.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

using Kedo::SceneLoaderBase;

engine::testing::WorldOptions GameWorld() {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  return options;
}

bool Settled(const char* scene) {
  return SceneLoaderBase::GetCurrentSceneName() == scene && !SceneLoaderBase::IsLoadingLevel();
}

// The game started and a room entered, with a room line of `line_seconds`, so that the phrase
// lasts as long as the test needs.
struct RoomWithPhrase {
  engine::testing::World world{GameWorld()};
  std::unique_ptr<engine::AudioClip> line;
  int house_loads = 0;
  engine::Delegate<void(engine::Scene, engine::Scene)> count_house = [this](engine::Scene,
                                                                            engine::Scene now) {
    if (now.name() == "startScreen_Menu") ++house_loads;
  };

  RoomWithPhrase(const char* room, int key, float line_seconds) {
    EXPECT_TRUE(world.RunUntil([] { return Settled("MainMenu"); }, 3.0));
    std::vector<float> samples(static_cast<size_t>(line_seconds * 8000), 0.01f);
    line.reset(engine::AudioClip::Create(std::to_string(key), samples, 1, 8000));
    Kedo::LocalizationManager::AddSound(line.get(), false);
    C_MainMenu::m_CurentKeyScene() = key;
    engine::SceneManager::activeSceneChanged() += count_house;
    SceneLoaderBase::SwitchToScene(room, -1.0f);
    EXPECT_TRUE(world.RunUntil([room] { return Settled(room); }, 5.0));
  }

  ~RoomWithPhrase() { engine::SceneManager::activeSceneChanged() -= count_house; }

  // The seconds the phrase lasts: the good-night line that was chosen, then the room's own.
  float PhraseLength() const {
    for (const char* name : {"Good night", "Pleasant dreams"})
      if (Kedo::Audio::AudioControllerBase::IsSoundPlaying(name, true))
        return Kedo::LocalizationManager::GetSound(name)->length() + line->length();
    ADD_FAILURE() << "no completion phrase is playing";
    return 0.0f;
  }
};

TEST(PendingReturnTest, ARoomEnteredWhileTheOldRoomsPhraseSpeaksIsNotLeft) {
  RoomWithPhrase game("aquarium", 11, 8.0f);
  C_Audio::PlayCompletePhrase();
  const float phrase = game.PhraseLength();
  game.world.RunFor(0.5);
  game.world.PressKey(engine::KeyCode::Escape);  // the child leaves during the phrase
  ASSERT_TRUE(game.world.RunUntil([] { return Settled("startScreen_Menu"); }, 5.0));
  SceneLoaderBase::SwitchToScene("lighthouse", -1.0f);  // and goes into another room
  ASSERT_TRUE(game.world.RunUntil([] { return Settled("lighthouse"); }, 5.0));

  game.world.RunFor(phrase + 1.0);  // well past the end of the first room's phrase
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "lighthouse");
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel()) << "the old room's return was dropped";
  EXPECT_EQ(game.house_loads, 1);
}

TEST(PendingReturnTest, LeavingJustBeforeThePhraseEndsLoadsTheHouseOnce) {
  RoomWithPhrase game("aquarium", 11, 0.5f);
  C_Audio::PlayCompletePhrase();
  const float phrase = game.PhraseLength();
  game.world.RunFor(phrase - 0.1);
  game.world.PressKey(engine::KeyCode::Escape);  // the return falls due while leaving
  ASSERT_TRUE(game.world.RunUntil([] { return Settled("startScreen_Menu"); }, 5.0));
  game.world.RunFor(2.0);
  EXPECT_EQ(game.house_loads, 1);
  EXPECT_FALSE(game.world.log.Contains("There is still a transition"));
  EXPECT_TRUE(Settled("startScreen_Menu"));
}

}  // namespace
}  // namespace game
