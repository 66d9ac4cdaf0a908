// The two parents' bedrooms as a child plays them, through taps: asking before bed, the bed,
// the walk and the camera's glide, reading in bed, the lamp, the routine that helps after 15 and
// 20 s, the finished room on re-entry, and the back key.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "audio/facade/audio_controller_base.h"
#include "engine/testing/world.h"
#include "game/characters/c_char.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_audio_inv.h"
#include "game/model/c_data.h"
#include "game/model/c_start.h"
#include "game/rooms/c_main_game4.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "scenes/loader/scene_loader.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

using engine::Vector3;

struct Room {
  const char* scene;
  Kedo::Scenes id;
  int key;
  // What a tap on each parent is, and the trigger it answers before bed.
  const char* mamaItem;
  const char* papaItem;
};

constexpr Room kBears{"badRoomParents", Kedo::Scenes::badRoomParents, 2, "mama", "papa"};
constexpr Room kRabbits{"badRoomRebbecaParents", Kedo::Scenes::badRoomRebbecaParents, 6,
                        "mamarebbit", "paparebbit"};

engine::testing::WorldOptions GameWorld() {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  return options;
}

bool Settled(engine::testing::World& world, const char* scene, double seconds = 8.0) {
  return world.RunUntil(
      [&] {
        return Kedo::SceneLoaderBase::GetCurrentSceneName() == scene &&
               !Kedo::SceneLoaderBase::IsLoadingLevel();
      },
      seconds);
}

bool Active(const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  return go && go->activeInHierarchy();
}

C_MainGame4& RoomController() {
  return *engine::GameObject::Find("Room")->GetComponent<C_MainGame4>();
}
C_Char& Parent(const char* name) { return *engine::GameObject::Find(name)->GetComponent<C_Char>(); }
bool InState(const char* parent, const char* state) {
  return Parent(parent).ma_Animator->GetCurrentAnimatorStateInfo().IsName(state);
}
// The clip name of entry `index` of the room's sound list.
std::string ListSound(int index) {
  return C_AudioInv::Instance()->ml_Sounds_.at(static_cast<size_t>(index));
}
// Taps a button of the room's overlay canvas, whose positions are screen pixels.
void TapButton(engine::testing::World& world, const char* path) {
  const Vector3 at = engine::GameObject::Find(path)->transform()->position();
  world.TapScreen({at.x, at.y});
}
float RoomTime() { return engine::Time::time() - RoomController().m_Time; }

// Opens the room as its house window does: the room key, then the scene; `finished` as if the
// room had been finished earlier this evening.
void Enter(engine::testing::World& world, const Room& room, bool finished = false) {
  ASSERT_TRUE(Settled(world, "startScreen_Menu"));
  world.RunFor(0.6);  // the house fades in
  if (finished) engine::Prefs::SetInt(room.scene, 1);
  C_MainMenu::m_CurentKeyScene() = room.key;
  Kedo::SceneLoader::SwitchToScene(room.id);
  ASSERT_TRUE(Settled(world, room.scene));
  world.RunFor(0.5);  // the screen fades in; the fade takes the taps until it is gone
}

// Taps the bed and waits until both parents report lying in bed.
void SendToBed(engine::testing::World& world) {
  ASSERT_TRUE(world.TapObject("Bed"));
  ASSERT_TRUE(Parent("Mama").m_inBed && Parent("Papa").m_inBed);
  ASSERT_TRUE(world.RunUntil([] { return Parent("Mama").m_inBad && Parent("Papa").m_inBad; }, 6))
      << "the lie-down clips report the bed";
}

void PrintTo(const Room& room, std::ostream* out) { *out << room.scene; }

class ParentsRoomTest : public ::testing::TestWithParam<Room> {};

