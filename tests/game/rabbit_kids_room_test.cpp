// The rabbit kids' bedroom as a child plays it, entered through the house: the toys at the first
// tap, the brother's bed alone then the girl's bed, the room sending both by itself, the lamp
// once both lie in bed, and the sleeping room on re-entry.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/world.h"
#include "game/characters/c_char_g4_rebeka.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_data.h"
#include "game/model/c_start.h"
#include "game/rooms/c_game_rebeka_bad_room.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/selectable.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

using engine::Vector3;

// C_MainMenu::m_CurentKeyScene() holds this value once Window7 has opened the room, and
// C_Data::md_ScenesEnd() is indexed with it, so it has to change together with the window name in
// EnterRoom.
constexpr int kRoomKey = 7;

engine::testing::WorldOptions GameWorld() {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  return options;
}

// Waits for the name and for the end of loading, because the name alone may match while a load
// still runs. The result is taken before the extra 0.6 s, which runs after a timeout too.
bool Settled(engine::testing::World& world, const char* scene, double seconds = 8.0) {
  const bool there = world.RunUntil(
      [&] {
        return Kedo::SceneLoaderBase::GetCurrentSceneName() == scene &&
               !Kedo::SceneLoaderBase::IsLoadingLevel();
      },
      seconds);
  world.RunFor(0.6);  // the reveal takes taps until it is gone
  return there;
}

// A path that finds nothing counts as inactive, so a misspelt name would satisfy an EXPECT_FALSE.
// Keep an EXPECT_TRUE for the same path somewhere, as BedUpGlow has at 15.05 s.
bool Active(const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  return go && go->activeInHierarchy();
}

// Looked up on every call instead of being kept: the last test enters the room twice, and a
// reference held across the scene change would belong to the first visit. EnterRoom checks that
// the instance exists.
C_GameRebeka_BadRoom& Room() { return *C_GameRebeka_BadRoom::instance(); }
C_CharG4Rebeka& Girl() { return *Room().mc_Peppa; }
C_CharG4Rebeka& Brother() { return *Room().mc_George; }

std::string_view State(C_CharG4Rebeka& kid) {
  return kid.GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name;
}

// Taps a control of the room's canvas where it shows on the screen.
bool TapUi(engine::testing::World& world, const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  if (!go || !go->activeInHierarchy()) return false;
  // The control's position serves directly as screen coordinates, with no conversion through the
  // camera.
  const Vector3 p = go->transform()->position();
  world.TapScreen({p.x, p.y});
  return true;
}

// The room's clock: seconds since it started.
double RoomTime() { return engine::Time::time() - Room().m_Time; }

// The house, its night view, then window 7; the room has just been revealed.
class RabbitKidsRoomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Settled(world, "startScreen_Menu"));
    ASSERT_TRUE(world.TapObject("PlayButton"));
    ASSERT_TRUE(world.RunUntil([] { return C_MainMenu::m_isStart(); }, 6.0));
    EnterRoom();
  }

  // A failed ASSERT here returns from this helper alone. Called from SetUp it also keeps the test
  // body from running, but a test that calls it directly carries on.
  void EnterRoom() {
    ASSERT_TRUE(world.TapObject("Window7"));
    ASSERT_TRUE(Settled(world, "badRoomRebbeca"));
    ASSERT_NE(C_GameRebeka_BadRoom::instance(), nullptr);
    hintTaps = 0;
    C_GameRebeka_BadRoom::OnClickRebeca() += [this] { ++hintTaps; };
  }

  void Tap(const char* path) { ASSERT_TRUE(world.TapObject(path)) << path; }
  // The target is a point on the room's clock, not a duration. The result of the wait is dropped,
  // so a limit that runs out shows up only in the checks that follow.
  void RunUntilRoomTime(double seconds) {
    world.RunUntil([&] { return RoomTime() >= seconds; }, seconds + 1);
  }
  // Two flags differ only in case: m_inBed is set as soon as a kid is sent to bed, m_inbed once
  // the kid has arrived. This waits for arrival.
  bool BothInBed(double seconds = 10.0) {
    return world.RunUntil([] { return Girl().m_inbed && Brother().m_inbed; }, seconds);
  }

  engine::testing::World world{GameWorld()};
  // Counts how often OnClickRebeca is raised, which stands for activity the hints take note of.
  // EnterRoom sets it back to 0.
  int hintTaps = 0;
};

