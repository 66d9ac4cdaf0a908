// The grandparents' living room played through taps: the couch, the channels until the white
// noise, the lamp that waits for both on the couch, the routine that helps at 15 s and 20 s,
// and the sleeping room shown on re-entry.
#include <gtest/gtest.h>

#include <string>

#include "audio/facade/audio_controller_base.h"
#include "engine/testing/world.h"
#include "game/characters/c_char.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_audio.h"
#include "game/model/c_data.h"
#include "game/model/c_start.h"
#include "game/model/c_tv.h"
#include "game/rooms/c_game_living_room.h"
#include "platform/camera.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

using Kedo::Audio::AudioControllerBase;

// Plays the living room through taps, from the empty couch to the switched-off lamp and the way
// home. Before each test the constructor opens the LivingRoom scene, finds the room object and has
// its hint events counted in `hints`. A tap on the couch sets both grandparents walking, taps on
// them then step through the channels, and the lamp ends the room once both sit. Two flags differ
// by one letter: m_inBed is set as soon as the couch is chosen, m_inBad when the character has
// arrived.
struct LivingRoomTest : ::testing::Test {
  // Enters the room as the house does: its key set, then a scene change to it.
  explicit LivingRoomTest(bool finished = false) {
    // The key and the finished mark have to be set before the scene change, so that the room
    // starts with them. Key 4 is also the index at which md_ScenesEnd() is checked after the lamp.
    C_MainMenu::m_CurentKeyScene() = 4;
    if (finished) engine::Prefs::SetInt(C_GameLivingRoom::key_pref, 1);
    OnClickRGrand().Add(NL_BIND(this, &LivingRoomTest::CountHint));
    Kedo::SceneLoaderBase::SwitchToScene("LivingRoom");
    const bool there = world.RunUntil(
        [] {
          return Kedo::SceneLoaderBase::GetCurrentSceneName() == "LivingRoom" &&
                 !Kedo::SceneLoaderBase::IsLoadingLevel();
        },
        6.0);
    // EXPECT and not ASSERT, because a failed ASSERT returns from its function in a way that a
    // constructor does not allow. After a timeout the setup therefore goes on.
    EXPECT_TRUE(there);
    room = engine::Ref<C_GameLivingRoom>(engine::FindObjectOfType<C_GameLivingRoom>());
    world.RunFor(0.6);  // the reveal takes taps until it is gone
  }

  static engine::Event<>& OnClickRGrand() { return C_GameLivingRoom::OnClickRGrand(); }
  void CountHint() { ++hints; }

  C_Char& Grandma() { return *room->ml_Parents[0]; }
  C_Char& Grandpa() { return *room->ml_Parents[1]; }
  // An empty reference counts as not shown. Only the object's own switch is asked, not its
  // parents'.
  static bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
  }
  // Index 0 is the white noise; 1 to 3 are the channels that taps step through.
  bool ChannelShown(size_t k) { return room->ml_ChanelAnimation[k]->gameObject()->activeSelf(); }
  static bool InState(C_Char& who, const char* state) {
    return who.ma_Animator->GetCurrentAnimatorStateInfo().IsName(state);
  }
  // Taps the couch and waits until both grandparents report that they sit.
  void ToTheCouch() {
    ASSERT_TRUE(world.TapObject("Couch"));
    ASSERT_TRUE(world.RunUntil([&] { return Grandma().m_inBad && Grandpa().m_inBad; }, 5.0));
    world.RunFrames(2);
  }
  // Taps a control of the room's overlay canvas, whose positions are screen pixels.
  bool TapUi(const char* path) {
    engine::GameObject* control = engine::GameObject::Find(path);
    // A hidden control still has a position, and a tap there would land on whatever else lies at
    // that place, so nothing is tapped and the caller gets false.
    if (!control || !control->activeInHierarchy()) return false;
    const engine::Vector3 p = control->transform()->position();
    world.TapScreen(engine::Vector2(p.x, p.y));
    return true;
  }
  // Leaves out the white noise on purpose: the result is 1 while a channel runs and 0 once only
  // the noise is left.
  int ChannelSoundsPlaying() {
    int playing = 0;
    for (const char* name : {"04_tv_comedy", "04_tv_races", "04_tv_animals"})
      playing += AudioControllerBase::IsSoundPlaying(name) ? 1 : 0;
    return playing;
  }

  // Declared before `room`, because members are destroyed in reverse order: the reference goes
  // first, while the world it points into still exists.
  engine::testing::World world;
  engine::Ref<C_GameLivingRoom> room;
  int hints = 0;
};

