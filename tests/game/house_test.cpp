// The house as a child plays it: the title view, the glide down, windows into rooms and back,
// dark windows, the closing of the evening, the back key, and taps that come too fast.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio/facade/audio_controller_base.h"
#include "engine/testing/world.h"
#include "foundation/shared/ads_interop.h"
#include "game/menu/c_lang.h"
#include "game/menu/c_main_menu.h"
#include "game/menu/house_banner.h"
#include "game/model/c_audio.h"
#include "game/model/c_data.h"
#include "game/model/c_start.h"
#include "game/vesk/ck_locale.h"
#include "localization/init_localization.h"
#include "localization/languages.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "scenes/loader/scene_loader_base.h"
#include "service_ui/panels/quit_menu.h"

namespace game {
namespace {

using engine::Vector3;

// Boots the whole game from InitScene in a simulated world, plays the house with taps and keys,
// and checks the camera, the active objects, the log, the sounds and the saved prefs. Tests first
// wait for startScreen_Menu with Settled; those about the night go on through ToNight, which taps
// Play and waits until C_MainMenu::m_isStart() is true. FinishRoom starts from that night view,
// takes one room to its end and waits for the house again. A room's result is checked in
// C_Data::md_ScenesEnd(), in the prefs and on its window.
engine::testing::WorldOptions GameWorld() {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  return options;
}

// Returns whether the scene became current and finished loading within `seconds`. The extra 0.6 s
// run even after a timeout, so a test that measures a delay has to count them in.
bool Settled(engine::testing::World& world, const char* scene, double seconds = 6.0) {
  const bool there = world.RunUntil(
      [&] {
        return Kedo::SceneLoaderBase::GetCurrentSceneName() == scene &&
               !Kedo::SceneLoaderBase::IsLoadingLevel();
      },
      seconds);
  world.RunFor(0.6);  // the reveal takes taps until it is gone
  return there;
}

// The title view is at y 12 and the night view at y 0, both at x 0 and z -10, so the height tells
// them apart.
Vector3 CameraPosition() { return engine::Camera::main()->transform()->position(); }

// False for an object that is not found as well as for one switched off, itself or through a
// parent; a false result alone does not prove that the path exists.
bool Active(const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  return go && go->activeInHierarchy();
}

// From the start of the game to the night view of the house.
void ToNight(engine::testing::World& world) {
  // A failed ASSERT leaves only this helper, and the calling test goes on with its next line. When
  // several checks fail, the first one is the one to look at.
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 8.0));
  ASSERT_TRUE(world.TapObject("PlayButton"));
  // The flag turns true at the end of the glide, not at the tap on Play, so a window tapped after
  // this wait is no longer covered by the blocker.
  ASSERT_TRUE(world.RunUntil([] { return C_MainMenu::m_isStart(); }, 6.0));
}

// Enters room `key` through its window and finishes it with the completion step every room's
// lamp takes (the rooms' own play is their tests' business).
void FinishRoom(engine::testing::World& world, int key, const char* scene) {
  ASSERT_TRUE(world.TapObject("Window" + std::to_string(key)));
  ASSERT_TRUE(Settled(world, scene));
  C_Audio::PlayCompletePhrase();
  // After the phrase the game goes home by itself, without another tap; 15 s is only the upper
  // limit for the phrase and the scene change together.
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15.0));
}

TEST(HouseTest, TheTitleViewThenPlayGlidesDownToTheNightWithItsMusic) {
  engine::testing::World world(GameWorld());
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 8.0));
  EXPECT_EQ(CameraPosition(), Vector3(0, 12, -10));
  EXPECT_TRUE(Active("UI_canvas"));
  EXPECT_FALSE(Active("canvasDown"));
  EXPECT_TRUE(world.log.Contains("firstStart"));
  EXPECT_TRUE(Kedo::Audio::AudioControllerBase::IsSoundPlaying("00_MenuLoop"));

  ASSERT_TRUE(world.TapObject("PlayButton"));
  // Half a second in, the camera has to be somewhere between y 12 and y 0; the exact height is
  // left open so that the glide's curve may change.
  world.RunFor(0.5);
  EXPECT_FALSE(C_MainMenu::m_isStart()) << "still gliding";
  EXPECT_LT(CameraPosition().y, 12.0f);
  EXPECT_GT(CameraPosition().y, 0.0f);
  // TapObject returning true means that the tap was made at the object's place, not that the
  // object received it: here the blocker takes it and no room loads.
  ASSERT_TRUE(world.TapObject("Window1")) << "a tap during the glide";
  EXPECT_TRUE(world.log.Contains("blocker")) << "lands on the blocker";
  EXPECT_FALSE(Kedo::SceneLoaderBase::IsLoadingLevel());
  EXPECT_TRUE(Kedo::Audio::AudioControllerBase::IsSoundPlaying("00_Night_bg_Loop"));
  EXPECT_TRUE(Kedo::Audio::AudioControllerBase::IsSoundPlaying("start_0"));
  ASSERT_TRUE(world.RunUntil([] { return C_MainMenu::m_isStart(); }, 6.0));
  EXPECT_EQ(CameraPosition(), Vector3(0, 0, -10));
  EXPECT_TRUE(Active("canvasDown"));
  EXPECT_FALSE(Active("UI_canvas"));
  const auto& banner = HouseBanner::requests();
  // This has to be an ASSERT: size() is unsigned, so with fewer than two requests size() - 2 would
  // wrap around and index far outside the list.
  ASSERT_GE(banner.size(), 2u);
  EXPECT_EQ(banner[banner.size() - 2], "position 3");
  EXPECT_EQ(banner.back(), "show");
}

