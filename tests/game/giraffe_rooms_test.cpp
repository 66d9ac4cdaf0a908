// The giraffe rooms as a child plays them, entered through the house: the boy's and the girl's
// rooms (their taps, the sleepy refusal, the bed tapped early and the routine's second run, the
// lamp, the finished room entered again) and the parents' attic (dad before and after the bed,
// the sleepy signal, both in bed before the lamp, the finished attic).
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/world.h"
#include "game/characters/c_giraf.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_data.h"
#include "game/model/c_start.h"
#include "game/rooms/c_giraf_main.h"
#include "game/rooms/c_giraf_parents.h"
#include "platform/animation.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

using Kedo::SceneLoaderBase;

bool Settled(engine::testing::World& world, const char* scene, double seconds = 8.0) {
  const bool there = world.RunUntil(
      [&] {
        return SceneLoaderBase::GetCurrentSceneName() == scene &&
               !SceneLoaderBase::IsLoadingLevel();
      },
      seconds);
  world.RunFor(0.6);  // the reveal takes taps until it is gone
  return there;
}

bool Active(const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  return go && go->activeInHierarchy();
}

// Taps a button of the room's overlay canvas (whose objects sit at their screen pixels).
bool TapUi(engine::testing::World& world, const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  if (!go || !go->activeInHierarchy()) return false;
  const engine::Vector3 p = go->transform()->position();
  world.TapScreen({p.x, p.y});
  return true;
}

bool InState(const C_Giraf* giraffe, const char* state) {
  return giraffe->ma_Animator->GetCurrentAnimatorStateInfo().IsName(state);
}

float MirrorOf(const C_Giraf* giraffe) { return giraffe->transform()->localScale().x; }

// From the start of the game to the night view of the house; then rooms through their windows.
class GiraffeRoomsTest : public ::testing::Test {
 protected:
  GiraffeRoomsTest() : world_(Options()) {}
  ~GiraffeRoomsTest() override {
    C_GirafMain::OnClickBoy() -= count_hint_;
    C_GirafPArents::OnClickDad() -= count_hint_;
  }
  static engine::testing::WorldOptions Options() {
    engine::testing::WorldOptions options;
    options.sceneName = "InitScene";
    return options;
  }
  void SetUp() override {
    ASSERT_TRUE(Settled(world_, "startScreen_Menu"));
    ASSERT_TRUE(world_.TapObject("PlayButton"));
    ASSERT_TRUE(world_.RunUntil([] { return C_MainMenu::m_isStart(); }, 6.0));
    C_GirafMain::OnClickBoy() += count_hint_;
    C_GirafPArents::OnClickDad() += count_hint_;
  }
  // A giraffe kid's room: 8 the boy's, 9 the girl's.
  void EnterKidRoom(int key) {
    const char* scene = key == 8 ? "GiraffBoyRoom" : "GiraffGirlRoom";
    ASSERT_TRUE(world_.TapObject("Window" + std::to_string(key)));
    ASSERT_TRUE(Settled(world_, scene));
    room_ = C_GirafMain::instance();
    ASSERT_NE(room_, nullptr);
    giraffe_ = room_->mc_Giraf.get();
    ASSERT_NE(giraffe_, nullptr);
    giraffe_name_ = key == 8 ? "GiraffeBoy" : "GiraffeGirl";
    started_ = room_->m_Time;
  }
  void EnterAttic() {
    ASSERT_TRUE(world_.TapObject("Window10"));
    ASSERT_TRUE(Settled(world_, "GiraffParentsRoom"));
    attic_ = engine::GameObject::Find("Room")->GetComponent<C_GirafPArents>();
    ASSERT_NE(attic_, nullptr);
    papa_ = attic_->mc_Papa.get();
    mama_ = attic_->mc_Mama.get();
    ASSERT_TRUE(papa_ && mama_);
    started_ = attic_->m_Time;
  }
  // Runs until `seconds` after the room started.
  void RunUntilRoomTime(float seconds) {
    ASSERT_TRUE(
        world_.RunUntil([&] { return engine::Time::time() >= started_ + seconds; }, seconds + 1));
  }
  void TapGiraffe() { ASSERT_TRUE(world_.TapObject(giraffe_name_)); }
  void ExpectBackInTheHouseWith(int key) {
    ASSERT_TRUE(Settled(world_, "startScreen_Menu", 15.0));
    EXPECT_TRUE(C_Data::md_ScenesEnd()[key]);
    EXPECT_TRUE(Active(("Window" + std::to_string(key) + "/Dark").c_str()));
  }
  // No errors, and no warnings but the desktop's "no ads here": a missing animator parameter,
  // clip path, sound or clip-event receiver would show as one.
  void ExpectNoErrorLines() const {
    for (const auto& m : world_.log.messages()) {
      EXPECT_NE(m.type, engine::LogType::Error) << m.message;
      if (m.message.find("ADS") == std::string::npos) {
        EXPECT_NE(m.type, engine::LogType::Warning) << m.message;
      }
    }
  }

