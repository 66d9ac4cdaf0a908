// The scene pieces the rooms place (tools/scene_tool/descriptions/shared/hints.yaml), expanded by
// the scene tool as a room's description would use them: each builds its room's pair of hint
// controllers with the star, and shows the star on the target the room sets.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <string>
#include <vector>

#include "engine/core/assets/scene_file.h"
#include "engine/testing/world.h"
#include "hints/a_events_hints_controller.h"
#include "hints/room_hints_controller.h"
#include "platform/scene.h"
#include "tools/scene_tool/description.h"

namespace game {
namespace {

using engine::Vector3;
using engine::testing::World;

struct PieceCase {
  const char* piece;
  const char* scene;  // the scene it is placed in (the parents' stars show in their own only)
};

// Builds a scene of the night camera and `piece` with its star target at `target`, as the scene
// loader would, and brings its objects to life in the active scene.
void PlacePiece(World& world, const std::string& piece, Vector3 target) {
  const std::string description =
      "include: [night.yaml, hints.yaml]\nscene: HintPieces\n"
      "objects:\n  - use: night camera\n  - {use: " +
      piece + ", children: {StarTarget: {position: [" + std::to_string(target.x) + ", " +
      std::to_string(target.y) + ", 0]}}}\n";
  const auto outputs = scenetool::Expand(
      YAML::Load(description), "hint_pieces.yaml",
      std::string(NIGHTLIGHT_SOURCE_DIR) + "/tools/scene_tool/descriptions/shared");
  ASSERT_EQ(outputs.size(), 1u);
  const auto parsed =
      engine::detail::SceneFile::Parse(outputs[0].content.dump(), "hint_pieces.scene.json");
  ASSERT_NE(parsed, nullptr);
  for (engine::GameObject* root :
       engine::detail::SceneFile::BuildScene(*parsed, "hint_pieces.scene.json")) {
    engine::Instantiate(root)->SetName(root->name());
    engine::Object::DestroyImmediate(root);
  }
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << piece << world.log.Dump();
}

TEST(HintPiecesTest, EveryRoomsPieceBuildsItsPairAndShowsTheStarOnTheRoomsTarget) {
  const PieceCase cases[] = {
      {"badRoom hints", "badRoom"},
      {"aquarium hints", "aquarium"},
      {"giraffe hints", "GiraffGirlRoom"},
      {"GiraffParentsRoom hints", "GiraffParentsRoom"},
      {"LivingRoom hints", "LivingRoom"},
      {"badRoomParents hints", "badRoomParents"},
      {"badRoomRebbeca hints", "badRoomRebbeca"},
      {"badRoomRebbecaParents hints", "badRoomRebbecaParents"},
      {"lighthouse hints", "lighthouse"},
  };
  for (const PieceCase& c : cases) {
    World world;
    engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene(c.scene));
    const Vector3 target(2, 1, 0);
    PlacePiece(world, c.piece, target);
    engine::GameObject* hints = engine::GameObject::Find("Hints");
    ASSERT_NE(hints, nullptr) << c.piece;
    auto* chain = hints->GetComponent<RoomHintsController>();
    ASSERT_NE(chain, nullptr) << c.piece;
    EXPECT_NE(hints->GetComponent<AEventsHintsController>(), nullptr) << c.piece;
    ASSERT_TRUE(chain->star) << c.piece;
    EXPECT_EQ(chain->star->transform()->parent(), hints->transform()) << "the piece's own star";
    EXPECT_FALSE(chain->star->activeSelf()) << c.piece;
    world.RunFor(4.5);
    EXPECT_TRUE(chain->star->activeSelf()) << c.piece;
    EXPECT_EQ(chain->star->transform()->position(), target) << c.piece;
  }
}

}  // namespace
}  // namespace game