TEST(HouseTest, FinishedRoomsOneAndThreeShowDarkWindowsTheOthersStayLit) {
  engine::testing::World world(GameWorld());
  ToNight(world);
  FinishRoom(world, 1, "badRoom");
  EXPECT_TRUE(world.log.Contains("houseofrisingsun"));
  EXPECT_TRUE(C_Data::md_ScenesEnd()[1]);
  FinishRoom(world, 3, "aquarium");
  EXPECT_EQ(C_Start::countMiniGame(), 2);
  // Keys count from 1, as the window names do. All the windows are checked, so that a room
  // finished under the wrong key shows up as well.
  for (int key = 1; key <= kRoomCount; ++key) {
    const bool dark = key == 1 || key == 3;
    const std::string window = "Window" + std::to_string(key);
    EXPECT_EQ(Active((window + "/Dark").c_str()), dark) << window;
    EXPECT_EQ(Active((window + "/Sleep").c_str()), dark) << window;
  }
  EXPECT_EQ(CameraPosition(), Vector3(0, 0, -10));
  EXPECT_EQ(HouseBanner::requests().back(), "show") << "0.5 s after the return";
  // A finished window still opens its room.
  ASSERT_TRUE(world.TapObject("Window3"));
  // The target scene is known as soon as the change is asked for, so there is no need to wait
  // until the aquarium has loaded.
  EXPECT_EQ(Kedo::SceneLoaderBase::GetTargetSceneName(), "aquarium");
}

TEST(HouseTest, TheLastRoomClosesTheEveningAndGlidesUpWithAllWindowsLit) {
  engine::testing::World world(GameWorld());
  ToNight(world);
  // Marks the rooms before the last one as finished without playing them. Only the last key stays
  // open, and the test then taps Window10, so the two fit together only while kRoomCount is 10.
  for (int key = 1; key <= kRoomCount - 1; ++key) C_MainMenu::f_SetDictType(key, true);
  ASSERT_TRUE(world.TapObject("Window10"));
  ASSERT_TRUE(Settled(world, "GiraffParentsRoom"));
  C_Audio::PlayCompletePhrase();
  ASSERT_TRUE(world.RunUntil([&] { return world.log.Contains("MoveUp"); }, 15.0));
  world.RunFrames(1);
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15.0));
  EXPECT_TRUE(world.log.Contains("MoveUp"));
  EXPECT_TRUE(Kedo::Audio::AudioControllerBase::IsSoundPlaying("end_1")) << world.log.Dump();
  // Passes if the tap finds no window and also if it lands but starts no scene change. Only a tap
  // that loads a room fails.
  EXPECT_FALSE(world.TapObject("Window2") && Kedo::SceneLoaderBase::IsLoadingLevel())
      << "the windows stop reacting";
  world.RunFor(1.0);
  // Settled has already used 0.6 s, so this looks about 1.6 s after the house appeared, still
  // within the two seconds.
  EXPECT_EQ(CameraPosition(), Vector3(0, 0, -10)) << "the glide waits two seconds";
  ASSERT_TRUE(world.RunUntil([] { return !C_MainMenu::m_isStart(); }, 8.0));
  world.RunFrames(2);
  EXPECT_EQ(CameraPosition(), Vector3(0, 12, -10));
  EXPECT_TRUE(Active("UI_canvas"));
  for (int key = 1; key <= kRoomCount; ++key) {
    EXPECT_FALSE(C_Data::md_ScenesEnd()[key]) << key;
    EXPECT_FALSE(Active(("Window" + std::to_string(key) + "/Dark").c_str())) << key;
    // room_keys counts from 0 while the room keys count from 1, hence key - 1: room 1 is at index
    // 0. The default of -1 tells a missing entry from a stored 0, so the reset has to write the
    // zeros.
    EXPECT_EQ(engine::Prefs::GetInt(C_Data::room_keys[static_cast<size_t>(key - 1)], -1), 0);
  }
}