  engine::testing::World world_;
  C_GirafMain* room_ = nullptr;
  C_Giraf* giraffe_ = nullptr;
  std::string giraffe_name_;
  C_GirafPArents* attic_ = nullptr;
  C_Giraf* papa_ = nullptr;
  C_Giraf* mama_ = nullptr;
  float started_ = 0;
  int hints_ = 0;
  engine::Delegate<void()> count_hint_ = [this] { ++hints_; };
};

// Before 15 s the giraffe plays: the first tap brings its toys out (and counts once more for
// the hints); a toy tapped leaves the floor for the giraffe's hands and is played with.
TEST_F(GiraffeRoomsTest, TheBoyPlaysWithHisPlaneAndHorseUntilHeGrowsSleepy) {
  EnterKidRoom(8);
  EXPECT_EQ(C_MainMenu::m_CurentKeyScene(), 8);
  EXPECT_TRUE(Active("RoomCanvas/SettingsButton"));
  EXPECT_FALSE(Active("RoomCanvas/BackButton"));
  EXPECT_FALSE(Active("Main Camera/Dark"));
  EXPECT_FALSE(Active("Plane") || Active("Horse"));
  EXPECT_FALSE(room_->ms_Lamp->enabled());

  TapGiraffe();
  EXPECT_TRUE(Active("Plane") && Active("Horse"));
  EXPECT_TRUE(InState(giraffe_, room_->randomAnim == 1 ? "Joy" : "Joy2"));
  EXPECT_EQ(hints_, 1) << "the first tap raises the hint event once, before the joy";
  world_.RunFor(1.5);

  ASSERT_TRUE(world_.TapObject("Plane"));
  EXPECT_FALSE(Active("Plane"));
  EXPECT_TRUE(InState(giraffe_, "Plane"));
  world_.RunFor(0.5);
  EXPECT_TRUE(giraffe_->sprenPlane->enabled()) << "the plane is in his hands";
  world_.RunFor(2.0);
  ASSERT_TRUE(world_.TapObject("Horse"));
  EXPECT_TRUE(InState(giraffe_, "Horse"));
  EXPECT_EQ(hints_, 3);

  // At 15 s the toys go, the bed glows and a tap on him answers "no".
  RunUntilRoomTime(15.1f);
  EXPECT_TRUE(room_->sleep);
  EXPECT_TRUE(Active("BedHighlight"));
  EXPECT_FALSE(Active("Plane") || Active("Horse"));
  world_.RunFor(1.0);
  TapGiraffe();
  EXPECT_TRUE(InState(giraffe_, "No"));
  ExpectNoErrorLines();
}

// Nobody taps: at 20 s the boy goes to bed by himself, keeps his side, hops in and lies there;
// the lamp does nothing before that and ends the room once; entered again, he sleeps there.
TEST_F(GiraffeRoomsTest, TheBoyGoesToBedByHimselfAndTheLampEndsTheRoomOnce) {
  EnterKidRoom(8);
  RunUntilRoomTime(20.1f);
  EXPECT_TRUE(room_->inbed && giraffe_->inBed);
  EXPECT_FALSE(room_->ms_BoxBed->enabled());
  EXPECT_TRUE(room_->ms_Lamp->enabled());
  EXPECT_TRUE(Active("SwitchHighlight"));
  EXPECT_FALSE(Active("BedHighlight"));
  EXPECT_EQ(MirrorOf(giraffe_), 1.0f);
  EXPECT_TRUE(InState(giraffe_, "Walk"));

  ASSERT_TRUE(world_.TapObject("Lamp"));
  EXPECT_TRUE(room_->isLampOn) << "he is not in bed yet";
  ASSERT_TRUE(world_.RunUntil([&] { return giraffe_->m_inbed; }, 6.0));
  EXPECT_EQ(giraffe_->transform()->position(), room_->ms_Dest) << "the walk lands on its point";
  world_.RunFor(0.2);
  TapGiraffe();
  EXPECT_TRUE(InState(giraffe_, "Yawn")) << "in bed a tap wakes a yawn";

  const int hints = hints_;
  ASSERT_TRUE(world_.TapObject("Lamp"));
  EXPECT_FALSE(room_->isLampOn);
  EXPECT_EQ(hints_, hints + 1);
  EXPECT_EQ(engine::Prefs::GetInt("GiraffBoy_BadRoom"), 1);
  EXPECT_TRUE(room_->ma_Light->GetBool("light"));
  EXPECT_EQ(C_Start::countMiniGame(), 1);
  world_.RunFrames(2);
  EXPECT_TRUE(InState(giraffe_, "Sleep"));
  ASSERT_TRUE(world_.TapObject("Lamp"));
  EXPECT_EQ(C_Start::countMiniGame(), 1) << "the room completes once";
  ExpectBackInTheHouseWith(8);

  // Entered again: asleep in the dark where the walk had put him, on his own side.
  EnterKidRoom(8);
  world_.RunFor(0.1);
  EXPECT_TRUE(Active("Main Camera/Dark"));
  EXPECT_TRUE(Active("RoomCanvas/BackButton"));
  EXPECT_EQ(giraffe_->transform()->position(), room_->ms_Dest);
  EXPECT_EQ(MirrorOf(giraffe_), 1.0f);
  EXPECT_TRUE(InState(giraffe_, "Sleep"));
  ExpectNoErrorLines();
}