TEST_P(ParentsRoomTest, TheBedSendsBothTheCameraGlidesAndTheLampEndsTheRoomOnce) {
  engine::testing::World world(GameWorld());
  Enter(world, GetParam());
  world.TapObject("Lamp");
  EXPECT_FALSE(C_Data::md_ScenesEnd()[GetParam().key]) << "the lamp waits for the parents";
  EXPECT_FALSE(Active("SwitchHighlight"));

  ASSERT_TRUE(world.TapObject("Bed"));
  EXPECT_TRUE(Active("SwitchHighlight"));
  EXPECT_TRUE(InState("Mama", "Walk"));
  EXPECT_TRUE(InState("Papa", "Walk"));
  EXPECT_TRUE(Kedo::Audio::AudioControllerBase::IsSoundPlaying(ListSound(2)));
  ASSERT_TRUE(world.TapObject("Lamp"));
  EXPECT_TRUE(RoomController().islampOn) << "nobody lies in bed yet";

  engine::Transform* camera = engine::Camera::main()->transform();
  const Vector3 from = camera->position();
  world.RunFor(0.25);
  EXPECT_NEAR(Vector3::Distance(from, camera->position()), 1.0f, 0.1f) << "4 units a second";
  ASSERT_TRUE(world.RunUntil([&] { return !RoomController().m_StartTimer; }, 3));
  EXPECT_EQ(camera->position().x, C_MainGame4::kCameraBedView.x) << "lands exactly";
  EXPECT_EQ(camera->position().y, C_MainGame4::kCameraBedView.y);

  ASSERT_TRUE(world.RunUntil([] { return Parent("Mama").m_inBad && Parent("Papa").m_inBad; }, 6));
  EXPECT_EQ(Parent("Mama").transform()->position(), RoomController().m_MamaDest);
  EXPECT_EQ(Parent("Papa").transform()->position(), RoomController().m_PapaDest);
  ASSERT_TRUE(world.TapObject("Lamp"));
  EXPECT_EQ(engine::Prefs::GetInt(GetParam().scene, 0), 1);
  EXPECT_TRUE(C_Data::md_ScenesEnd()[GetParam().key]);
  EXPECT_TRUE(Active("Main Camera/Dark"));
  EXPECT_FALSE(Active("SwitchHighlight"));
  world.RunFrames(1);
  EXPECT_TRUE(InState("Mama", "Sleep"));
  EXPECT_TRUE(InState("Papa", "Sleep"));
  ASSERT_TRUE(world.TapObject("Lamp"));
  EXPECT_EQ(C_Start::countMiniGame(), 1) << "one completion";
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15));
  // The scene, its animators and their clips' calls load and run without a complaint.
  for (const engine::LogMessage& m : world.log.messages()) {
    EXPECT_TRUE(m.type == engine::LogType::Log ||
                (m.type == engine::LogType::Warning && m.message.find("ADS") != std::string::npos))
        << m.message;
  }
}

TEST_P(ParentsRoomTest, DoingNothingShowsTheBedAt15AndSendsBothAt20) {
  engine::testing::World world(GameWorld());
  Enter(world, GetParam());
  ASSERT_TRUE(world.RunUntil([] { return RoomTime() > 14.9f; }, 20));
  EXPECT_FALSE(Active("BedHighlight"));
  world.RunFor(0.2);
  EXPECT_TRUE(Active("BedHighlight"));
  EXPECT_FALSE(Parent("Mama").m_inBed);
  ASSERT_TRUE(world.RunUntil([] { return RoomTime() > 20.1f; }, 6));
  EXPECT_TRUE(RoomController().timeSleep);
  EXPECT_TRUE(Parent("Mama").m_inBed && Parent("Papa").m_inBed);
  EXPECT_FALSE(Active("BedHighlight"));
  EXPECT_TRUE(Active("SwitchHighlight"));
  ASSERT_TRUE(world.RunUntil([] { return Parent("Mama").m_inBad && Parent("Papa").m_inBad; }, 6));
  ASSERT_TRUE(world.TapObject("Lamp"));
  EXPECT_EQ(engine::Prefs::GetInt(GetParam().scene, 0), 1);
}