TEST_F(RabbitKidsRoomTest, TheFirstKidTapBringsOutTheToysAndEachToyMakesItsOwnerPlay) {
  EXPECT_EQ(C_MainMenu::m_CurentKeyScene(), kRoomKey);
  EXPECT_FALSE(Active("Dino"));
  EXPECT_FALSE(Active("Carrot"));
  EXPECT_FALSE(Active("BedUpGlow"));
  EXPECT_FALSE(Active("BedDownGlow"));

  Tap("Girl");
  EXPECT_TRUE(Active("Dino"));
  EXPECT_TRUE(Active("Carrot"));
  EXPECT_EQ(hintTaps, 1);
  // State reads the animator, which takes up the new state only when frames run, so a check
  // straight after the tap would still see the old one.
  world.RunFrames(2);
  // Either animation passes, so the test does not depend on which of the two the tap picks.
  EXPECT_TRUE(State(Girl()) == "Hop" || State(Girl()) == "Twirl") << State(Girl());
  world.RunFor(1.5);
  Tap("Girl");
  EXPECT_EQ(hintTaps, 1) << "later taps on the girl are no activity for the hints";
  world.RunFor(1.5);

  Tap("Brother");
  EXPECT_EQ(hintTaps, 2) << "every tap on the brother is";
  world.RunFrames(2);
  EXPECT_TRUE(State(Brother()) == "Hop" || State(Brother()) == "Twirl") << State(Brother());
  world.RunFor(1.5);

  Tap("Dino");
  EXPECT_FALSE(Active("Dino"));
  world.RunFrames(1);
  EXPECT_EQ(State(Brother()), "PlayDino");
  Tap("Carrot");
  EXPECT_FALSE(Active("Carrot"));
  world.RunFrames(1);
  EXPECT_EQ(State(Girl()), "PlayCarrot");
  // The girl's first tap, the brother's tap and one for each toy: 1 + 1 + 2.
  EXPECT_EQ(hintTaps, 4);
}

TEST_F(RabbitKidsRoomTest, TheBrothersBedSendsHimAloneAndTheGirlsBedSendsBothAgain) {
  // Without this tap the toys would be hidden anyway, and the checks below could not show that the
  // bed puts them away.
  Tap("Girl");  // the toys are out
  world.RunFor(1.5);
  Tap("BedDown");
  EXPECT_TRUE(Brother().m_inBed);
  EXPECT_FALSE(Girl().m_inBed);
  EXPECT_FALSE(Active("Dino"));
  EXPECT_FALSE(Active("Carrot"));
  engine::Camera* camera = engine::Camera::main();
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 6.64f) << "the whole room";
  EXPECT_EQ(camera->transform()->position(), Vector3(1.81f, -0.34f, -10));
  ASSERT_TRUE(world.RunUntil([] { return Brother().m_inbed; }, 5.0));
  EXPECT_EQ(Brother().transform()->position(), Room().m_GoergeGoBad);
  EXPECT_GT(Brother().transform()->localScale().x, 0) << "not mirrored on his own";

  // The room's routine is stopped: no highlights at 15 s, nobody sent at 20 s.
  RunUntilRoomTime(21);
  EXPECT_FALSE(Active("BedUpGlow"));
  EXPECT_FALSE(Active("BedDownGlow"));
  EXPECT_FALSE(Girl().m_inBed) << "the girl stays up until her own bed is tapped";
  Tap("Lamp");
  EXPECT_EQ(engine::Prefs::GetInt("Rebeka_BadRoom", 0), 0) << "only one kid lies in bed";

  Tap("BedUp");
  EXPECT_TRUE(Girl().m_inBed);
  EXPECT_TRUE(Room().ma_AnimatorCam->GetBool("move"));
  EXPECT_FALSE(Room().bedBoxCol->enabled());
  EXPECT_TRUE(Active("SwitchHighlight"));
  world.RunFrames(2);
  EXPECT_EQ(State(Girl()), "Walk");
  // The two frames above and this second together land just past the one-second delay of the
  // brother's start.
  world.RunFor(1.0);
  EXPECT_LT(Brother().transform()->localScale().x, 0)
      << "a second later he is turned and sent again";
  ASSERT_TRUE(BothInBed());
  EXPECT_EQ(Girl().transform()->position(), Room().m_PeppaGoBad) << "up the ladder";
  EXPECT_FALSE(Girl().m_goStairs);

  Tap("Lamp");
  EXPECT_EQ(engine::Prefs::GetInt("Rebeka_BadRoom", 0), 1);
  EXPECT_TRUE(world.log.Contains("lamp"));
  EXPECT_TRUE(Active("Main Camera/Dark"));
  world.RunFrames(1);
  EXPECT_EQ(State(Girl()), "Asleep");
  EXPECT_EQ(State(Brother()), "Asleep");
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15.0));
  EXPECT_TRUE(C_Data::md_ScenesEnd()[kRoomKey]);
  EXPECT_TRUE(Active("Window7/Dark"));
}