TEST_F(LivingRoomTest, TheCouchSeatsBothAndTheTelevisionComesOnWithItsNoise) {
  ASSERT_TRUE(room);
  EXPECT_TRUE(Shown(room->ms_TvOff)) << "the television is off until grandpa sits";
  EXPECT_FALSE(room->ms_LampCollider->enabled());
  ASSERT_TRUE(world.TapObject("Couch"));
  EXPECT_EQ(hints, 1);
  EXPECT_FALSE(room->couchEmpty);
  // Already true at the tap, while both are still walking. Code that needs them seated has to ask
  // for m_inBad, as the wait further down does.
  EXPECT_TRUE(Grandma().m_inBed && Grandpa().m_inBed);
  EXPECT_FALSE(room->coachColl->enabled());
  EXPECT_TRUE(Shown(room->tv));
  EXPECT_TRUE(room->cam->GetBool("move"));
  EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("04_divan+tv_on"));
  world.RunFor(1.5);
  // The lamp can be tapped from now on, possibly before both sit; the lamp test uses this gap.
  EXPECT_TRUE(room->ms_LampCollider->enabled()) << "1.5 s after the couch";
  ASSERT_TRUE(world.RunUntil([&] { return Grandma().m_inBad && Grandpa().m_inBad; }, 5.0));
  // Both walk onto their couch points exactly.
  EXPECT_EQ(Grandma().transform()->position().x, 2.45f);
  EXPECT_EQ(Grandma().transform()->position().y, -4.3f);
  EXPECT_EQ(Grandpa().transform()->position().x, -1.5f);
  EXPECT_EQ(Grandpa().transform()->position().y, -4.2f);
  // `tv` was shown at the tap, but the picture of the switched-off set goes only when they sit,
  // and channel 0 takes its place.
  EXPECT_FALSE(Shown(room->ms_TvOff));
  EXPECT_TRUE(ChannelShown(0));
  EXPECT_TRUE(AudioControllerBase::IsSoundPlaying(C_TV::WHITE_NOISE));
  EXPECT_TRUE(world.log.Contains("InBad") || Grandma().m_inBad);
}

TEST_F(LivingRoomTest, SevenTapsOnTheCouchLeadToTheWhiteNoiseThenOnlyTheRemote) {
  ToTheCouch();
  // Odd taps go to grandpa and even ones to grandma, which shows that both feed the same counter.
  // The tap on the couch is not counted, so the first tap here gives 1.
  for (int tap = 1; tap <= 6; ++tap) {
    ASSERT_TRUE(world.TapObject(tap % 2 ? "Grandpa" : "Grandma"));
    world.RunFrames(1);
    EXPECT_EQ(room->m_ClickCountChanel, tap);
    EXPECT_FALSE(ChannelShown(0)) << tap;
    int shown = 0;
    for (size_t k = 1; k <= 3; ++k) shown += ChannelShown(k) ? 1 : 0;
    EXPECT_EQ(shown, 1) << "one channel at a time, tap " << tap;
    EXPECT_EQ(ChannelSoundsPlaying(), 1) << "tap " << tap;
    EXPECT_TRUE(Shown(room->lamp));
    EXPECT_FALSE(room->m_sleep);
  }
  ASSERT_TRUE(world.TapObject("Grandpa"));
  world.RunFrames(1);
  // The seventh counted tap is the limit: it sets m_sleep and brings back channel 0 in place of
  // another channel.
  EXPECT_EQ(room->m_ClickCountChanel, 7);
  EXPECT_TRUE(room->m_sleep);
  EXPECT_TRUE(ChannelShown(0));
  for (size_t k = 1; k <= 3; ++k) EXPECT_FALSE(ChannelShown(k)) << k;
  EXPECT_TRUE(AudioControllerBase::IsSoundPlaying(C_TV::WHITE_NOISE));
  EXPECT_EQ(ChannelSoundsPlaying(), 0);
  EXPECT_FALSE(Grandma().ma_Animator->GetBool("back"));
  // Both yawn and doze off (grandpa first presses the remote the quick taps still asked for).
  EXPECT_TRUE(world.RunUntil([&] { return InState(Grandma(), "Doze"); }, 4.0));
  EXPECT_TRUE(world.RunUntil([&] { return InState(Grandpa(), "Doze"); }, 8.0));

  // Sleepy: a tap only makes grandpa press the remote.
  ASSERT_TRUE(world.TapObject("Grandma"));
  EXPECT_EQ(room->m_ClickCountChanel, 7);
  EXPECT_TRUE(InState(Grandpa(), "Remote"));
  EXPECT_TRUE(ChannelShown(0));
  // Seven counted taps give seven lines; the eighth, made when they are sleepy, moves the remote
  // but switches nothing.
  EXPECT_EQ(world.log.Count("switch"), 7);
}

