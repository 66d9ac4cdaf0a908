// The game's pictures as the engine draws them: every sprite reads, every character template is
// whole, and the house at night shows warm lit windows beside dark ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/testing/world.h"
#include "platform/camera.h"
#include "platform/objects.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/skeleton.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Camera;
using engine::GameObject;
using engine::Resources;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Transform;

// Built from a compile-time source path, so the tests find the pictures from whatever directory
// they are started in.
const fs::path kResources = fs::path(NIGHTLIGHT_SOURCE_DIR) / "assets" / "Resources";

// "Sprites/house/front" for .../Resources/Sprites/house/front.svg.
std::string ResourcePath(const fs::path& file) {
  // replace_extension drops only the last ending, so "Characters/fish.prefab.json" becomes
  // "Characters/fish.prefab" and the cut at ".prefab" leaves "Characters/fish". generic_string
  // keeps forward slashes on every platform.
  fs::path relative = fs::relative(file, kResources);
  std::string path = relative.replace_extension().generic_string();
  const auto dot = path.find(".prefab");
  return dot == std::string::npos ? path : path.substr(0, dot);
}

// Searches subfolders too. The directory iterator promises no order, so callers must not depend on
// one. A file named exactly like the ending is left out, as it would have no name of its own.
std::vector<fs::path> FilesEndingIn(const fs::path& folder, const std::string& ending) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > ending.size() && name.ends_with(ending)) files.push_back(entry.path());
  }
  return files;
}