TEST_F(RabbitKidsRoomTest, LeftAloneItLightsBothBedsAt15AndSendsBothAt20AndTheLampEndsItOnce) {
  // The times 14.9 and 15.05 enclose the 15 s mark closely, so a highlight that comes early or
  // late fails the test.
  RunUntilRoomTime(14.9);
  EXPECT_FALSE(Active("BedUpGlow"));
  RunUntilRoomTime(15.05);
  EXPECT_TRUE(Active("BedUpGlow"));
  EXPECT_TRUE(Active("BedDownGlow"));
  EXPECT_FALSE(Girl().m_inBed);
  Tap("Lamp");  // nobody in bed yet: nothing happens
  EXPECT_TRUE(Room().isLampOn);

  RunUntilRoomTime(20.05);
  EXPECT_FALSE(Active("BedUpGlow"));
  EXPECT_FALSE(Active("BedDownGlow"));
  EXPECT_TRUE(Active("SwitchHighlight"));
  EXPECT_TRUE(Girl().m_inBed);
  EXPECT_TRUE(Brother().m_inBed) << "both are sent at once";
  const Vector3 brotherAt = Brother().transform()->position();
  // Counted from about 20.05 s, this reaches 20.95, still inside the brother's one-second wait;
  // the 0.2 s below reaches 21.15, just beyond it.
  world.RunFor(0.9);
  EXPECT_EQ(Brother().transform()->position(), brotherAt) << "he sets off a second after her";
  world.RunFor(0.2);
  EXPECT_LT(Brother().transform()->localScale().x, 0);
  EXPECT_NE(Brother().transform()->position(), brotherAt);
  Tap("Lamp");
  EXPECT_TRUE(Room().isLampOn) << "the lamp waits until both lie in bed";
  EXPECT_EQ(hintTaps, 0) << "and a lamp that does nothing is no activity";

  ASSERT_TRUE(BothInBed());
  // The count is compared with its value before the taps, so the second tap must add nothing: the
  // lamp is already off by then.
  const int finishedBefore = C_Start::countMiniGame();
  Tap("Lamp");
  Tap("Lamp");
  EXPECT_EQ(C_Start::countMiniGame(), finishedBefore + 1) << "one completion";
  EXPECT_FALSE(Room().isLampOn);
}

TEST_F(RabbitKidsRoomTest, TheBackKeyOnTheWayToBedLeavesTheRoomUnfinished) {
  Tap("BedUp");
  // Long enough for the kids to be on their way, too short for the lamp to have been used.
  world.RunFor(0.5);
  world.PressKey(engine::KeyCode::Escape);
  ASSERT_TRUE(Settled(world, "startScreen_Menu"));
  // The default of -1 tells a stored 0 from a missing key: the room has written its unfinished
  // state.
  EXPECT_EQ(engine::Prefs::GetInt("Rebeka_BadRoom", -1), 0);
  EXPECT_FALSE(C_Data::md_ScenesEnd()[kRoomKey]);
}

TEST_F(RabbitKidsRoomTest, BehindThePausePanelTheRoomWaitsAndTakesNoTaps) {
  ASSERT_TRUE(TapUi(world, "RoomCanvas/SettingsButton"));
  world.RunFor(0.5);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  // Thirty seconds of frames would pass both the 15 s and the 20 s mark if the room did not wait
  // on the stopped game time.
  world.RunFor(30.0);
  EXPECT_FALSE(Girl().m_inBed) << "the routine waits on game time";
  Tap("Girl");
  EXPECT_EQ(hintTaps, 0);
  EXPECT_FALSE(Active("Carrot")) << "no toys: the tap was not for the room";
  ASSERT_TRUE(TapUi(world, "RoomCanvas/PausePanel/Pannel/Resume"));
  world.RunFor(0.5);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The toys come out at the first tap that counts, so their appearance now also shows that the
  // tap behind the panel was not taken as the first.
  Tap("Girl");
  EXPECT_TRUE(Active("Carrot"));
}

TEST_F(RabbitKidsRoomTest, AFinishedRoomShowsBothAsleepInTheDarkWithABackButton) {
  Tap("BedUp");
  ASSERT_TRUE(BothInBed());
  Tap("Lamp");
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15.0));
  // The second visit finds the room finished, and hintTaps starts again from 0.
  EnterRoom();

  EXPECT_TRUE(Active("Main Camera/Dark"));
  EXPECT_FALSE(Room().isLampOn);
  EXPECT_TRUE(Room().btnBack->gameObject()->activeSelf());
  EXPECT_FALSE(Room().btnSettings->activeSelf());
  EXPECT_FALSE(Room().bedBoxCol->enabled());
  EXPECT_EQ(Brother().transform()->position(), Vector3(-5.137f, -5.52f, 0));
  EXPECT_EQ(Girl().transform()->position(), Vector3(-2.55f, 1.02f, 0));
  EXPECT_LT(Brother().transform()->localScale().x, 0);
  EXPECT_EQ(State(Girl()), "Asleep");
  EXPECT_EQ(State(Brother()), "Asleep");

  RunUntilRoomTime(21);
  // The girl is shown asleep, yet this flag stays false, because it records being sent to bed
  // during this visit.
  EXPECT_FALSE(Girl().m_inBed) << "no routine in the finished room";
  Tap("Girl");
  EXPECT_FALSE(Active("Carrot")) << "the light is out: no toys";
  EXPECT_EQ(hintTaps, 0);

  const int finishedBefore = C_Start::countMiniGame();
  ASSERT_TRUE(TapUi(world, "RoomCanvas/BackButton"));
  // Leaving a finished room by its button counts as one more completion.
  EXPECT_EQ(C_Start::countMiniGame(), finishedBefore + 1) << "the phrase again";
  EXPECT_FALSE(Room().btnBack->gameObject()->activeSelf());
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15.0));
}

}  // namespace
}  // namespace game
