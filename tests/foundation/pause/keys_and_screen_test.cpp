// The device keys, the screen's orientation and the quality menu, as the settings panel and
// the back key use them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/world.h"
#include "foundation/pause/key_listener.h"
#include "foundation/pause/orientation_monitor.h"
#include "foundation/pause/quality_settings_menu.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "platform/screen.h"

namespace Kedo {
namespace {

using engine::KeyCode;

// These tests drive three helpers through a simulated world and check what they report back. Key
// presses go in through the world and come out at listeners, but only while there is both a key to
// watch and a listener to tell. Screen sizes are followed by a few frames so that the orientation
// monitor can notice them. The quality menu is wired by hand, tapped through its buttons and then
// closed, because closing is what hands the chosen level to the engine.
TEST(KeyListenerTest, WatchedKeysReachTheListenersWhileThereAreAny) {
  engine::testing::World world;
  std::vector<KeyCode> heard;
  const KeyListener::Listener listener = [&](KeyCode key) { heard.push_back(key); };
  KeyListener::AddKey(KeyCode::Escape);
  KeyListener::AddKey(KeyCode::Space, listener);
  KeyListener::AddKey(KeyCode::Escape, listener);
  // Escape was added twice but is listed once, and the keys keep the order in which they were
  // first added.
  EXPECT_EQ(KeyListener::keys_to_check(), (std::list<KeyCode>{KeyCode::Escape, KeyCode::Space}));
  ASSERT_NE(KeyListener::Instance(), nullptr);
  EXPECT_TRUE(KeyListener::Instance()->enabled());

  world.PressKey(KeyCode::Space);
  world.PressKey(KeyCode::Tab);  // not watched
  world.PressKey(KeyCode::Escape);
  EXPECT_EQ(heard, (std::vector<KeyCode>{KeyCode::Space, KeyCode::Escape}))
      << "the listener is held once";

  // Both keys are still watched here; the missing listener alone is enough to switch the component
  // off.
  KeyListener::RemoveOnKeyPressed(listener);
  EXPECT_FALSE(KeyListener::Instance()->enabled());
  KeyListener::AddOnKeyPressed(listener);
  EXPECT_TRUE(KeyListener::Instance()->enabled());
  KeyListener::RemoveKey(KeyCode::Escape);
  KeyListener::RemoveKey(KeyCode::Space);
  EXPECT_FALSE(KeyListener::Instance()->enabled()) << "nothing left to watch";
  KeyListener::AddKey(KeyCode::Escape);
  EXPECT_TRUE(KeyListener::Instance()->enabled());
}

TEST(KeyListenerTest, AListenerMayStopWatchingItsKeyWhenTold) {
  engine::testing::World world;
  int presses = 0;
  // Only Space is added, yet Escape is heard below and Space is what remains, so Escape is already
  // watched before the first AddKey.
  KeyListener::AddKey(KeyCode::Space);
  KeyListener::AddOnKeyPressed([&](KeyCode key) {
    ++presses;
    // The key list changes while a press is being delivered, so delivery must survive the removal;
    // the second Escape then reaches nobody.
    KeyListener::RemoveKey(key);
  });
  world.PressKey(KeyCode::Escape);
  world.PressKey(KeyCode::Escape);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(KeyListener::keys_to_check(), std::list<KeyCode>{KeyCode::Space});
}

TEST(OrientationMonitorTest, TurningIsReportedOnlyForAnAppThatMayTurn) {
  for (const bool mayTurn : {true, false}) {
    SCOPED_TRACE(mayTurn ? "turns both ways" : "locked to portrait");
    engine::testing::World world;
    engine::Screen::SetAutorotateToLandscapeLeft(mayTurn);
    engine::Screen::SetAutorotateToLandscapeRight(mayTurn);
    // Locked means both landscape turns are off and the orientation is fixed to portrait.
    if (!mayTurn) engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
    int changes = 0;
    OrientationMonitor::AddOnOrientationChanged([&] { ++changes; });
    EXPECT_EQ(OrientationMonitor::Instance() != nullptr, mayTurn);

    engine::Screen::SetSize(720, 1280);
    world.RunFrames(2);
    engine::Screen::SetSize(1280, 720);
    world.RunFrames(2);
    // The change to 720x1280 and the turn to 1280x720 count as one report each.
    EXPECT_EQ(changes, mayTurn ? 2 : 0);
    // The locked app still answers portrait although the screen is now 1280 wide and 720 high.
    EXPECT_EQ(OrientationMonitor::IsLandscape(), mayTurn) << "still answered when locked";
    EXPECT_EQ(OrientationMonitor::IsLandscape(), OrientationMonitor::CheckLandscapeOrientation());
  }
}

TEST(QualitySettingsMenuTest, StepsThroughTheLevelsAndRemembersTheChoice) {
  engine::testing::World world;
  engine::Prefs::SetInt(QualitySettingsMenu::settingLevelPref, 4);
  engine::GameObject* panel = engine::GameObject::CreateWithRect("Quality");
  // The panel stays off until the menu's fields are filled, and is switched on only then.
  panel->SetActive(false);
  auto* up = engine::GameObject::CreateWithRect("Up")->AddComponent<PointerClickHandler>();
  auto* down = engine::GameObject::CreateWithRect("Down")->AddComponent<PointerClickHandler>();
  auto* fill =
      static_cast<engine::RectTransform*>(engine::GameObject::CreateWithRect("Fill")->transform());
  auto* name = engine::GameObject::CreateWithRect("Name")->AddComponent<engine::Text>();
  auto* menu = panel->AddComponent<QualitySettingsMenu>();
  menu->increaseLevel = up;
  menu->decreaseLevel = down;
  menu->fillProgress = fill;
  menu->levelName = name;
  panel->SetActive(true);

  // The last index, not the number of levels; levelCount holds the same value, so six names would
  // give 5.
  const int top = static_cast<int>(engine::QualitySettings::names().size()) - 1;
  EXPECT_EQ(menu->levelCount, top);
  EXPECT_EQ(menu->targetLevel, 4) << "the stored level is applied when the menu is made";
  engine::PointerEventData tap;
  // One step up from 4 has to reach the top, so this relies on the list ending at index 4 or 5.
  up->click.Invoke(tap);
  EXPECT_EQ(menu->targetLevel, top);
  up->click.Invoke(tap);
  EXPECT_EQ(menu->targetLevel, top) << "the highest level goes no higher";
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
  EXPECT_EQ(name->text(), engine::QualitySettings::names().back());
  // The choice is stored at the tap, while the engine's own level waits for the panel to close.
  EXPECT_EQ(engine::Prefs::GetInt(QualitySettingsMenu::settingLevelPref), top);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4) << "applied only when the menu closes";
  down->click.Invoke(tap);
  down->click.Invoke(tap);

  panel->SetActive(false);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), top - 2);
  engine::Object::DestroyImmediate(panel);
  // Nothing of the destroyed menu may still answer this click, or the level would move away from
  // top - 2.
  up->click.Invoke(tap);  // the button outlives the menu
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), top - 2);
}

}  // namespace
}  // namespace Kedo
