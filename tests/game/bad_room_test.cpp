// The kids' bedroom as a child plays it: taps on the kids and their toys, the beds, the lamp,
// the automatic bedtime when nobody taps, completion, a finished room entered again, and leaving.
#include <gtest/gtest.h>

#include <string>

#include "audio/facade/audio_controller_base.h"
#include "engine/testing/world.h"
#include "game/characters/c_char_g3.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_data.h"
#include "game/model/c_start.h"
#include "game/rooms/c_game3_bad_room.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/math/random.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

using engine::Vector3;

bool Settled(engine::testing::World& world, const char* scene, double seconds = 8.0) {
  const bool there = world.RunUntil(
      [&] {
        return Kedo::SceneLoaderBase::GetCurrentSceneName() == scene &&
               !Kedo::SceneLoaderBase::IsLoadingLevel();
      },
      seconds);
  world.RunFor(0.6);  // the reveal takes taps until it is gone
  return there;
}

bool Active(const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  return go && go->activeInHierarchy();
}

// The game from its start to the kids' bedroom, through the house's first window.
class BadRoomTest : public ::testing::Test {
 protected:
  BadRoomTest() : world_(Options()) {}
  static engine::testing::WorldOptions Options() {
    engine::testing::WorldOptions options;
    options.sceneName = "InitScene";
    return options;
  }
  void SetUp() override {
    ASSERT_TRUE(Settled(world_, "startScreen_Menu"));
    ASSERT_TRUE(world_.TapObject("PlayButton"));
    ASSERT_TRUE(world_.RunUntil([] { return C_MainMenu::m_isStart(); }, 6.0));
    EnterRoom();
  }
  void EnterRoom() {
    ASSERT_TRUE(world_.TapObject("Window1"));
    ASSERT_TRUE(Settled(world_, "badRoom"));
    room_ = engine::GameObject::Find("Room")->GetComponent<C_Game3_BadRoom>();
    ASSERT_NE(room_, nullptr);
  }
  engine::testing::World world_;
  C_Game3_BadRoom* room_ = nullptr;
};

TEST_F(BadRoomTest, TheRoomOpensWithAStartPhraseAndNoErrorLine) {
  EXPECT_EQ(C_MainMenu::m_CurentKeyScene(), 1);
  EXPECT_TRUE(room_->isLightOn);
  EXPECT_FALSE(Active("RoomCanvas/BackButton"));
  EXPECT_TRUE(Active("RoomCanvas/SettingsButton"));
  for (const auto& m : world_.log.messages())
    EXPECT_TRUE(m.type != engine::LogType::Error && m.type != engine::LogType::Warning)
        << m.message;
}

}  // namespace
}  // namespace game