// Entering a finished room: both asleep in bed, the light still on, the back button shown; a
// tap on dad answers as if he were not in bed (he has not reported it in this visit).
TEST_P(ParentsRoomTest, AFinishedRoomShowsThemAsleepAndStillAnswersTaps) {
  engine::testing::World world(GameWorld());
  Enter(world, GetParam(), true);
  world.RunFrames(2);
  EXPECT_EQ(Parent("Mama").transform()->position(), C_MainGame4::kMamaAsleep);
  EXPECT_EQ(Parent("Papa").transform()->position(), C_MainGame4::kPapaAsleep);
  EXPECT_TRUE(InState("Mama", "Sleep"));
  EXPECT_TRUE(InState("Papa", "Sleep"));
  EXPECT_FALSE(Active("Main Camera/Dark"));
  EXPECT_TRUE(Active("RoomCanvas/BackButton"));
  EXPECT_FALSE(Active("RoomCanvas/SettingsButton"));
  EXPECT_TRUE(RoomController().islampOn);

  ASSERT_TRUE(world.TapObject("Papa/Tap"));
  EXPECT_FALSE(Parent("Papa").m_inBad);
  EXPECT_EQ(Active("BedHighlight"), GetParam().key == 2) << "dad bear asks about bed";
  world.RunFrames(1);
  EXPECT_TRUE(InState("Papa", "Stir")) << "asleep, he stirs";

  TapButton(world, "RoomCanvas/BackButton");
  EXPECT_FALSE(Active("RoomCanvas/BackButton"));
  EXPECT_TRUE(C_Data::md_ScenesEnd()[GetParam().key]);
  ASSERT_TRUE(Settled(world, "startScreen_Menu", 15));
}

TEST_P(ParentsRoomTest, TheBackKeyDuringTheWalkLeavesTheRoomUnfinished) {
  engine::testing::World world(GameWorld());
  Enter(world, GetParam());
  ASSERT_TRUE(world.TapObject("Bed"));
  world.PressKey(engine::KeyCode::Escape);
  ASSERT_TRUE(Settled(world, "startScreen_Menu"));
  EXPECT_EQ(engine::Prefs::GetInt(GetParam().scene, 0), 0);
  EXPECT_FALSE(C_Data::md_ScenesEnd()[GetParam().key]);
}

INSTANTIATE_TEST_SUITE_P(Rooms, ParentsRoomTest, ::testing::Values(kBears, kRabbits),
                         [](const ::testing::TestParamInfo<Room>& test) {
                           return std::string(test.param.key == 2 ? "Bears" : "Rabbits");
                         });

// Dad bear before bed asks for it; in bed he reads, stops, then reads on at every later tap
// with his sound; mum the same with her book.
struct ReadingCase {
  const char* parent;
  int askSound;
  const char* readState;
  int refuseSound;
};

void PrintTo(const ReadingCase& c, std::ostream* out) { *out << c.parent; }

class BearsReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(BearsReadingTest, BeforeBedAskThenReadStopAndReadOn) {
  const ReadingCase& c = GetParam();
  const std::string tap = std::string(c.parent) + "/Tap";
  engine::testing::World world(GameWorld());
  Enter(world, kBears);
  int hints = 0;
  C_MainGame4::OnClickPapa() += [&] { ++hints; };

  ASSERT_TRUE(world.TapObject(tap));
  EXPECT_EQ(hints, 1);
  EXPECT_TRUE(Active("BedHighlight"));
  EXPECT_TRUE(Kedo::Audio::AudioControllerBase::IsSoundPlaying(ListSound(c.askSound)));
  world.RunFrames(1);
  EXPECT_TRUE(InState(c.parent, "AskBed"));

