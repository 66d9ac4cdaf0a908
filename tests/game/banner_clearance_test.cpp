// On a phone or tablet the small banner sits at the bottom centre of every room and of the
// house's night view. Nothing a child taps may lie under it: no "GameItem" or "menuItems"
// collider, no button, on a long phone (19.5:9) and on a tablet (4:3).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "engine/testing/world.h"
#include "game/menu/c_main_menu.h"
#include "platform/ads.h"
#include "platform/camera.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

using Kedo::SceneLoaderBase;

// One test parameter: a screen size in pixels, with the label that gtest prints for it.
struct Screen {
  const char* name;
  int width, height;
};
const Screen kScreens[] = {{"19.5:9", 2340, 1080}, {"4:3", 1024, 768}};

// The key does three jobs: it picks the window to tap ("Window3" leads to the aquarium), it picks
// the tag to check, and 0 means staying in the menu scene.
struct Place {
  int key;  // 0: the house's night view
  const char* scene;
};
const Place kPlaces[] = {{0, "startScreen_Menu"},
                         {1, "badRoom"},
                         {2, "badRoomParents"},
                         {3, "aquarium"},
                         {4, "LivingRoom"},
                         {5, "lighthouse"},
                         {6, "badRoomRebbecaParents"},
                         {7, "badRoomRebbeca"},
                         {8, "GiraffBoyRoom"},
                         {9, "GiraffGirlRoom"},
                         {10, "GiraffParentsRoom"}};

// Strict comparisons, so boxes that only share an edge do not overlap: a box from y 100 up clears
// a banner whose top is at 100.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The screen rectangle a collider covers, seen by the main camera.
engine::Rect OnScreen(const engine::Collider& collider) {
  const engine::Bounds b = collider.bounds();
  const engine::Camera* camera = engine::Camera::main();
  // The limits start inside out, so the first corner projected replaces all four of them.
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  // The three low bits of i choose max or min for x, y and z, which gives all eight corners: i = 5
  // is max x, min y, max z. All eight are needed because the camera may see the box at an angle.
  for (int i = 0; i < 8; ++i) {
    const engine::Vector3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                                 i & 4 ? b.max().z : b.min().z);
    const engine::Vector3 p = camera->WorldToScreenPoint(corner);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  return {left, bottom, right - left, top - bottom};
}

// Takes the world corners as pixels, with no camera in between. Corners 0 and 2 are opposite ones,
// lower left and upper right, so two of the four are enough.
engine::Rect OnScreen(const engine::RectTransform& rect) {
  engine::Vector3 c[4];
  rect.GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Climbs from the transform itself to the root, so a button at any depth under the overlay is
// found. A null start gives false.
bool UnderTheSdk(engine::Transform* t) {
  for (; t; t = t->parent())
    if (t->gameObject()->name() == "MediationAdsOverlay") return true;
  return false;
}

class BannerClearanceTest : public ::testing::TestWithParam<Screen> {};

TEST_P(BannerClearanceTest, NothingToTapLiesUnderTheBanner) {
  const Screen screen = GetParam();
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.scene);
    engine::testing::WorldOptions options;
    options.sceneName = "InitScene";
    options.platform = engine::RuntimePlatform::Android;
    // Each place gets a new world and goes through the whole start again, so nothing carries over
    // from the room before. A failed ASSERT ends the test for this screen, and the places after it
    // are not tried.
    engine::testing::World world(options);
    engine::Screen::SetSize(screen.width, screen.height);
    // Waits until the scene has the right name and loading is over, for at most 20 s.
    auto settled = [&](const char* scene) {
      return world.RunUntil(
          [&] {
            return SceneLoaderBase::GetCurrentSceneName() == scene &&
                   !SceneLoaderBase::IsLoadingLevel();
          },
          20.0);
    };
    ASSERT_TRUE(settled("startScreen_Menu")) << SceneLoaderBase::GetCurrentSceneName() << "\n"
                                             << world.log.Dump();
    world.RunFor(0.6);
    ASSERT_TRUE(world.TapObject("PlayButton"));
    ASSERT_TRUE(world.RunUntil([] { return C_MainMenu::m_isStart(); }, 6.0));
    if (place.key > 0) {
      ASSERT_TRUE(world.TapObject("Window" + std::to_string(place.key)));
      ASSERT_TRUE(settled(place.scene));
    }
    // The rectangle is read only once the banner is up and its fade has had time to end, so the
    // comparison uses its resting place.
    ASSERT_TRUE(world.RunUntil([] { return Kedo::Ads::AdsManager::GetBannerVisible(); }, 12.0))
        << "the banner shows here";
    world.RunFor(0.5);  // its fade
    const engine::Rect banner = Kedo::Ads::AdsManager::bannerView()->rectInPixels();
    const char* tag = place.key > 0 ? "GameItem" : "menuItems";
    for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(tag)) {
      auto* collider = go->GetComponent<engine::Collider>();
      // An object without a collider has no box to compare, and "Blocker" is left out by name.
      if (!collider || go->name() == "Blocker") continue;
      const engine::Rect r = OnScreen(*collider);
      EXPECT_FALSE(Overlap(r, banner))
          << go->name() << " lies under the banner: its box from y " << r.y << " to "
          << r.y + r.height << " px, x " << r.x << " to " << r.x + r.width
          << "; the banner's top at " << banner.y + banner.height << " px, x " << banner.x << " to "
          << banner.x + banner.width;
    }
    // Buttons are measured by their UI rectangle, not a collider. Those under the ads overlay are
    // passed over, since they belong to the ads and may lie on the banner itself.
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
      auto* rect = dynamic_cast<engine::RectTransform*>(button->transform());
      if (!rect || UnderTheSdk(rect)) continue;
      EXPECT_FALSE(Overlap(OnScreen(*rect), banner))
          << button->gameObject()->name() << " lies under the banner";
    }
  }
}

// gtest allows only letters, digits and underscores in these names, so "19.5:9" cannot serve.
// Every width but 2340 becomes "Tablet"; a third screen needs a branch of its own, because the
// names must be unique.
std::string NameOf(const ::testing::TestParamInfo<Screen>& screen) {
  return screen.param.width == 2340 ? "LongPhone" : "Tablet";
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerClearanceTest, ::testing::ValuesIn(kScreens), NameOf);

}  // namespace
}  // namespace game
