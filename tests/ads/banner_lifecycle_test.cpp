// The banner lifecycle: the scenes without a banner, overrides until the next scene change,
// panels above it, fades, calls before the view exists, listeners and the banner's collider.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/ads_manager.h"
#include "ads/banner/banner_pannel_collider.h"
#include "ads/banner/base_banner_lifecycle.h"
#include "ads/banner/small_banner_lifecycle.h"
#include "ads_test_support.h"
#include "platform/camera.h"
#include "platform/physics2d.h"
#include "platform/screen.h"
#include "scenes/fade/service_fade.h"
#include "scenes/loader/scene_loader.h"
#include "scenes/loader/scene_loader_base.h"
#include "service_ui/ordered_views/ordered_views_manager.h"

namespace Kedo::Ads {

// A panel that competes with the banner for the screen.
class TestPanel final : public engine::Behaviour, public IOrderedView {
 public:
  // Keeps the last answer from the ordered views; it starts as false, so a true proves that the
  // call came.
  void OnVisibilityChanged(bool visible) override { shown = visible; }
  bool shown = false;
};

// Remembers what the banner told it.
class RecordingListener final : public BannerListener {
 public:
  // The parameter hides the field of the same name, so the field has to be reached through `this`.
  void BannerUpdated(engine::Vector2 sz, engine::Vector2 anchor) override {
    size = sz;
    this->anchor = anchor;
    ++updates;
  }
  // No real banner has a size of -1, so a size of zero found later must have come from an update.
  engine::Vector2 size{-1, -1};
  engine::Vector2 anchor{-1, -1};
  int updates = 0;
};

NL_REGISTER_COMPONENT(TestPanel, "tests");
NL_REGISTER_COMPONENT(RecordingListener, "tests");

namespace {

// The view is tested first because there is none until the manager has made it. After that both
// the view and the manager have to agree that the banner is up.
bool BannerOnScreen() {
  return AdsManager::bannerView() && AdsManager::bannerView()->isActive() &&
         AdsManager::GetBannerVisible();
}

// Waits for the scene's name as well as for the end of loading, so that the wait cannot end before
// the switch has begun. ASSERT_TRUE needs a void function and leaves only this helper: after a
// failed switch the calling test runs on.
void GoTo(engine::testing::World& world, const char* scene) {
  SceneLoaderBase::SwitchToScene(scene, 0.2f);
  ASSERT_TRUE(world.RunUntil(
      [&] {
        return !SceneLoaderBase::IsLoadingLevel() &&
               SceneLoaderBase::GetCurrentSceneName() == scene;
      },
      5.0));
  // Time for the fade to finish, so that the banner is judged on a visible scene.
  world.RunFor(0.5);
}

// The test installs no lifecycle itself, so the cast shows that the app's own class is in use.
TEST(BannerLifecycleTest, TheAppsLifecycleTakesOverAtStartAndRefusesItsFourScenes) {
  engine::testing::World world(testing::DeviceWorld());
  // Turns the ADS tag on, so that the reason for a refusal can be looked up in the log.
  testing::OnDevice();
  BaseBannerLifecycle* lifecycle = AdsManager::bannerLifecycle();
  ASSERT_NE(dynamic_cast<SmallBannerLifecycle*>(lifecycle), nullptr);
  for (const char* scene :
       {"MainMenu", "startScreen_Menu", "RateMeScene", "HomeADSBox", "InitScene"})
    EXPECT_FALSE(lifecycle->IsVisible(std::string(scene))) << scene;
  EXPECT_TRUE(world.log.Contains("Banner not visible: Scene RateMeScene in lifecycle black list"));
  for (const char* scene : {"Garden", "Playroom"}) {
    EXPECT_TRUE(lifecycle->IsVisible(std::string(scene))) << scene;
    EXPECT_EQ(lifecycle->GetPosition(scene), BannerPosition::BottomCenter);
  }
}

// MainMenu refuses the banner by its rules, and the call overrides that. Going to Garden and back
// shows that the override is gone: Garden shows the banner by the rules, and the menu refuses it
// again.
TEST(BannerLifecycleTest, ShowInTheMenuHoldsOnlyUntilTheNextSceneChange) {
  engine::testing::World world(testing::DeviceWorld("MainMenu"));
  testing::CreateLoaded(world);
  EXPECT_FALSE(BannerOnScreen());
  AdsManager::ShowSmallBanner();
  world.RunFrames(2);
  EXPECT_TRUE(BannerOnScreen());
  GoTo(world, "Garden");
  EXPECT_TRUE(BannerOnScreen()) << "a room shows it by the scene rules";
  GoTo(world, "MainMenu");
  EXPECT_FALSE(BannerOnScreen());
}

TEST(BannerLifecycleTest, APanelAboveTheBannerPushesItOffUntilItGoes) {
  engine::testing::World world(testing::DeviceWorld());
  testing::CreateLoaded(world);
  ASSERT_TRUE(BannerOnScreen());
  auto* panel = engine::GameObject::Create("Panel")->AddComponent<TestPanel>();
  // Order -1000 puts the panel before the banner, which then has to give way without being hidden
  // by a call.
  OrderedViewsManager::AddView(panel, -1000);
  world.RunFrames(1);
  EXPECT_TRUE(panel->shown);
  EXPECT_FALSE(BannerOnScreen());
  EXPECT_TRUE(world.log.Contains("Banner not visible: found view with higher order"));
  OrderedViewsManager::RemoveView(panel);
  // The order is worked out anew after the removal, which gives the banner its place back.
  OrderedViewsManager::Refresh();
  world.RunFrames(1);
  EXPECT_TRUE(BannerOnScreen());
}

// An override made while the screen is dark changes nothing visible at once. It survives the
// change it was made in, so Playroom opens with the banner at the top left, and the next change,
// to Garden, brings back the usual bottom centre.
TEST(BannerLifecycleTest, AnOverrideWhileDarkAppliesWhenTheSceneIsVisible) {
  engine::testing::World world(testing::DeviceWorld());
  testing::CreateLoaded(world);
  SceneLoaderBase::SwitchToScene("Playroom", 0.2f);
  ASSERT_TRUE(world.RunUntil([] { return AdsManager::bannerLifecycle()->screenIsFaded; }, 2.0));
  EXPECT_FALSE(BannerOnScreen()) << "hidden while the screen fades";
  AdsManager::ShowSmallBanner(BannerPosition::TopLeft);
  EXPECT_FALSE(BannerOnScreen()) << "applied while dark";
  ASSERT_TRUE(world.RunUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 5.0));
  world.RunFor(0.5);
  EXPECT_TRUE(BannerOnScreen());
  EXPECT_EQ(AdsManager::GetAdPos(), BannerPosition::TopLeft);
  GoTo(world, "Garden");
  EXPECT_EQ(AdsManager::GetAdPos(), BannerPosition::BottomCenter) << "cleared by the change";
}

// Without a manager there is no view to move, so the call logs that and keeps the wish. The view
// made later must start at the top right, not at the place the scene rules give.
TEST(BannerLifecycleTest, CallsBeforeTheViewOnlySetStateTheCreationAppliesIt) {
  engine::testing::World world(testing::DeviceWorld());
  testing::OnDevice();
  AdsManager::ShowSmallBanner(BannerPosition::TopRight);
  EXPECT_TRUE(world.log.Contains(" Ad view not created yet."));
  EXPECT_FALSE(AdsManager::GetBannerVisible());
  testing::CreateLoaded(world);
  EXPECT_TRUE(BannerOnScreen());
  EXPECT_EQ(AdsManager::GetAdPos(), BannerPosition::TopRight);
}

TEST(BannerLifecycleTest, AnUndefinedPositionClearsTheOverrideAndLeavesTheView) {
  engine::testing::World world(testing::DeviceWorld());
  testing::CreateLoaded(world);
  AdsManager::SetBannerPosition(BannerPosition::TopCenter);
  // Called without arguments it passes on an undefined position. That wipes the stored override
  // but moves nothing, so the view stays at the top centre where the earlier call put it.
  SceneLoader::OverrideBannerSettings();
  EXPECT_EQ(AdsManager::bannerLifecycle()->positionByAPI, BannerPosition::Undefined);
  EXPECT_EQ(AdsManager::GetAdPos(), BannerPosition::TopCenter);
}

// No manager is made, so there is no banner at all. Listeners must still be told so, with a size
// of zero, or they would keep their starting values.
TEST(BannerLifecycleTest, ListenersHearNoBannerAsZeroAtTheBottomCentre) {
  engine::testing::World world(testing::DeviceWorld("MainMenu"));
  auto* listener = engine::GameObject::Create("Listener")->AddComponent<RecordingListener>();
  world.RunFrames(1);
  EXPECT_EQ(listener->size, engine::Vector2(0, 0));
  EXPECT_EQ(listener->anchor, engine::Vector2(0.5f, 0));
}

TEST(BannerLifecycleTest, TheColliderCoversTheBannerAtTheTopAndAtTheBottom) {
  struct Case {
    BannerPosition position;
    float anchorY;
  };
  for (const Case& c :
       {Case{BannerPosition::BottomCenter, 0}, Case{BannerPosition::TopCenter, 1}}) {
    engine::testing::World world(testing::DeviceWorld());
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the height of the view, so 5 gives 10 world units from edge to
    // edge, with the bottom at -5 and the top at 5.
    camera->SetOrthographicSize(5);
    auto* holder = engine::GameObject::Create("BannerArea");
    auto* box = holder->AddComponent<engine::BoxCollider2D>();
    holder->AddComponent<BannerPannelCollider>();
    testing::CreateLoaded(world);
    AdsManager::SetBannerPosition(c.position);
    AdsManager::HideSmallBanner();
    AdsManager::ShowSmallBanner();
    world.RunFrames(1);
    const float unit = 10.0f / engine::Screen::height();  // world units per pixel
    const engine::Vector2 px = AdsManager::GetBannerSizeInPX();
    const float w = px.x * unit, h = px.y * unit;
    // The box is larger than the banner by a fifth of the banner's height in both directions. On a
    // screen 800 pixels high a unit is 0.0125, so a banner of 50 pixels is 0.625 high and its box
    // 0.75, with 0.125 added to the width.
    EXPECT_NEAR(box->size().x, w + h * 0.2f, 1e-4);
    EXPECT_NEAR(box->size().y, h * 1.2f, 1e-4);
    // The holder sits on the screen's edge and the offset moves the box inwards by half the
    // banner's height: upwards, +h/2, for anchor 0 and downwards, -h/2, for anchor 1.
    EXPECT_NEAR(box->offset().y, (1 - 2 * c.anchorY) * h / 2, 1e-4);
    EXPECT_NEAR(holder->transform()->position().y, c.anchorY == 0 ? -5.0f : 5.0f, 1e-4);
  }
}

// The fade service takes two lifecycles of the same class as equal, so adding the extra one beside
// the app's own has no effect. When the screen goes dark, only the registered one may hear of it;
// otherwise two lifecycles would steer one banner.
TEST(BannerLifecycleTest, ASecondLifecycleOfTheSameClassIsNotRegisteredTwice) {
  engine::testing::World world(testing::DeviceWorld());
  SmallBannerLifecycle::StaticAwake();
  auto extra = std::make_unique<SmallBannerLifecycle>(nullptr);
  ServiceFade::RemoveReceiver(extra.get());
  ServiceFade::AddReceiver(extra.get());
  ServiceFade::CallEventBeganToGetDark();
  EXPECT_FALSE(extra->screenIsFaded) << "an equal receiver was added";
  EXPECT_TRUE(AdsManager::bannerLifecycle()->screenIsFaded);
}

}  // namespace
}  // namespace Kedo::Ads
