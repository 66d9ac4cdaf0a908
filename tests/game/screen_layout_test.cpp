// What a child sees of the house and every room on a long phone (19.5:9) and on a tablet (4:3),
// all evening long: every item lies inside the picture while it can be tapped, big enough for a
// small finger, and neither the back or settings button nor the ads' banner sits over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "engine/testing/world.h"
#include "game/model/c_game_item.h"
#include "platform/camera.h"
#include "platform/math/rect.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

struct ScreenCase {
  const char* name;
  int width;
  int height;
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

// A finger tip on a phone is about 7 mm; on these screens about 60 px of a 1080 px side.
constexpr float kSmallestSide = 60.0f;
// At least this much of an item's box is on the screen.
constexpr float kVisibleShare = 0.6f;

engine::Rect ScreenRectOf(const engine::Bounds& box) {
  engine::Camera* camera = engine::Camera::main();
  const engine::Vector3 low = camera->WorldToScreenPoint(box.center - box.extents);
  const engine::Vector3 high = camera->WorldToScreenPoint(box.center + box.extents);
  return engine::Rect::MinMaxRect(std::min(low.x, high.x), std::min(low.y, high.y),
                                  std::max(low.x, high.x), std::max(low.y, high.y));
}

// A control of the room's screen-space canvas, in screen pixels; false when it is not shown.
bool ControlRect(const char* path, engine::Rect& rect) {
  engine::GameObject* go = engine::GameObject::Find(path);
  auto* box = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
  if (!box || !go->activeInHierarchy()) return false;
  engine::Vector3 corners[4];
  box->GetWorldCorners(corners);
  rect = engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
  return true;
}

float Area(const engine::Rect& r) { return std::max(0.0f, r.width) * std::max(0.0f, r.height); }

engine::Rect Intersection(const engine::Rect& a, const engine::Rect& b) {
  return engine::Rect::MinMaxRect(std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin()),
                                  std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax()));
}

std::string Describe(const engine::Rect& r) {
  return "[" + std::to_string(static_cast<int>(r.xMin())) + ".." +
         std::to_string(static_cast<int>(r.xMax())) + " x " +
         std::to_string(static_cast<int>(r.yMin())) + ".." +
         std::to_string(static_cast<int>(r.yMax())) + "]";
}

// The best each item of a room showed while it could be tapped: a room's camera may glide, and
// an item may become tappable only later (the lamp once everybody is in bed).
struct ItemSight {
  float shown = 0.0f;          // the largest share of its box on the screen
  float side = 0.0f;           // its shorter side in pixels then
  bool freeOfButtons = false;  // once at least, no button over it
  std::string where;           // its screen rectangle then
};

using Sightings = std::map<std::string, ItemSight>;  // "scene: item" -> what it showed

void Look(const std::string& scene, Sightings& seen) {
  const engine::Rect screen(0, 0, static_cast<float>(engine::Screen::width()),
                            static_cast<float>(engine::Screen::height()));
  std::vector<engine::Rect> buttons;
  for (const char* path :
       {"RoomCanvas/BackButton", "RoomCanvas/SettingsButton", "MediationAdsOverlay/Banner"}) {
    engine::Rect rect;
    if (ControlRect(path, rect)) buttons.push_back(rect);
  }
  // In a room its items; in the house every collider (the windows, the play button).
  const bool house = scene == "startScreen_Menu";
  for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>()) {
    engine::GameObject* go = collider->gameObject();
    // The house's blocker is meant to be larger than any screen.
    if (!collider->enabled() || go->name() == "Blocker") continue;
    if (!house && (!go->CompareTag("GameItem") || !go->GetComponent<C_GameItem>())) continue;
    const engine::Rect rect = ScreenRectOf(collider->bounds());
    const float shown = Area(Intersection(rect, screen)) / std::max(1.0f, Area(rect));
    ItemSight& sight = seen[scene + ": " + go->name()];
    if (shown > sight.shown) {
      sight.shown = shown;
      sight.side = std::min(rect.width, rect.height);
      sight.where = Describe(rect);
    }
    const bool covered = std::any_of(buttons.begin(), buttons.end(), [&](const engine::Rect& b) {
      return Area(Intersection(rect, b)) > 0.25f * Area(b);
    });
    sight.freeOfButtons = sight.freeOfButtons || !covered;
  }
}

std::vector<std::string> Stumbles(const Sightings& seen) {
  std::vector<std::string> found;
  for (const auto& [what, sight] : seen) {
    const std::string item = what + " " + sight.where;
    if (sight.shown < kVisibleShare)
      found.push_back(item + " is cut off (" + std::to_string(static_cast<int>(sight.shown * 100)) +
                      "% on screen at best)");
    if (sight.side < kSmallestSide) found.push_back(item + " is too small for a finger");
    if (!sight.freeOfButtons) found.push_back(item + " lies under a button of the room");
  }
  return found;
}

class ScreenLayoutTest : public ::testing::TestWithParam<ScreenCase> {};

// The whole evening as the autoplay plays it, looking at every room all along.
TEST_P(ScreenLayoutTest, EveryItemIsOnScreenBigEnoughAndFreeOfTheButtons) {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  options.platform = engine::RuntimePlatform::Android;  // with the ads' banner at the bottom
  engine::testing::World world(options);
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  app::Autoplay autoplay;
  Sightings seen;
  std::set<std::string> rooms;
  for (int frame = 0; frame < 60 * 1200 && !autoplay.over(); ++frame) {
    autoplay.BeforeFrame();
    world.RunFrames(1);
    const std::string scene = Kedo::SceneLoaderBase::GetCurrentSceneName();
    if (Kedo::SceneLoaderBase::IsLoadingLevel() || scene == "RateMeScene" || scene == "MainMenu" ||
        scene == "InitScene")
      continue;
    if (scene != "startScreen_Menu") rooms.insert(scene);
    Look(scene, seen);
  }
  EXPECT_TRUE(autoplay.complete()) << autoplay.failure();
  EXPECT_TRUE(autoplay.bannerSeen());
  EXPECT_EQ(rooms.size(), 10u);
  EXPECT_EQ(Stumbles(seen), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         ::testing::Values(ScreenCase{"phone_19_5_by_9", 2340, 1080},
                                           ScreenCase{"tablet_4_by_3", 1024, 768}),
                         [](const ::testing::TestParamInfo<ScreenCase>& test) {
                           return std::string(test.param.name);
                         });

}  // namespace
}  // namespace game
