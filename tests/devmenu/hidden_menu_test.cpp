// The developer menu's way in and its window: tap counting, the gate, the five-frame build,
// the rows of entries, failing entries, blocks, the information text and closing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "devmenu/access_gate_window.h"
#include "devmenu/hidden_information.h"
#include "devmenu/hidden_window.h"
#include "tests/devmenu/devmenu_test_world.h"

namespace Kedo {
namespace {

using namespace engine;
using devmenutest::AddEntry;

// Walks the hidden menu from the taps on its trigger, through the gate's code check, to the
// window, its entries and the return to the room. The test entries report into this one shared
// list, so the test that reads it clears it before each stage. Progress is made in frames: the
// gate is looked up one frame after it is asked for, and the window's build is over by the sixth
// frame.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// One run of taps on the trigger. The pause happens only when tapsAfterPause is above zero, and
// expectedCount is the trigger's count after the last tap, which is 0 again once the gate has
// opened.
struct TapCase {
  const char* name;
  bool active;
  int tapsBeforePause;
  int tapsAfterPause;
  int expectedCount;
  bool opens;
};

// Five taps, a pause and one more leave the count at 1, since the first five have expired. Six
// taps without a pause open the gate, and an inactive trigger does not count at all.
TEST(HiddenInformationTest, TapsCountInAnEightSecondWindowAndTheSixthOpensTheGate) {
  const TapCase cases[] = {
      {"five, a pause, one", true, 5, 1, 1, false},
      {"six in a row", true, 6, 0, 0, true},
      {"inactive", false, 6, 0, 0, false},
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::World world(devmenutest::RoomWorld());
    GameObject* area = devmenutest::MakeTapArea("Trigger");
    // The trigger outlives the scene here, so the test can look at it after the gate opens.
    Object::DontDestroyOnLoad(area->transform()->root()->gameObject());
    auto* trigger = area->AddComponent<HiddenInformation>();
    trigger->active = c.active;
    world.RunFrames(1);
    for (int i = 0; i < c.tapsBeforePause; ++i) world.TapScreen(Vector2(50, 50));
    if (c.tapsAfterPause > 0) {
      // Just longer than the eight-second window, so the pending reset has run before the next
      // tap.
      world.RunFor(8.1);
      for (int i = 0; i < c.tapsAfterPause; ++i) world.TapScreen(Vector2(50, 50));
    }
    EXPECT_EQ(trigger->clicksInRow, c.expectedCount);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), c.opens ? "HiddenMenu" : "Room");
    EXPECT_EQ(GameObject::Find("AccessGate") != nullptr, c.opens);
    if (c.opens) {
      EXPECT_FALSE(trigger->IsInvoking()) << "the pending reset is cancelled";
      // One scene and no Lamp mean that the menu scene replaced the room instead of loading beside
      // it.
      EXPECT_EQ(SceneManager::sceneCount(), 1);
      EXPECT_EQ(GameObject::Find("Lamp"), nullptr);
    }
    AccessGateWindow::current().reset();
  }
}

// Each case asks for the gate, types a text and checks it. A match swaps the gate for the window
// within the menu scene; a mismatch leaves the gate up, and cancelling then loads the room again.
TEST(AccessGateTest, TheRightCodeBuildsTheWindowAWrongOneDoesNothingCancelReloads) {
  struct CodeCase {
    const char* code;  // empty: the menu settings' code
    const char* typed;
    bool opens;
  };
  // A code passed to ShowAccessWindow replaces the one from the settings, so the settings' code is
  // refused in the fourth case. Typing nothing is refused as well.
  const CodeCase cases[] = {{"", "5284", true},
                            {"", "1234", false},
                            {"7777", "7777", true},
                            {"7777", "5284", false},
                            {"", "", false}};
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " typed " + c.typed);
    engine::testing::World world(devmenutest::RoomWorld());
    HiddenMenuRegistry::Scoped entries;
    if (*c.code) {
      HiddenInformation::ShowAccessWindow(c.code);
    } else {
      HiddenInformation::ShowAccessWindow();
    }
    world.RunFrames(1);
    auto gate = AccessGateWindow::current();
    ASSERT_TRUE(gate);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "HiddenMenu");
    gate->passwordInput->SetText(c.typed);
    gate->CheckValidPassword();
    // Long enough for a whole build, so after a wrong code it also shows that no window was
    // started.
    world.RunFrames(6);
    EXPECT_EQ(GameObject::Find("AccessGate") == nullptr, c.opens);
    EXPECT_EQ(GameObject::Find("HiddenMenu") != nullptr, c.opens);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "HiddenMenu");
    // An empty search text would be found in whatever was logged, so the case with nothing typed
    // looks for a control character instead.
    EXPECT_FALSE(world.log.Contains(c.typed[0] ? c.typed : "\x01")) << "the code is never logged";
    if (!c.opens) {
      EXPECT_EQ(gate->passwordInput->text(), c.typed) << "a wrong code stays";
      // Created in the menu scene, so it must vanish when cancelling loads the room.
      GameObject::Create("Marker");
      gate->CancelGate();
      world.RunFrames(1);
      EXPECT_EQ(SceneManager::GetActiveScene().name(), "Room");
      EXPECT_NE(GameObject::Find("Lamp"), nullptr);
      EXPECT_EQ(GameObject::Find("Marker"), nullptr) << "the room starts afresh";
    }
    AccessGateWindow::current().reset();
    HiddenWindow::current().reset();
  }
}