  SendToBed(world);
  world.RunFor(0.5);
  ASSERT_TRUE(world.TapObject(tap));
  world.RunFrames(1);
  EXPECT_TRUE(InState(c.parent, "Read"));
  EXPECT_TRUE(Parent(c.parent).m_isbookRead);
  ASSERT_TRUE(world.TapObject(tap));
  world.RunFrames(1);
  EXPECT_TRUE(InState(c.parent, "PutAway"));
  EXPECT_EQ(Parent(c.parent).m_BokReadCount, 1);
  ASSERT_TRUE(world.RunUntil([&] { return InState(c.parent, "InBed"); }, 2));
  for (int later = 0; later < 2; ++later) {
    ASSERT_TRUE(world.TapObject(tap));
    EXPECT_TRUE(Kedo::Audio::AudioControllerBase::IsSoundPlaying(ListSound(c.refuseSound)));
    world.RunFrames(1);
    EXPECT_TRUE(InState(c.parent, "ReadOn")) << "tap " << later + 3;
    ASSERT_TRUE(world.RunUntil([&] { return InState(c.parent, "InBed"); }, 4));
  }
}

INSTANTIATE_TEST_SUITE_P(Parents, BearsReadingTest,
                         ::testing::Values(ReadingCase{"Papa", 9, "Read", 11},
                                           ReadingCase{"Mama", 8, "Read", 10}),
                         [](const ::testing::TestParamInfo<ReadingCase>& test) {
                           return std::string(test.param.parent);
                         });

// Mum's greeting comes 1 s after the start, unless the bed was tapped first.
TEST(ParentsRoomStartTest, MumGreetsAfterASecondUnlessSentToBedFirst) {
  {
    engine::testing::World world(GameWorld());
    Enter(world, kBears);
    ASSERT_TRUE(world.RunUntil([] { return RoomTime() > 1.05f; }, 3));
    EXPECT_TRUE(Parent("Mama").ma_Animator->GetBool("start"));
  }
  engine::testing::World world(GameWorld());
  Enter(world, kBears);
  ASSERT_TRUE(RoomTime() < 1.0f) << "settled within the first second";
  ASSERT_TRUE(world.TapObject("Bed"));
  world.RunFor(1.5);
  EXPECT_FALSE(Parent("Mama").ma_Animator->GetBool("start"));
}

// Behind the settings button's pause panel the room takes no taps and its routine waits.
TEST(ParentsRoomPauseTest, BehindThePausePanelTheBedTakesNoTap) {
  engine::testing::World world(GameWorld());
  Enter(world, kBears);
  TapButton(world, "RoomCanvas/SettingsButton");
  world.RunFor(0.5);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  world.RunFor(25);
  ASSERT_TRUE(world.TapObject("Bed"));
  EXPECT_FALSE(Parent("Mama").m_inBed) << "neither the tap nor the routine";
  TapButton(world, "RoomCanvas/PausePanel/Pannel/Resume");
  world.RunFor(0.5);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  ASSERT_TRUE(world.TapObject("Bed"));
  EXPECT_TRUE(Parent("Mama").m_inBed);
}

// The rabbits' acts in bed turn sleepy after 20 s.
TEST(RabbitParentsTest, BeforeBedTheyAskInBedTheyActAndAfter20sTheyYawn) {
  engine::testing::World world(GameWorld());
  Enter(world, kRabbits);
  ASSERT_TRUE(world.TapObject("Mama/Tap"));
  world.RunFrames(1);
  EXPECT_TRUE(InState("Mama", "AskBed"));
  EXPECT_FALSE(Active("BedHighlight")) << "only the bears show the bed on a tap";

  SendToBed(world);
  world.RunFor(0.3);
  ASSERT_TRUE(world.TapObject("Papa/Tap"));
  world.RunFrames(1);
  EXPECT_TRUE(InState("Papa", "Act1"));
  ASSERT_TRUE(world.RunUntil([] { return RoomController().timeSleep; }, 25));
  ASSERT_TRUE(world.RunUntil([] { return InState("Mama", "InBed"); }, 4));
  ASSERT_TRUE(world.TapObject("Mama/Tap"));
  world.RunFrames(1);
  EXPECT_TRUE(InState("Mama", "Act2"));
}

}  // namespace
}  // namespace game
