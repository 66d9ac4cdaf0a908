// The test harness's taps: a press latches the picked item, the release acts on it, as the
// rooms of the game do it.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/objects.h"
#include "platform/physics.h"

namespace engine {
namespace {

// Drives simulated pointer and key input through a small component and checks what it picked. A
// press casts a ray from the main camera and latches the name of a tagged object; the release
// moves that name to the released field, wherever the pointer is by then. The fixture builds a
// camera, one lamp and the component in a fresh world, and the tests read the component's fields
// after each input.
class Picker : public Behaviour {
 public:
  std::string latched, released;
  int escapes = 0;
  void Update() override {
    if (Input::GetMouseButtonDown(0)) {
      RaycastHit hit;
      if (Physics::Raycast(Camera::main()->ScreenPointToRay(Input::mousePosition()), hit, 500.0f) &&
          hit.collider->CompareTag("GameItem")) {
        latched = hit.gameObject()->name();
      }
    }
    // The exchange empties the latch, so a release without a hit before it reports an empty name,
    // not the previous one.
    if (Input::GetMouseButtonUp(0)) released = std::exchange(latched, "");
    if (Input::GetKeyDown(KeyCode::Escape)) ++escapes;
  }
};

class WorldTapsTest : public ::testing::Test {
 protected:
  WorldTapsTest() {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    auto* lamp = GameObject::Create("Lamp");
    lamp->SetTag("GameItem");
    lamp->transform()->SetPosition({3, 1, 0});
    lamp->AddComponent<BoxCollider>();
    picker = GameObject::Create("Room")->AddComponent<Picker>();
    // One frame runs before the tests send any input.
    world.RunFrames(1);
  }
  // Being a member, the world is constructed before the constructor body creates objects in it.
  testing::World world;
  Picker* picker;
};

TEST_F(WorldTapsTest, TapObjectPressesThenReleasesOverIt) {
  ASSERT_TRUE(world.TapObject("Lamp"));
  EXPECT_EQ(picker->released, "Lamp");
}

TEST_F(WorldTapsTest, PressLatchesAndReleaseActsWherEverThePointerIs) {
  Vector3 screen = Camera::main()->WorldToScreenPoint({3, 1, 0});
  world.PressScreen({screen.x, screen.y});
  EXPECT_EQ(picker->latched, "Lamp");
  world.ReleaseScreen({5, 5});
  EXPECT_EQ(picker->released, "Lamp");
  world.TapScreen({5, 5});
  EXPECT_EQ(picker->released, "") << "a tap on nothing latches nothing";
}

TEST_F(WorldTapsTest, PressKeyIsSeenOnce) {
  world.PressKey(KeyCode::Escape);
  EXPECT_EQ(picker->escapes, 1);
}

// Uses no fixture, because the fixture would create the main camera whose absence is tested here.
TEST(WorldTapsWithoutCameraTest, TapWorldNeedsAMainCamera) {
  testing::World world;
  EXPECT_FALSE(world.TapWorld({0, 0, 0}));
  EXPECT_TRUE(world.log.Contains(LogType::Error, "TapWorld: there is no main camera"));
}

}  // namespace
}  // namespace engine