// The bar's right edge as a fraction of its parent's width. -1, which a real bar does not reach,
// tells that the window or the bar is gone.
float ProgressRight() {
  auto window = HiddenWindow::current();
  if (!window || !window->loadProgressRect) return -1.0f;
  return window->loadProgressRect->anchorMax().x;
}

// Samples the bar after each frame: it stands at 0.2, 0.4, 0.5 and 0.7, and is gone after the
// fifth.
TEST(HiddenWindowTest, BuildsOverFiveFramesBehindAMovingBar) {
  engine::testing::World world(devmenutest::RoomWorld());
  HiddenMenuRegistry::Scoped entries;
  // A portrait phone with a notch at the top: the content starts below it.
  Screen::SetSize(720, 1560);
  // The third value is the top inset in pixels. With 700 canvas units across 720 pixels, 78 pixels
  // become 700 / 720 x 78, about 75.8 units.
  Screen::SetSafeAreaInsets(0, 0, 78, 0);
  HiddenWindow::Open("Room");
  EXPECT_TRUE(HiddenInformation::isOpened());
  // The simple canvas is 700 x 700 expanded: 1560 / (720 / 700) units high.
  EXPECT_NEAR(HiddenWindow::current()->safeAreaTopOffset, 700.0f / 720.0f * 78.0f, 0.01f);
  std::vector<float> bar;
  for (int i = 0; i < 5; ++i) {
    world.RunFrames(1);
    bar.push_back(ProgressRight());
  }
  EXPECT_FLOAT_EQ(bar[0], 0.2f);
  EXPECT_FLOAT_EQ(bar[1], 0.4f);
  EXPECT_FLOAT_EQ(bar[2], 0.5f);
  EXPECT_FLOAT_EQ(bar[3], 0.7f);
  EXPECT_FLOAT_EQ(bar[4], -1.0f);
  world.RunFrames(1);
  EXPECT_EQ(GameObject::Find("SimpleCanvas/HiddenMenu/RectView/Loading"), nullptr);
  EXPECT_NE(GameObject::Find("SimpleCanvas/HiddenMenu/RectView/Content"), nullptr);
  HiddenWindow::current().reset();
}

void AddButtonEntry(RectTransform* row) { CanvasConstructor::AddButton(row, "Entry", nullptr); }
void ThrowingEntry(RectTransform*) { throw std::runtime_error("no lamp"); }

// Counts the children of each row from the top. Without built content the result is empty, so a
// failed build shows as a mismatch and not as a null access.
std::vector<int> RowSizes() {
  std::vector<int> sizes;
  GameObject* lines = GameObject::Find("SimpleCanvas/HiddenMenu/RectView/Content/Vertical");
  if (!lines) return sizes;
  for (int i = 0; i < lines->transform()->childCount(); ++i) {
    sizes.push_back(lines->transform()->GetChild(i)->childCount());
  }
  return sizes;
}

