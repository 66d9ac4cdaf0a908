// The rooms' shared per-frame input, under each room's rules: the ray's reach, the pause
// panel's hold on taps (every room's), and the log lines of a latch and a release.
#include "game/rooms/room_input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/testing/world.h"
#include "foundation/pause/pause_manager.h"
#include "platform/camera.h"
#include "platform/objects.h"
#include "platform/physics.h"

namespace game {
namespace {

// A room that only reads its input, as every room does, and keeps what it got.
class InputRoom : public engine::Behaviour {
 public:
  RoomInputRules rules;
  engine::Ref<C_GameItem> latched;
  std::vector<GameItem> taps;
  int framesGoingOn = 0;

  void Update() override {
    const RoomInputFrame frame = RoomInput::Poll(latched, rules);
    if (frame.goesOn) ++framesGoingOn;
    if (frame.tapped) taps.push_back(*frame.tapped);
  }
};

class RoomInputTest : public ::testing::Test {
 protected:
  // The lamp stands 100 units in front of the camera: inside the usual ray, beyond the
  // aquarium's.
  RoomInputTest() {
    auto* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    auto* lamp = engine::GameObject::Create("Lamp");
    lamp->SetTag("GameItem");
    lamp->transform()->SetPosition({0, 0, 90});
    lamp->AddComponent<engine::BoxCollider>();
    lamp->AddComponent<C_GameItem>()->me_ItemType = GameItem::lamp;
    room = engine::GameObject::Create("Room")->AddComponent<InputRoom>();
    world.RunFrames(1);
  }
  ~RoomInputTest() override { Kedo::PauseManager::SetPause(false); }

  engine::testing::World world;
  InputRoom* room = nullptr;
};

TEST_F(RoomInputTest, EachRoomsRulesDecideWhatATapReaches) {
  struct Case {
    const char* what;
    RoomInputRules rules;
    bool paused;
    std::vector<GameItem> taps;
  };
  const Case cases[] = {
      {"the usual 500-unit ray", {}, false, {GameItem::lamp}},
      {"the aquarium's 50-unit ray", {.pickDistance = 50.0f}, false, {}},
      {"behind the pause panel", {}, true, {}},
  };
  for (const Case& c : cases) {
    room->rules = c.rules;
    room->taps.clear();
    room->framesGoingOn = 0;
    Kedo::PauseManager::SetPause(c.paused);
    world.RunFrames(1);
    ASSERT_TRUE(world.TapObject("Lamp")) << c.what;
    world.RunFrames(1);
    EXPECT_EQ(room->taps, c.taps) << c.what;
    EXPECT_FALSE(room->latched) << c.what << ": no latch outlives the tap";
    const bool heldBack = c.paused;
    EXPECT_EQ(room->framesGoingOn == 0, heldBack) << c.what;
    Kedo::PauseManager::SetPause(false);
  }
}

TEST_F(RoomInputTest, TheLatchAndTheReleaseWriteTheRoomsLines) {
  room->rules = {.latchedLine = "click", .releasedLine = "123"};
  const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint({0, 0, 90});
  world.PressScreen({screen.x, screen.y});
  EXPECT_TRUE(world.log.Contains("click"));
  EXPECT_FALSE(world.log.Contains("123")) << "not before the release";
  world.ReleaseScreen({1, 1});
  EXPECT_TRUE(world.log.Contains("123"));
  EXPECT_EQ(room->taps, std::vector<GameItem>{GameItem::lamp}) << "wherever the release is";
  world.TapScreen({1, 1});
  EXPECT_EQ(room->taps.size(), 1u) << "a press on nothing latches nothing";
}

}  // namespace
}  // namespace game