// The girl's bed tapped at 10 s sends her (turned towards her bed once); the routine still
// shows the bed highlight at 15 s and runs the sending steps again at 20 s without turning her
// back. Finished, the room shows her asleep when entered again, and its back button says good
// night once more.
TEST_F(GiraffeRoomsTest, TheGirlSentAtTenSecondsIsTurnedOnceAndHerFinishedRoomShowsHerAsleep) {
  EnterKidRoom(9);
  RunUntilRoomTime(10.0f);
  ASSERT_TRUE(world_.TapObject("Bed"));
  EXPECT_TRUE(room_->inbed);
  EXPECT_FALSE(room_->rotateLock);
  EXPECT_EQ(MirrorOf(giraffe_), -1.0f);
  EXPECT_TRUE(InState(giraffe_, "Walk"));
  EXPECT_TRUE(room_->ms_BoxBed->enabled()) << "only the routine switches the bed off";
  ASSERT_TRUE(world_.RunUntil([&] { return giraffe_->m_inbed; }, 5.0));
  EXPECT_FALSE(giraffe_->sprenOdejalo->enabled()) << "she has pulled the blanket over herself";

  RunUntilRoomTime(15.1f);
  EXPECT_TRUE(Active("BedHighlight"));
  RunUntilRoomTime(20.1f);
  EXPECT_FALSE(Active("BedHighlight"));
  EXPECT_FALSE(room_->ms_BoxBed->enabled());
  EXPECT_EQ(MirrorOf(giraffe_), -1.0f) << "mirrored only once";
  world_.RunFor(0.5);
  EXPECT_EQ(giraffe_->transform()->position(), room_->ms_Dest);
  EXPECT_TRUE(InState(giraffe_, "Lie"));
  TapGiraffe();  // mirrored, her collider lies over her bed on the left
  world_.RunFrames(1);
  EXPECT_TRUE(InState(giraffe_, "Yawn"));

  ASSERT_TRUE(world_.TapObject("Lamp"));
  EXPECT_EQ(engine::Prefs::GetInt("GiraffGirl_BadRoom"), 1);
  ExpectBackInTheHouseWith(9);

  EnterKidRoom(9);
  world_.RunFor(0.1);
  EXPECT_TRUE(Active("Main Camera/Dark"));
  EXPECT_TRUE(Active("RoomCanvas/BackButton"));
  EXPECT_FALSE(Active("RoomCanvas/SettingsButton"));
  EXPECT_FALSE(Active("Bed/Blanket"));
  EXPECT_FALSE(room_->isLampOn);
  EXPECT_EQ(giraffe_->transform()->position(), engine::Vector3(-0.47f, -3.96f, 0));
  EXPECT_EQ(MirrorOf(giraffe_), -1.0f);
  EXPECT_TRUE(InState(giraffe_, "Sleep"));
  const int completed = C_Start::countMiniGame();
  ASSERT_TRUE(TapUi(world_, "RoomCanvas/BackButton"));
  EXPECT_FALSE(Active("RoomCanvas/BackButton"));
  EXPECT_EQ(C_Start::countMiniGame(), completed + 1);
  ExpectBackInTheHouseWith(9);
  ExpectNoErrorLines();
}