// Portrait holds four utility entries in a row and landscape seven, so nine entries give 4 + 4 + 1
// or 7 + 2 below the built-in row of four. If the throwing entry took a slot, the rows would be 4
// + 4 + 2 or 7 + 3.
TEST(HiddenWindowTest, UtilityEntriesFillRowsByOrientationAndAFailureTakesNoSlot) {
  struct Case {
    int width, height;
    std::vector<int> rows;  // the built-in row first
  };
  const Case cases[] = {{720, 1560, {4, 4, 4, 1}}, {1560, 720, {4, 7, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    engine::testing::World world(devmenutest::RoomWorld());
    Screen::SetSize(c.width, c.height);
    HiddenMenuRegistry::Scoped entries;
    for (int i = 0; i < 9; ++i) {
      AddEntry<HiddenMenuExtension::Utility>(&AddButtonEntry, 0, "AddButtonEntry");
      // Added between good entries, so the ones after it show that the build goes on past the
      // exception.
      if (i == 3) AddEntry<HiddenMenuExtension::Utility>(&ThrowingEntry, 0, "ThrowingEntry");
    }
    HiddenWindow::Open("Room");
    world.RunFrames(6);
    EXPECT_EQ(RowSizes(), c.rows);
    EXPECT_TRUE(world.log.Contains(
        LogType::Exception,
        "Hidden menu attach Utility extension failed. Target: Tests.Entries.ThrowingEntry"));
    EXPECT_TRUE(world.log.Contains("no lamp"));
    HiddenWindow::current().reset();
  }
}

// A block receives the height used so far and returns the height including itself, which the next
// block then receives.
float FirstBlock(RectTransform*, float height) {
  Calls().push_back("first " + std::to_string(static_cast<int>(height)));
  return height + 100.0f;
}
float FailingBlock(RectTransform*, float) { throw std::runtime_error("broken block"); }
float SecondBlock(RectTransform*, float height) {
  Calls().push_back("second " + std::to_string(static_cast<int>(height)));
  return height + 50.0f;
}
void AdsLines(std::string& text) { text += "Ads: on\n"; }
void RateAppLaunched() { Calls().push_back("rate app"); }
void OnClosedEntry() { Calls().push_back("closed " + SceneManager::GetActiveScene().name()); }

// The blocks are added in reverse, so the recorded order proves that the higher priority runs
// first. The failing block sits between the other two and must pass the height on unchanged.
TEST(HiddenWindowTest, BlocksPassHeightsTheTextDropsItsLastLineEndAndCloseRunsOnClosedFirst) {
  engine::testing::World world(devmenutest::RoomWorld());
  Calls().clear();
  HiddenMenuRegistry::Scoped entries;
  AddEntry<HiddenMenuExtension::GUIBlock>(&SecondBlock, -10, "SecondBlock");
  AddEntry<HiddenMenuExtension::GUIBlock>(&FailingBlock, 0, "FailingBlock");
  AddEntry<HiddenMenuExtension::GUIBlock>(&FirstBlock, 10, "FirstBlock");
  AddEntry<HiddenMenuExtension::BuildInfo>(&AdsLines, 0, "AdsLines");
  AddEntry<HiddenMenuExtension::OnClosed>(&OnClosedEntry, 0, "OnClosedEntry");
  HiddenInformation::ShowAccessWindow();
  world.RunFrames(1);
  auto gate = AccessGateWindow::current();
  ASSERT_TRUE(gate);
  gate->passwordInput->SetText(gate->targetValue);
  gate->CheckValidPassword();
  world.RunFrames(6);
  auto window = HiddenWindow::current();
  ASSERT_TRUE(window);

  // Three lines of facts and one of the entry: 4 x 30; the text has no empty last line.
  auto* info =
      GameObject::Find("SimpleCanvas/HiddenMenu/RectView/Content/Text")->GetComponent<Text>();
  // The entry's line ends in "on" and a newline; finding 'n' last shows that the newline was
  // removed.
  EXPECT_EQ(info->text().back(), 'n');
  const float top = window->safeAreaTopOffset + 5.0f;
  const float lines = 70.0f;  // the built-in row only
  // With a safe-area offset of 0 this is 5 + 120 + 70 = 195. The first block then gets 195, the
  // second 295, and the content ends up 345 high.
  const int before = static_cast<int>(top + 120.0f + lines);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0], "first " + std::to_string(before));
  EXPECT_EQ(Calls()[1], "second " + std::to_string(before + 100));
  EXPECT_FLOAT_EQ(window->mainContentTran->sizeDelta().y, static_cast<float>(before + 150));
  EXPECT_TRUE(world.log.Contains("Target: Tests.Entries.FailingBlock"));

  Calls().clear();
  HiddenMenuRegistry::SetRateAppLauncher(&RateAppLaunched);
  window->OpenRateAppURL();
  // The launcher is set apart from the scoped entries, so it is taken out by hand before it can
  // affect another test.
  HiddenMenuRegistry::SetRateAppLauncher(nullptr);
  EXPECT_EQ(Calls(), std::vector<std::string>{"rate app"});
  Calls().clear();
  window->CloseWindow();
  // The entry has already run when CloseWindow returns, with the menu scene still active; the room
  // arrives in a later frame, hence the wait below.
  EXPECT_EQ(Calls(), std::vector<std::string>{"closed HiddenMenu"});
  EXPECT_TRUE(world.RunUntil([] { return SceneManager::GetActiveScene().name() == "Room"; }, 2.0));
  world.RunFrames(1);
  EXPECT_NE(EventSystem::current(), nullptr);
}

// Building the toggle as on must stay silent, and the first real change must reach the listener
// exactly once.
TEST(CanvasConstructorTest, AToggleShowsItsStartStateWithoutCallingItsListener) {
  engine::testing::World world(devmenutest::RoomWorld());
  RectTransform* canvas = CanvasConstructor::CreateSimpleCanvas();
  std::vector<bool> heard;
  Toggle* toggle = CanvasConstructor::AddToggle(
      canvas, "Lamp", true,
      [&heard](CanvasConstructor::ChangeToggle&, bool on) { heard.push_back(on); });
  auto* flag = toggle->transform()->Find("Flag")->GetComponent<Image>();
  EXPECT_TRUE(heard.empty());
  // When on, the flag ends at the middle and fills the left half; when off, it starts there and
  // fills the right half.
  EXPECT_EQ(flag->rectTransform()->anchorMax(), Vector2(0.5f, 1.0f));
  toggle->SetIsOn(false);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_EQ(flag->rectTransform()->anchorMin(), Vector2(0.5f, 0.0f));
  EXPECT_NEAR(flag->color().r, 215.0f / 255.0f, 1e-5f);
}

}  // namespace
}  // namespace Kedo
