// Every asset of the build loads cleanly, and every room, played through its window as a child
// would, calls nothing that is missing: no animator parameter, clip event, animated part or
// sound that the room's files do not have. Later rooms are held to the same rules as they come.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/testing/world.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_game_item.h"
#include "platform/animation.h"
#include "platform/physics.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/skeleton.h"
#include "platform/time.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Kedo::SceneLoaderBase;

// The lines that mean a file or a call names something that is not there.
std::vector<std::string> Faults(const engine::testing::World& world) {
  std::vector<std::string> faults;
  for (const auto& m : world.log.messages()) {
    const bool missing = m.message.find(" parameter \"") != std::string::npos ||
                         m.message.find(" to animate") != std::string::npos ||
                         (m.message.find("Sound [") != std::string::npos &&
                          m.message.find("] not found!") != std::string::npos);
    if (m.type == engine::LogType::Error || m.type == engine::LogType::Exception ||
        m.type == engine::LogType::Assert || missing)
      faults.push_back(m.message);
  }
  return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += "\n  " + line;
  return text;
}

// Resource paths (no extension) of the files under Resources/ that end in `extension`.
std::vector<std::string> ResourcesEndingIn(const std::string& extension) {
  const fs::path root = fs::path(NIGHTLIGHT_SOURCE_DIR) / "assets" / "Resources";
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string file = entry.path().string();
    if (!entry.is_regular_file() || file.size() <= extension.size() ||
        file.compare(file.size() - extension.size(), extension.size(), extension) != 0)
      continue;
    const std::string relative = fs::relative(entry.path(), root).generic_string();
    paths.push_back(relative.substr(0, relative.size() - extension.size()));
  }
  return paths;
}

TEST(RoomAssetsTest, EveryTemplateControllerClipAndSkeletonLoadsWithoutAnErrorLine) {
  engine::testing::World world;
  int count = 0;
  auto loads = [&](const std::string& path, const void* asset) {
    EXPECT_NE(asset, nullptr) << path;
    ++count;
  };
  for (const auto& path : ResourcesEndingIn(".prefab.json")) {
    // The finger's components live in the hints' module, whose own tests load its templates.
    if (path.rfind("FingerTutorial/", 0) == 0) continue;
    loads(path, engine::Resources::Load<engine::GameObject>(path));
  }
  for (const auto& path : ResourcesEndingIn(".controller.json"))
    loads(path, engine::Resources::Load<engine::RuntimeAnimatorController>(path));
  for (const auto& path : ResourcesEndingIn(".anim.json"))
    loads(path, engine::Resources::Load<engine::AnimationClip>(path));
  for (const auto& path : ResourcesEndingIn(".skeleton.json"))
    loads(path, engine::Resources::Load<engine::SkeletonDataAsset>(path));
  EXPECT_GT(count, 40);
  const auto faults = Faults(world);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

TEST(RoomAssetsTest, EverySceneOfTheBuildLoadsWithoutAnErrorLine) {
  engine::testing::World world;
  const int scenes = engine::SceneManager::sceneCountInBuildSettings();
  ASSERT_GE(scenes, 14);
  for (int i = 0; i < scenes; ++i) {
    const std::string name = engine::SceneManager::GetSceneNameByBuildIndex(i);
    world.log.Clear();
    engine::SceneManager::LoadScene(name);
    const auto faults = Faults(world);
    EXPECT_TRUE(faults.empty()) << name << ":" << Joined(faults);
  }
}

// The rooms by key, as the house's windows open them.
struct Room {
  int key;
  const char* scene;
};
const Room kRooms[] = {{1, "badRoom"},        {2, "badRoomParents"},
                       {3, "aquarium"},       {4, "LivingRoom"},
                       {5, "lighthouse"},     {6, "badRoomRebbecaParents"},
                       {7, "badRoomRebbeca"}, {8, "GiraffBoyRoom"},
                       {9, "GiraffGirlRoom"}, {10, "GiraffParentsRoom"}};

bool IsBed(GameItem item) {
  return item == GameItem::bedpepa || item == GameItem::bedgeorge || item == GameItem::bed ||
         item == GameItem::coach;
}

class EveryRoomTest : public ::testing::TestWithParam<Room> {};

// The room's tappable items: the active "GameItem" objects with an enabled collider.
std::vector<engine::GameObject*> Items(bool beds, bool lamps) {
  std::vector<engine::GameObject*> items;
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag("GameItem")) {
    auto* item = go->GetComponent<C_GameItem>();
    auto* collider = go->GetComponent<engine::Collider>();
    if (!item || !collider || !collider->enabled()) continue;
    const GameItem kind = item->f_GetType();
    const bool lamp = kind == GameItem::lamp;
    if (lamp == lamps && (lamps || IsBed(kind) == beds)) items.push_back(go);
  }
  return items;
}

// Taps each item once, a little apart, while the room is still there.
void TapAll(engine::testing::World& world, const std::vector<engine::GameObject*>& items,
            const char* scene) {
  for (engine::GameObject* go : items) {
    if (SceneLoaderBase::GetCurrentSceneName() != scene || SceneLoaderBase::IsLoadingLevel())
      return;
    if (!go->activeInHierarchy()) continue;
    world.TapWorld(go->GetComponent<engine::Collider>()->bounds().center);
    world.RunFor(1.2);
  }
}

// Entered through its window, every item tapped early, again once the characters are sleepy,
// then the beds, then, when everybody lies down, the lamp; then the way home.
TEST_P(EveryRoomTest, PlayedThroughItsWindowItCallsNothingMissing) {
  const Room room = GetParam();
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  engine::testing::World world(options);
  auto settled = [&](const char* scene, double seconds) {
    return world.RunUntil(
        [&] {
          return SceneLoaderBase::GetCurrentSceneName() == scene &&
                 !SceneLoaderBase::IsLoadingLevel();
        },
        seconds);
  };
  ASSERT_TRUE(settled("startScreen_Menu", 8.0));
  world.RunFor(0.6);
  ASSERT_TRUE(world.TapObject("PlayButton"));
  ASSERT_TRUE(world.RunUntil([] { return C_MainMenu::m_isStart(); }, 6.0));
  ASSERT_TRUE(world.TapObject("Window" + std::to_string(room.key)));
  ASSERT_TRUE(settled(room.scene, 8.0));
  world.RunFor(0.6);

  const auto items = Items(false, false);
  EXPECT_FALSE(items.empty() && Items(false, true).empty()) << "nothing to tap";
  TapAll(world, items, room.scene);
  world.RunFor(16.0 - engine::Time::timeSinceLevelLoad());
  TapAll(world, Items(false, false), room.scene);
  TapAll(world, Items(true, false), room.scene);
  world.RunFor(12.0);
  TapAll(world, Items(false, true), room.scene);
  world.RunFor(12.0);
  const auto faults = Faults(world);
  EXPECT_TRUE(faults.empty()) << room.scene << ":" << Joined(faults);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "startScreen_Menu") << "the room finished";
}

std::string SceneOf(const ::testing::TestParamInfo<Room>& room) { return room.param.scene; }

INSTANTIATE_TEST_SUITE_P(Rooms, EveryRoomTest, ::testing::ValuesIn(kRooms), SceneOf);

}  // namespace
}  // namespace game