TEST_F(LivingRoomTest, TheLampWaitsForBothOnTheCouchAndCompletesOnce) {
  // Before the couch its collider is off: the tap reaches nothing.
  ASSERT_TRUE(world.TapObject("Lamp"));
  EXPECT_EQ(hints, 0);
  ASSERT_TRUE(world.TapObject("Couch"));
  // Just past the 1.5 s after which the lamp can be tapped, but before the walk ends. The two
  // asserts below check that this moment was really met; otherwise the early tap would prove
  // nothing.
  world.RunFor(1.6);
  ASSERT_TRUE(room->ms_LampCollider->enabled());
  ASSERT_FALSE(Grandma().m_inBad && Grandpa().m_inBad) << "still walking";
  const int before = hints;
  ASSERT_TRUE(world.TapObject("Lamp"));
  EXPECT_EQ(hints, before + 1) << "the lamp always counts for the hint";
  // The early tap raised the hint event but must not finish the room: nothing is saved and the
  // light stays on.
  EXPECT_EQ(engine::Prefs::GetInt("MurraGrand_BadRoom"), 0);
  EXPECT_TRUE(room->isLightOn);

  ASSERT_TRUE(world.RunUntil([&] { return Grandma().m_inBad && Grandpa().m_inBad; }, 5.0));
  ASSERT_TRUE(world.TapObject("Grandpa"));  // a channel, so the lamp has one to switch off
  ASSERT_TRUE(world.TapObject("Lamp"));
  EXPECT_EQ(engine::Prefs::GetInt("MurraGrand_BadRoom"), 1);
  EXPECT_FALSE(room->isLightOn);
  EXPECT_TRUE(Shown(room->ms_Dark));
  EXPECT_FALSE(Shown(room->ms_Lamp));
  EXPECT_TRUE(ChannelShown(0));
  for (size_t k = 1; k <= 3; ++k) EXPECT_FALSE(ChannelShown(k)) << k;
  EXPECT_TRUE(AudioControllerBase::IsSoundPlaying(C_TV::WHITE_NOISE));
  // The room may say either of the two good-night phrases, so the test accepts both.
  EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("Good night", true) ||
              AudioControllerBase::IsSoundPlaying("Pleasant dreams", true));
  EXPECT_TRUE(world.log.Contains("lamp"));
  EXPECT_EQ(C_Start::countMiniGame(), 1);
  // The new animator states are not expected at once; two frames let the change to sleep happen
  // before they are read.
  world.RunFrames(2);
  EXPECT_TRUE(InState(Grandma(), "Sleep"));
  EXPECT_TRUE(InState(Grandpa(), "Sleep"));

  // The room is still there while the phrase plays, so a second tap can reach the lamp; it must
  // not raise the count to 2.
  ASSERT_TRUE(world.TapObject("Lamp"));
  EXPECT_EQ(C_Start::countMiniGame(), 1) << "completes once";
  ASSERT_TRUE(world.RunUntil(
      [] { return Kedo::SceneLoaderBase::GetCurrentSceneName() == "startScreen_Menu"; }, 10.0));
  EXPECT_TRUE(C_Data::md_ScenesEnd()[4]);
}

TEST_F(LivingRoomTest, DoingNothingShowsTheCouchAt15SecondsAndSeatsThemAt20) {
  // The first tap on a character raises the hint event and shows `bed`; the next one, on grandpa,
  // must leave the count at 1.
  ASSERT_TRUE(world.TapObject("Grandma"));  // the first tap while the couch is empty
  EXPECT_EQ(hints, 1);
  EXPECT_TRUE(Shown(room->bed));
  EXPECT_TRUE(InState(Grandma(), "WantCouch"));
  ASSERT_TRUE(world.TapObject("Grandpa"));
  EXPECT_EQ(hints, 1) << "later taps on an empty couch raise no hint";
  world.RunFor(1.0);
  EXPECT_TRUE(Grandma().ma_Animator->GetBool("start")) << "1 s after the start";

  // The tap on grandma has already shown it. It is hidden by hand so that the check at 15 s can
  // pass only if the routine shows it again.
  room->bed->SetActive(false);
  // The routine's times count from the loading of the scene, not from the last tap. The 0.05 s on
  // top let the step at 15 s run before the checks.
  world.RunUntil([] { return engine::Time::timeSinceLevelLoad() >= 15.05f; }, 20.0);
  EXPECT_TRUE(Shown(room->bed));
  EXPECT_TRUE(room->couchEmpty);
  world.RunUntil([] { return engine::Time::timeSinceLevelLoad() >= 20.05f; }, 10.0);
  // At 20 s the routine does what a tap on the couch does: `bed` goes, the lamp appears, the
  // camera moves and both set off.
  EXPECT_FALSE(room->couchEmpty);
  EXPECT_FALSE(Shown(room->bed));
  EXPECT_TRUE(Shown(room->lamp));
  EXPECT_TRUE(Grandma().m_inBed && Grandpa().m_inBed);
  EXPECT_TRUE(room->cam->GetBool("move"));
  ASSERT_TRUE(world.RunUntil([&] { return Grandma().m_inBad && Grandpa().m_inBad; }, 5.0));
}

