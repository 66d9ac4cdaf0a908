// A finished room sets its sleeping pose a moment after it starts (a delayed call on real
// time). Leaving it before that moment, or before the first frame ends, must leave nothing
// behind that touches the gone room: no error line, and nothing for the sanitizers to find.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/world.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_data.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace game {
namespace {

struct Room {
  int key;
  const char* scene;
};

TEST(LeavingRoomsTest, LeavingAFinishedRoomBeforeItsSleepingPoseLeavesNothingBehind) {
  const Room rooms[] = {{2, "badRoomParents"}, {3, "aquarium"},
                        {5, "lighthouse"},     {6, "badRoomRebbecaParents"},
                        {7, "badRoomRebbeca"}, {8, "GiraffBoyRoom"},
                        {9, "GiraffGirlRoom"}, {10, "GiraffParentsRoom"}};
  for (const Room& room : rooms) {
    for (const int framesInside : {0, 1}) {
      SCOPED_TRACE(std::string(room.scene) + " left after " + std::to_string(framesInside) +
                   " frames");
      engine::testing::World world;
      engine::Prefs::SetInt(C_Data::room_keys[static_cast<size_t>(room.key - 1)], 1);
      C_MainMenu::m_CurentKeyScene() = room.key;
      engine::SceneManager::LoadScene(room.scene);
      world.RunFrames(framesInside);
      engine::SceneManager::LoadScene("MainMenu");  // the logo: anywhere but the room
      world.RunFrames(10);                          // well past the 0.01 s
      EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
      EXPECT_FALSE(world.log.Contains(engine::LogType::Exception, "")) << world.log.Dump();
    }
  }
}

}  // namespace
}  // namespace game