TEST(HouseTest, TheBackKeyInTheNightClearsEverythingAtOnce) {
  engine::testing::World world(GameWorld());
  ToNight(world);
  FinishRoom(world, 1, "badRoom");
  world.PressKey(engine::KeyCode::Escape);
  EXPECT_TRUE(world.log.Contains("up"));
  // Flag, pref and window are checked before the wait for the glide, because the key has to clear
  // them at once and not when the camera arrives at the top.
  EXPECT_FALSE(C_Data::md_ScenesEnd()[1]);
  EXPECT_EQ(engine::Prefs::GetInt("BadRoom", -1), 0);
  EXPECT_FALSE(Active("Window1/Dark"));
  EXPECT_FALSE(world.log.Contains("MoveUp")) << "no closing voice";
  ASSERT_TRUE(world.RunUntil([] { return !C_MainMenu::m_isStart(); }, 8.0));
  world.RunFrames(2);
  EXPECT_TRUE(Active("UI_canvas"));
}

TEST(HouseTest, TwoWindowsTappedQuicklyEnterTheFirstRoomOnly) {
  engine::testing::World world(GameWorld());
  ToNight(world);
  ASSERT_TRUE(world.TapObject("Window1"));
  // Long enough for the first tap to be handled, short enough for the house still to be there when
  // the second one comes.
  world.RunFor(0.2);
  ASSERT_TRUE(world.TapObject("Window2"));
  EXPECT_EQ(C_MainMenu::m_CurentKeyScene(), 1);
  ASSERT_TRUE(Settled(world, "badRoom"));
}

TEST(HouseTest, ASecondFingerWhileOneHoldsAWindowGivesOneActionAndNoShrunkWindow) {
  engine::testing::World world(GameWorld());
  ToNight(world);
  // Turns a window's world position into the screen pixel that a finger would touch, since
  // PressScreen and ReleaseScreen work with pixels and a finger number.
  auto screen = [](const char* path) {
    const Vector3 p = engine::GameObject::Find(path)->transform()->position();
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(p);
    return engine::Vector2(s.x, s.y);
  };
  world.PressScreen(screen("Window7"), 0);
  world.PressScreen(screen("Window8"), 1);
  world.ReleaseScreen(screen("Window8"), 1);
  // The first finger is lifted last, yet its window has to win: the key must be 7 although Window8
  // was released earlier. Both windows must end at 0.9, their size at rest.
  world.ReleaseScreen(screen("Window7"), 0);
  EXPECT_EQ(C_MainMenu::m_CurentKeyScene(), 7);
  EXPECT_EQ(engine::GameObject::Find("Window8")->transform()->localScale(), Vector3(0.9f, 0.9f, 1));
  EXPECT_EQ(engine::GameObject::Find("Window7")->transform()->localScale(), Vector3(0.9f, 0.9f, 1));
}

TEST(HouseTest, ARestartStartsInTheTitleViewWithNoRoomFinished) {
  engine::testing::WorldOptions options = GameWorld();
  // Both worlds use the same directory, so the second one finds the prefs that the first one
  // saved.
  options.dataDir = testing::TempDir() + "house_restart";
  std::filesystem::create_directories(options.dataDir);
  {
    // The inner block ends the first world before the second is built, as a real restart would.
    // The prefs are saved by hand just before that.
    engine::testing::World world(options);
    ToNight(world);
    FinishRoom(world, 1, "badRoom");
    engine::Prefs::Save();
  }
  engine::testing::World world(options);
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 8.0));
  EXPECT_EQ(CameraPosition(), Vector3(0, 12, -10));
  EXPECT_FALSE(Active("Window1/Dark"));
  // The first run finished this room, so a 0 here shows that the new start wrote over the saved
  // result; -1 would mean that the entry was gone.
  EXPECT_EQ(engine::Prefs::GetInt("BadRoom", -1), 0);
  EXPECT_EQ(C_Start::countMiniGame(), 0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(LangStripTest, SixDownArrowsFromEnglishEndOnFrenchAndASeventhIsIgnored) {
  engine::testing::World world(GameWorld());
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 8.0));
  C_Lang* strip = C_Lang::instance();
  ASSERT_NE(strip, nullptr);
  ASSERT_EQ(C_Lang::curentLangCount(), 0);
  // The strip's place is kept before the first press, so the end is checked as a distance and not
  // as a fixed position.
  const engine::Vector2 start = strip->panel->anchoredPosition();
  for (int press = 1; press <= 7; ++press) {
    world.TapScreen({150, 130});  // the down arrow, bottom left
    if (press == 1) {
      EXPECT_EQ(Kedo::Languages::GetLanguage(), Kedo::Language::English)
          << "the language changes when the slide ends";
    }
    // Each slide must end before the next press, so that seven presses are really seven requests.
    // After the seventh nothing moves, and the wait is over at once.
    ASSERT_TRUE(world.RunUntil([&] { return !strip->ismove; }, 2.0));
  }
  EXPECT_EQ(C_Lang::curentLangCount(), 6);
  EXPECT_EQ(Kedo::Languages::GetLanguage(), Kedo::Language::French);
  // Six steps of 130 make 780 down; a seventh step would give 910.
  EXPECT_EQ(strip->panel->anchoredPosition(), start - engine::Vector2(0, 6 * 130));
  EXPECT_TRUE(world.log.Contains("+++++++++++++++++++++++FRA"));
  EXPECT_TRUE(world.log.Contains("____________French"));
}