TEST_F(LivingRoomTest, BehindThePausePanelTapsDoNothingAndTheBackKeyLeavesUnfinished) {
  ASSERT_TRUE(TapUi("RoomCanvas/SettingsButton"));
  world.RunFor(0.5);
  // The panel stops the game by setting the time scale to 0. Without this check, a panel that
  // never opened would make the next lines misleading.
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_TRUE(world.TapObject("Couch"));
  EXPECT_TRUE(room->couchEmpty) << "no taps on the room behind the panel";
  EXPECT_EQ(hints, 0);
  world.PressKey(engine::KeyCode::Escape);
  ASSERT_TRUE(world.RunUntil(
      [] { return Kedo::SceneLoaderBase::GetCurrentSceneName() == "startScreen_Menu"; }, 10.0));
  EXPECT_EQ(engine::Prefs::GetInt("MurraGrand_BadRoom"), 0);
  EXPECT_EQ(C_Start::countMiniGame(), 0);
  // The time scale outlives the scene change, so leaving from the pause panel has to put it back
  // to 1, or the house would stand still.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the house is not left paused";
}

struct FinishedLivingRoomTest : LivingRoomTest {
  // GoogleTest builds a fixture without arguments, so a class of its own is needed to pass `true`
  // to the base constructor.
  FinishedLivingRoomTest() : LivingRoomTest(true) {}
};

TEST_F(FinishedLivingRoomTest, ShowsThemAsleepOnTheCouchInTheDarkWithTheBackButton) {
  // No tap has been made: both have to be at their couch points from the start, the same ones that
  // the walk ends on in an unfinished room.
  EXPECT_EQ(Grandma().transform()->position().x, 2.45f);
  EXPECT_EQ(Grandma().transform()->position().y, -4.3f);
  EXPECT_EQ(Grandpa().transform()->position().x, -1.5f);
  EXPECT_EQ(Grandpa().transform()->position().y, -4.2f);
  EXPECT_TRUE(Shown(room->ms_Dark));
  EXPECT_FALSE(Shown(room->ms_Lamp));
  EXPECT_FALSE(room->isLightOn);
  EXPECT_TRUE(room->btnBack->gameObject()->activeSelf());
  EXPECT_FALSE(Shown(room->btnSettings));
  EXPECT_TRUE(ChannelShown(0));
  EXPECT_TRUE(AudioControllerBase::IsSoundPlaying(C_TV::WHITE_NOISE));
  // Goes through all the start phrases, because the room could pick any of them, and a finished
  // room must begin without one.
  for (const char* phrase : C_Audio::ml_AudioStart)
    EXPECT_FALSE(AudioControllerBase::IsSoundPlaying(phrase)) << "no start phrase: " << phrase;
  world.RunFrames(2);
  EXPECT_TRUE(InState(Grandma(), "Sleep"));
  EXPECT_TRUE(InState(Grandpa(), "Sleep"));
  EXPECT_FALSE(Shown(room->ms_TvOff)) << "the set shows the white noise it plays";
  // Well past 15 s and 20 s, the two moments at which the routine would step in if it were
  // running.
  world.RunFor(25.0);
  EXPECT_FALSE(Shown(room->bed)) << "no routine in the finished room";
  EXPECT_EQ(C_Start::countMiniGame(), 0);

  // The back button says good night again and goes home.
  ASSERT_TRUE(TapUi("RoomCanvas/BackButton"));
  // Entering the finished room and waiting in it counted nothing; the back button adds the one,
  // and it hides at once so that it cannot be tapped again.
  EXPECT_EQ(C_Start::countMiniGame(), 1);
  EXPECT_FALSE(room->btnBack->gameObject()->activeSelf());
  ASSERT_TRUE(world.RunUntil(
      [] { return Kedo::SceneLoaderBase::GetCurrentSceneName() == "startScreen_Menu"; }, 10.0));
}

}  // namespace
}  // namespace game
