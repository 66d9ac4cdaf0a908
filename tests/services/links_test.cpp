// Link components and pictures: what a tap opens, a policy link without an address, external
// links under a panel, and the icon cache.
// The deprecated link component is what these tests try; clang reports a template's use
// at the template's own line, so the warning is off before the first include.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/world.h"
#include "foundation/settings/kedo_settings.h"
#include "platform/application.h"
#include "platform/objects/game_object.h"
#include "service_ui/ordered_views/ordered_game_object.h"
#include "service_ui/ordered_views/ordered_views_manager.h"
#include "services/links/external_link.h"
#include "services/links/open_url.h"
#include "services/pictures/texture2d_utils.h"
#include "services/store/store_settings.h"

namespace Kedo {
namespace {

// Checks what link components open and when they show, then the icon cache. Addresses are worked
// out from the component's own fields, the shared settings and the current platform, so tests
// change the platform in mid-run and ask again. External links take part in the ordered views, and
// their show and hide events reveal where in that order they were placed. Components that read
// their fields on activation are set up on an inactive object first.
TEST(OpenUrlTest, TheIosOverrideAndTheMakersSite) {
  engine::testing::World world;
  auto* link = engine::GameObject::Create("Link")->AddComponent<OpenURL>();
  EXPECT_EQ(link->TargetURL(), StoreSettings::current().makerSite);
  link->URL = "https://a.example.com/x";
  link->overrideForIOS = "https://b.example.com/y";
  EXPECT_EQ(link->TargetURL(), "https://a.example.com/x");
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(link->TargetURL(), "https://b.example.com/y");
}

TEST(OpenPolicyUrlTest, AnEmptyAddressHidesTheLink) {
  engine::testing::World world;
  // The settings are filled in before the components exist, since the policy link hides itself
  // when its address is empty.
  KedoSettings::settings().android_policy_url = "";
  KedoSettings::settings().android_terms_url = "https://terms.example.com/";
  auto* policy = engine::GameObject::Create("Policy")->AddComponent<OpenPolicyURL>();
  auto* terms = engine::GameObject::Create("Terms")->AddComponent<OpenPolicyURL>();
  // Set before the first frame runs; otherwise this link would be judged by the empty policy
  // address and hidden too.
  terms->openTermsOfUse = true;
  world.RunFrames(2);
  EXPECT_FALSE(policy->gameObject()->activeSelf());
  EXPECT_TRUE(terms->gameObject()->activeSelf());
  EXPECT_EQ(OpenPolicyURL::ConfiguredURL(true), "https://terms.example.com/");
  // The same question now has to be answered from the iOS setting, with no component involved.
  engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  KedoSettings::settings().ios_terms_url = "https://ios-terms.example.com/";
  EXPECT_EQ(OpenPolicyURL::ConfiguredURL(true), "https://ios-terms.example.com/");
}

// Notes each event as one character in order, + for shown and - for hidden, so a string comparison
// also catches an extra or repeated event.
struct LinkEvents {
  std::string told;
  void Shown() { told += "+"; }
  void Hidden() { told += "-"; }
};

TEST(ExternalLinkTest, StaticLinksSitBelowAPanelOthersOnTop) {
  engine::testing::World world;
  auto* panel = engine::GameObject::Create("Panel")->AddComponent<OrderedGameObject>();
  (void)panel;  // enabled on creation: the top view

  auto* below = engine::GameObject::Create("StaticLink");
  // Kept inactive while the component is added, so that is_static and the listeners are in place
  // when the link joins the ordered views. On an active object it would join before either was
  // set.
  below->SetActive(false);
  auto* staticLink = below->AddComponent<ExternalLinkComponent>();
  staticLink->is_static = true;
  LinkEvents staticEvents;
  staticLink->OnExternalLinkShow.AddListener([&] { staticEvents.Shown(); });
  staticLink->OnExternalLinkHide.AddListener([&] { staticEvents.Hidden(); });
  below->SetActive(true);
  EXPECT_EQ(staticEvents.told, "-");  // joined under the panel: hidden

  auto* above = engine::GameObject::Create("Link");
  above->SetActive(false);
  auto* link = above->AddComponent<ExternalLinkComponent>();
  LinkEvents events;
  link->OnExternalLinkShow.AddListener([&] { events.Shown(); });
  link->OnExternalLinkHide.AddListener([&] { events.Hidden(); });
  above->SetActive(true);
  // Asks for the order to be applied once more; a link on top must not receive a hide event from
  // that either.
  OrderedViewsManager::Refresh();
  EXPECT_EQ(events.told.find('-'), std::string::npos);  // on top: never hidden
  // The panel and the two links; switching both links off below brings the count from 3 back to 1.
  EXPECT_EQ(OrderedViewsManager::count(), 3);

  link->Show(false);  // called directly: reported too
  EXPECT_EQ(events.told.back(), '-');
  above->SetActive(false);
  below->SetActive(false);
  EXPECT_EQ(OrderedViewsManager::count(), 1);
}

TEST(PicturesTest, IconsRoundTripAndBrokenFilesAreDeleted) {
  engine::testing::World world;
  // Three by two pixels with four bytes each: 24 bytes, all of value 200.
  engine::Texture2D icon(3, 2, std::vector<uint8_t>(3 * 2 * 4, 200));
  Texture2DUtils::CacheLikeIconFor("com.other.game", icon);
  engine::Sprite* sprite = nullptr;
  // The sprite is used right below, so a failed load has to stop the test here.
  ASSERT_TRUE(Texture2DUtils::TryLoadIconFor("com.other.game", sprite));
  EXPECT_EQ(sprite->texture()->width(), 3);
  EXPECT_EQ(sprite->texture()->filterMode(), engine::FilterMode::Trilinear);
  EXPECT_FLOAT_EQ(sprite->pivot().x, 0.5f);

  const std::string broken = world.MakeTemporaryFolder() + "/broken.png";
  // Text under a picture's name: the load must fail, log the path and delete the file, which makes
  // the second attempt meet a missing file.
  std::ofstream(broken) << "not a picture";
  EXPECT_FALSE(Texture2DUtils::TryLoadSprite(broken, sprite));
  EXPECT_TRUE(world.log.Contains("Can't read content at " + broken));
  EXPECT_FALSE(std::filesystem::exists(broken));
  EXPECT_FALSE(Texture2DUtils::TryLoadSprite(broken, sprite));  // missing: quietly false
  // A picture encoded as JPG must also be readable from its bytes alone, without a file.
  EXPECT_FALSE(Texture2DUtils::Create(Texture2DUtils::EncodeToJPG(icon),
                                      engine::TextureFormat::RGBA32) == nullptr);
}

}  // namespace
}  // namespace Kedo