TEST(ArtAssetsTest, EverySpriteReadsWithItsOwnSize) {
  engine::testing::World world;
  const auto files = FilesEndingIn(kResources / "Sprites", ".svg");
  // Guards the loop below, which would pass without checking anything if the folder were empty or
  // the ending wrong.
  ASSERT_GT(files.size(), 60u);
  for (const auto& file : files) {
    Sprite* sprite = Resources::Load<Sprite>(ResourcePath(file));
    ASSERT_NE(sprite, nullptr) << file;
    EXPECT_GE(sprite->rect().width, 30) << file;
  }
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

TEST(ArtAssetsTest, EveryCharacterIsWholeFromItsParts) {
  engine::testing::World world;
  const auto files = FilesEndingIn(kResources / "Characters", ".prefab.json");
  // The count is exact, so adding or removing a character template means changing it here.
  ASSERT_EQ(files.size(), 16u);  // six bears, five rabbits, four giraffes, the fish
  for (const auto& file : files) {
    const std::string path = ResourcePath(file);
    GameObject* original = Resources::Load<GameObject>(path);
    ASSERT_NE(original, nullptr) << path;
    // The parts are checked on an instantiated copy, which also proves that the hierarchy and its
    // sprites survive the copying.
    GameObject* character = engine::Instantiate(original);
    ASSERT_NE(character->transform()->Find("Rig"), nullptr) << path;
    EXPECT_EQ(character->transform()->localScale().x, 1.0f) << path << ": the root keeps scale 1";
    const bool fish = path == "Characters/fish";
    // A giraffe's head hangs below its neck, so its left eye is at "Rig/Neck/Head/Eye_L"; the
    // others have "Rig/Head/Eye_L". The fish is excused from these face parts and needs only 4
    // renderers instead of 11.
    const std::string head =
        path.find("giraffe") != std::string::npos ? "Rig/Neck/Head" : "Rig/Head";
    for (const std::string part : {"/Eye_L", "/Eye_R", "/Ear_L", "/Ear_R"}) {
      if (!fish) {
        EXPECT_NE(character->transform()->Find(head + part), nullptr) << path << part;
      }
    }
    const auto renderers = character->GetComponentsInChildren<SpriteRenderer>();
    EXPECT_GE(renderers.size(), fish ? 4u : 11u) << path;
    for (const auto* renderer : renderers) EXPECT_NE(renderer->sprite(), nullptr) << path;
  }
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

// The resource path also serves as the object's name. The sorting order puts the windows (2) over
// the house front (1).
GameObject* Place(const std::string& sprite, engine::Vector3 position, int order) {
  auto* go = GameObject::Create(sprite);
  go->transform()->SetPosition(position);
  auto* renderer = go->AddComponent<SpriteRenderer>();
  renderer->SetSprite(Resources::Load<Sprite>(sprite));
  renderer->SetSortingOrder(order);
  return go;
}

TEST(ArtAssetsTest, TheHouseAtNightShowsLitWarmAndDarkBlueWindows) {
  engine::testing::World world;
  auto* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetOrthographicSize(3.6f);
  Place("Sprites/house/front", {0, 0, 1}, 1);
  // The same points place the windows and later pick the pixels, so moving a window moves its
  // sample with it.
  const engine::Vector3 lit{-3.2f, 0.9f, 0}, dark{-1.0f, 0.9f, 0}, asleep{1.2f, 0.9f, 0};
  Place("Sprites/house/window_1_lit", lit, 2);
  Place("Sprites/house/window_dark", dark, 2);
  Place("Sprites/house/window_9_sleep", asleep, 2);

  const auto picture = world.Capture();
  auto at = [&](engine::Vector3 point) {
    // The camera that took the picture also maps the point to a pixel, but the offset of 15 is in
    // pixels and does not grow with the picture.
    const engine::Vector3 screen = camera->WorldToScreenPoint(point);
    // A point inside a pane, clear of the cross bars and the curtains.
    return picture.At(static_cast<int>(screen.x + 15), static_cast<int>(screen.y + 15));
  };
  const auto warm = at(lit), blue = at(dark), night = at(asleep);
  // The margins compare channels instead of exact colours, which leaves room for small changes in
  // the art: with blue at 100, red must exceed 160.
  EXPECT_GT(warm.r, warm.b + 60) << "a lit window glows warm";
  EXPECT_GT(blue.b, blue.r + 20) << "a dark window is night blue";
  EXPECT_GT(night.b, night.r + 10) << "a sleeping window is night blue";
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

TEST(ArtAssetsTest, TheMoonBearWavesInMoonAndFallsAsleepInMoon2) {
  engine::testing::World world;
  auto* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>()->SetOrthographicSize(3.6f);
  auto* asset = Resources::Load<engine::SkeletonDataAsset>("Skeletons/moon_bear");
  ASSERT_NE(asset, nullptr);
  for (const char* clip : {"moon", "moon2"}) {
    ASSERT_NE(asset->GetSkeletonData()->FindAnimation(clip), nullptr) << clip;
  }
  auto* moon = GameObject::Create("Moon");
  auto* skeleton = moon->AddComponent<engine::SkeletonAnimation>();
  // Nothing in this test creates Bear/Arm_R or the eye; they come from the skeleton, so the asset
  // has to be set before the clips are played and the parts looked up.
  skeleton->SetSkeletonDataAsset(asset);
  skeleton->state()->SetAnimation(0, "moon", true);
  world.RunFor(1.0);  // the wave
  Transform* arm = moon->transform()->Find("Bear/Arm_R");
  ASSERT_NE(arm, nullptr);
  EXPECT_GT(arm->localEulerAngles().z, 100.0f) << "the arm is up";

  // Playing on the same track 0 replaces the looping wave. This clip does not loop, so after 1.5 s
  // the bear is checked asleep, not back at the start.
  skeleton->state()->SetAnimation(0, "moon2", false);
  world.RunFor(1.5);
  const auto* eye = moon->transform()->Find("Bear/Head/Eye_L")->GetComponent<SpriteRenderer>();
  ASSERT_NE(eye->sprite(), nullptr);
  EXPECT_EQ(eye->sprite()->name(), "eye_closed");
  // The arm pointer found during the wave is used again, so changing the clip must move the
  // existing parts, not rebuild them. The angle falls from above 100 to below 20.
  EXPECT_LT(arm->localEulerAngles().z, 20.0f) << "moon2 puts the waving arm down";
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

}  // namespace
}  // namespace game