TEST(LangStripTest, AFirstStartWithRussianSavedOpensTheStripOnRussian) {
  Kedo::InitLocalization::SetStartLanguage(Kedo::Language::Russian);
  engine::testing::World world(GameWorld());
  // Set back before the game runs on, so Russian is not left behind for later tests. The checks
  // below thus need the language to be taken over while the world is built.
  Kedo::InitLocalization::SetStartLanguage(Kedo::Language::None);
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 8.0));
  EXPECT_EQ(C_Start::me_Locale(), VeskLibrary::CK_Locale::me_Local::RUS);
  EXPECT_EQ(C_Lang::curentLangCount(), 5);
  // The Russian label is in the window: the strip moved down five steps.
  const engine::Vector2 shown = C_Lang::instance()->panel->anchoredPosition();
  // Five steps of 130 down from y 0 give -650, in line with the count of 5 above.
  EXPECT_FLOAT_EQ(shown.y, -650.0f);
}

TEST(HouseTest, TheBackKeyInTheTitleViewAsksTheQuitQuestion) {
  engine::testing::World world(GameWorld());
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 8.0));
  world.PressKey(engine::KeyCode::Escape);
  world.RunFrames(2);
  auto* quit = engine::GameObject::Find("UI_canvas")->GetComponent<Kedo::QuitMenu>();
  ASSERT_NE(quit, nullptr);
  EXPECT_TRUE(quit->panel) << "the back key asks the quit question";
  // Unlike in the night view, the key starts no glide here and leaves no scene; only the question
  // appears.
  EXPECT_EQ(CameraPosition(), Vector3(0, 12, -10));
  EXPECT_FALSE(Kedo::SceneLoaderBase::IsLoadingLevel());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(HouseTest, TheSettingsButtonOpensThePanelAndATapAnywhereClosesIt) {
  engine::testing::World world(GameWorld());
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 8.0));
  EXPECT_FALSE(Active("SettingsPanel"));
  ASSERT_TRUE(world.TapObject("SettingsButton"));
  EXPECT_TRUE(Active("SettingsPanel"));
  // Play is hidden while the panel is open and comes back when it closes. The closing tap must not
  // reach it as well, which the last check makes sure of.
  EXPECT_FALSE(Active("PlayButton"));
  world.TapScreen({300, 100});  // far from the button: the open panel's collider takes it
  EXPECT_FALSE(Active("SettingsPanel"));
  EXPECT_TRUE(Active("PlayButton"));
  EXPECT_FALSE(C_MainMenu::m_isStart()) << "the tap did not start the night";
}

// The panel's sound toggle silences everything and tells the ads manager; the panel stays open.
TEST(HouseTest, TheSoundToggleOnThePanelSwitchesAllSoundOffAndOn) {
  engine::testing::World world(GameWorld());
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 8.0));
  ASSERT_TRUE(world.TapObject("SettingsButton"));
  ASSERT_TRUE(world.TapObject("SettingsPanel/SoundToggle"));
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  EXPECT_TRUE(Active("SettingsPanel")) << "the toggle's tap is not a tap anywhere";
  auto* toggle = engine::GameObject::Find("SettingsPanel/SoundToggle");
  EXPECT_EQ(toggle->GetComponent<engine::SpriteRenderer>()->sprite()->name(), "sound_off");
  EXPECT_TRUE(Kedo::Ads::AdsInterop::muteSounds());
  // The second tap works only because the panel stayed open after the first; it must bring back
  // both the volume and the ads flag.
  ASSERT_TRUE(world.TapObject("SettingsPanel/SoundToggle"));
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_FALSE(Kedo::Ads::AdsInterop::muteSounds());
}

}  // namespace
}  // namespace game