// Dad tapped before bedtime points at the bed; after the bed tap they walk into bed by their
// animation, and dad tapped in bed hides the highlight and drums. The lamp waits for both.
TEST_F(GiraffeRoomsTest, DadBeforeAndAfterTheBedThenTheLampOnceBothLieInBed) {
  EnterAttic();
  EXPECT_FALSE(Active("Main Camera/Dark"));
  EXPECT_TRUE(Active("RoomCanvas/SettingsButton"));
  ASSERT_TRUE(world_.TapObject("GiraffeDad"));
  EXPECT_TRUE(Active("BedHighlight"));
  EXPECT_TRUE(InState(papa_, "Act"));
  EXPECT_EQ(hints_, 1);
  world_.RunFor(1.6);

  const engine::Vector3 papa_at = papa_->transform()->position();
  ASSERT_TRUE(world_.TapObject("Bed"));
  EXPECT_TRUE(attic_->inbed && papa_->inBed && mama_->inBed);
  EXPECT_FALSE(Active("BedHighlight"));
  EXPECT_TRUE(Active("SwitchHighlight"));
  EXPECT_TRUE(attic_->ms_lightSwitcher->enabled());
  EXPECT_TRUE(InState(papa_, "Walk") && InState(mama_, "Walk"));
  ASSERT_TRUE(world_.TapObject("Lamp"));
  EXPECT_TRUE(attic_->isLampOn) << "nobody lies in bed yet";

  ASSERT_TRUE(world_.RunUntil([&] { return papa_->m_inbed && mama_->m_inbed; }, 5.0));
  EXPECT_EQ(papa_->transform()->position(), papa_at) << "the walk is the animation's";
  world_.RunFor(0.2);
  ASSERT_TRUE(world_.TapObject("GiraffeDad"));
  EXPECT_FALSE(Active("BedHighlight"));
  EXPECT_TRUE(InState(papa_, "Play"));
  ASSERT_TRUE(world_.TapObject("GiraffeMum"));
  EXPECT_TRUE(InState(mama_, "Play"));

  ASSERT_TRUE(world_.TapObject("Lamp"));
  EXPECT_FALSE(attic_->isLampOn);
  EXPECT_EQ(engine::Prefs::GetInt("GirafParents_BadRoom"), 1);
  EXPECT_TRUE(attic_->ma_Light->GetBool("light"));
  world_.RunFrames(2);
  EXPECT_TRUE(InState(papa_, "Sleep") && InState(mama_, "Sleep"));
  ExpectBackInTheHouseWith(10);
  ExpectNoErrorLines();
}

// Nobody taps: sleepy every 12 s, the bed glows at 15 s and they go to bed at 20 s; the
// finished attic shows them asleep in the dark with the back button.
TEST_F(GiraffeRoomsTest, TheParentsGrowSleepyGoToBedByThemselvesAndSleepInTheFinishedAttic) {
  EnterAttic();
  RunUntilRoomTime(12.1f);
  EXPECT_TRUE(attic_->sleep);
  EXPECT_TRUE(InState(mama_, "Sleepy") && InState(papa_, "Sleepy"));
  EXPECT_GT(attic_->m_Time, started_) << "the signal comes again from now";
  RunUntilRoomTime(15.1f);
  EXPECT_TRUE(Active("BedHighlight"));
  RunUntilRoomTime(20.1f);
  EXPECT_TRUE(attic_->inbed);
  EXPECT_FALSE(Active("BedHighlight"));
  EXPECT_TRUE(Active("SwitchHighlight"));
  ASSERT_TRUE(world_.RunUntil([&] { return papa_->m_inbed && mama_->m_inbed; }, 5.0));
  ASSERT_TRUE(world_.TapObject("Lamp"));
  ExpectBackInTheHouseWith(10);

  EnterAttic();
  world_.RunFor(0.1);
  EXPECT_TRUE(Active("Main Camera/Dark"));
  EXPECT_TRUE(Active("RoomCanvas/BackButton"));
  EXPECT_FALSE(Active("RoomCanvas/SettingsButton"));
  EXPECT_FALSE(attic_->isLampOn);
  EXPECT_TRUE(InState(papa_, "Sleep") && InState(mama_, "Sleep"));
  ExpectNoErrorLines();
}

// The back key leaves a room during the walk to bed without finishing it.
TEST_F(GiraffeRoomsTest, TheBackKeyDuringTheWalkLeavesTheRoomUnfinished) {
  EnterKidRoom(8);
  ASSERT_TRUE(world_.TapObject("Bed"));
  world_.PressKey(engine::KeyCode::Escape);
  ASSERT_TRUE(Settled(world_, "startScreen_Menu"));
  EXPECT_FALSE(C_Data::md_ScenesEnd()[8]);
  EXPECT_EQ(engine::Prefs::GetInt("GiraffBoy_BadRoom"), 0);
  EXPECT_EQ(C_Start::countMiniGame(), 0);
}

}  // namespace
}  // namespace game
