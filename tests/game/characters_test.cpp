// The characters: the kids' walk with its ladder leg, the grown-ups' walk, the giraffe's bed
// collider, the fish's sleep rule, the room sounds the clips ask for, bedtime announcements,
// clip events, and the throw, tap and drag movers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/facade/audio_controller.h"
#include "audio/facade/audio_controller_base.h"
#include "engine/anim/clip_data.h"
#include "engine/anim/controller_data.h"
#include "engine/core/input/input_backend.h"
#include "engine/testing/world.h"
#include "game/characters/c_char.h"
#include "game/characters/c_char_g3.h"
#include "game/characters/c_char_g4_rebeka.h"
#include "game/characters/c_fish.h"
#include "game/characters/c_giraf.h"
#include "game/characters/input_check.h"
#include "game/characters/movement.h"
#include "game/characters/whip_move.h"
#include "game/model/c_audio_inv.h"
#include "game/rooms/c_game3_bad_room.h"
#include "game/rooms/c_game_fish.h"
#include "game/rooms/c_game_rebeka_bad_room.h"
#include "game/rooms/c_giraf_main.h"
#include "game/rooms/c_main_game4.h"
#include "localization/localization_manager.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/physics2d.h"
#include "platform/rendering.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

using engine::Animator;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// One frame at 60 a second. The tests add it to a walk's computed time where the walk must be
// over, so that rounding cannot leave the last step undone.
constexpr double kFrame = 1.0 / 60.0;

// Every parameter the characters set, in a controller of one idle state (or of the states
// given), so that the test reads what the character asked for through the Animator.
const char* const kParameters = R"([
  {"name": "PeppaJumpToBed", "type": "Trigger"}, {"name": "RebbecaJumpToBed", "type": "Trigger"},
  {"name": "run ", "type": "Trigger"}, {"name": "run", "type": "Trigger"},
  {"name": "UpLadder", "type": "Bool"}, {"name": "Game", "type": "Int", "default": -1},
  {"name": "jump", "type": "Bool"}, {"name": "move", "type": "Bool"},
  {"name": "joy", "type": "Int"}, {"name": "tired", "type": "Bool"}])";

// Controllers and clips made in the test; they go before the world does.
struct Animations {
  // Owns every clip and controller handed out below. The vector may grow and move its pointers,
  // but the objects stay put, so the raw pointers hold for as long as this struct lives.
  std::vector<std::unique_ptr<engine::Object>> made;

  engine::AnimationClip* Clip(const std::string& name, const std::string& json) {
    auto data = engine::detail::ParseClipText(json, name + ".anim.json");
    made.push_back(std::make_unique<engine::AnimationClip>(name, std::move(data)));
    return static_cast<engine::AnimationClip*>(made.back().get());
  }
  // Without arguments this gives a single Idle state with no way out. No transition uses up a
  // trigger there, so a test can still read it after the character has set it.
  engine::RuntimeAnimatorController* Controller(const std::string& states = R"([{"name": "Idle"}])",
                                                std::vector<engine::AnimationClip*> clips = {}) {
    const std::string json =
        std::string(R"({"parameters": )") + kParameters + R"(, "states": )" + states + "}";
    auto data = engine::detail::ParseControllerText(json, "test.controller.json");
    made.push_back(std::make_unique<engine::RuntimeAnimatorController>("test", std::move(data),
                                                                       std::move(clips)));
    return static_cast<engine::RuntimeAnimatorController*>(made.back().get());
  }

  // A character object at `at` with an animator of `controller` and the component T.
  template <class T>
  T* Character(const char* name, Vector3 at, engine::RuntimeAnimatorController* controller) {
    // The animator and its controller are in place before T is added, so T can find them from its
    // first moment.
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(at);
    object->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
    return object->AddComponent<T>();
  }
};

Animator* AnimatorOf(engine::Component* character) { return character->GetComponent<Animator>(); }

// Compares each axis to within a thousandth of a unit. These are EXPECTs, so a miss is reported
// with the given text and the test goes on.
void ExpectAt(const engine::Component* who, Vector3 where, const char* when) {
  const Vector3 at = who->transform()->position();
  EXPECT_NEAR(at.x, where.x, 1e-3) << when;
  EXPECT_NEAR(at.y, where.y, 1e-3) << when;
  EXPECT_NEAR(at.z, where.z, 1e-3) << when;
}

// Pins the pace at 5 units a second, measured in x and y only; z is carried along in proportion.
// It also pins that a new MoveTo drops the old walk together with its arrival.
TEST(KidWalkTest, FiveUnitsASecondInThePictureAndASecondWalkStartsWhereTheFirstStopped) {
  engine::testing::World world;
  Animations animations;
  auto* kid = animations.Character<C_CharG3>("Kid", {0, 0, 0}, animations.Controller());
  Animator* animator = AnimatorOf(kid);
  world.RunFrames(1);

  // After 1 s of the 2 s walk half of each axis is done: x 5 of 10, z 2 of 4.
  kid->MoveTo({10, 0, 4});  // 10 units in the picture: 2 s, whatever the depth
  world.RunFor(1.0);
  ExpectAt(kid, {5, 0, 2}, "half way after one second");

  // From (5, 0, 2) only y counts for the time: 5 units, 1 s. Half a second later y is 2.5 and z
  // has gone from 2 to 1.
  kid->MoveTo({5, 5, 0});  // from where it is: 5 units, 1 s
  ExpectAt(kid, {5, 0, 2}, "the first walk was stopped, not finished");
  // The trigger is set on arrival, so finding it here would mean that the broken-off walk had been
  // treated as finished.
  EXPECT_FALSE(animator->GetTrigger("PeppaJumpToBed")) << "the first walk never arrives";
  world.RunFor(0.5);
  ExpectAt(kid, {5, 2.5f, 1}, "the second walk half way");
  world.RunFor(0.5 + kFrame);
  ExpectAt(kid, {5, 5, 0}, "arrived");
  EXPECT_TRUE(animator->GetTrigger("PeppaJumpToBed"));
  EXPECT_FALSE(animator->GetBool("UpLadder")) << "the lower-bed kid never climbs";
  EXPECT_TRUE(kid->m_goStairs);
}

// A walk of this kid has two legs the first time: to the given point, then up to the room's
// m_PeppaGoBad. The bed trigger must wait for the end of the second leg.
TEST(KidWalkTest, TheUpperBunkKidClimbsOnceAndLaterWalksGoStraightToBed) {
  engine::testing::World world;
  Animations animations;
  auto* room = GameObject::Create("Room")->AddComponent<C_Game3_BadRoom>();
  // The end of the climb. The kid reads it through mc_Game, so the room has to be linked before
  // the walk.
  room->m_PeppaGoBad = {0, 4, 0};
  auto* kid = animations.Character<C_CharG3>("Kid", {0, 0, 0}, animations.Controller());
  // Chooses the kid that climbs; the test above leaves it unset and sees no ladder.
  kid->m_IsPepa = true;
  kid->mc_Game = engine::Ref<C_Game3_BadRoom>(room);
  Animator* animator = AnimatorOf(kid);
  world.RunFrames(1);

  kid->canMove = true;  // the room sends the kid
  kid->MoveTo({3, 0, 0});
  // 3 units at 5 a second take 0.6 s, so this stops just where the first leg hands over to the
  // second.
  world.RunFor(0.6);
  ExpectAt(kid, {3, 0, 0}, "at the foot of the ladder");
  EXPECT_TRUE(animator->GetBool("UpLadder"));
  // The flag stays true after a walk without a climb, as in the test above, and is false once the
  // climb has begun.
  EXPECT_FALSE(kid->m_goStairs);
  EXPECT_TRUE(kid->canMove) << "the second leg is a walk too";
  EXPECT_FALSE(animator->GetTrigger("PeppaJumpToBed"));

  world.RunFor(1.0);  // (3, 0) to (0, 4): 5 units
  ExpectAt(kid, {0, 4, 0}, "on the upper bunk");
  EXPECT_TRUE(animator->GetTrigger("PeppaJumpToBed"));
  // canMove lasts through both legs and is cleared only when the kid is on the bunk.
  EXPECT_FALSE(kid->canMove);

  // The idle state never consumes the trigger, so it is cleared by hand; otherwise the check after
  // the next walk would see the old one.
  animator->ResetTrigger("PeppaJumpToBed");
  kid->MoveTo({1, 4, 0});
  world.RunFor(0.2 + kFrame);
  EXPECT_TRUE(animator->GetTrigger("PeppaJumpToBed")) << "no second climb";
  // Enough time for another climb to show: one to (0, 4, 0) would take the kid away from (1, 4,
  // 0).
  world.RunFor(1.0);
  ExpectAt(kid, {1, 4, 0}, "and it stays");
}

// A reset puts "Game" back to -1, the controller's default. The bear does so only if "Game" equals
// its currentNumberAnim; the rabbit does not compare.
TEST(KidTest, ResetsClearOnlyTheirOwnGameExceptTheRabbitsWhichClearAlways) {
  engine::testing::World world;
  Animations animations;
  auto* bear = animations.Character<C_CharG3>("Bear", {}, animations.Controller());
  auto* rabbit = animations.Character<C_CharG4Rebeka>("Rabbit", {}, animations.Controller());
  bear->currentNumberAnim = 2;
  rabbit->currentNumberAnim = 2;
  struct Case {
    engine::Behaviour* kid;
    int game;
    int after;
  };
  // Both kids hold number 2. The bear drops 2 but keeps 3, while the rabbit drops 3 as well.
  for (const Case& c : {Case{bear, 2, -1}, Case{bear, 3, 3}, Case{rabbit, 3, -1}}) {
    AnimatorOf(c.kid)->SetInteger("Game", c.game);
    // Called by name, the way an animation clip calls it.
    c.kid->gameObject()->SendMessage("f_Reset");
    EXPECT_EQ(AnimatorOf(c.kid)->GetInteger("Game"), c.after) << c.kid->name() << " " << c.game;
  }
}

// The announcements are static signals, shared by all worlds in the process. A character must
// therefore join while enabled and leave when disabled or destroyed, or the signal would keep a
// listener that is gone.
TEST(KidTest, BedtimeReachesEachCharacterWhileItIsEnabledAndRunToBedWaitsForIt) {
  engine::testing::World world;
  Animations animations;
  auto* kid = animations.Character<C_CharG3>("Kid", {}, animations.Controller());
  Animator* animator = AnimatorOf(kid);
  // RunToBed does nothing until the announcement has set isGoSleep.
  kid->RunToBed();
  EXPECT_FALSE(animator->GetTrigger("run ")) << "not before bedtime";

  kid->SetEnabled(false);
  C_Game3_BadRoom::onGoBad().Invoke();
  EXPECT_FALSE(kid->isGoSleep) << "a disabled kid does not listen";
  kid->SetEnabled(true);
  C_Game3_BadRoom::onGoBad().Invoke();
  EXPECT_TRUE(kid->isGoSleep);
  kid->RunToBed();
  // "run " and "run" are two separate parameters of the controller, and only the one with the
  // trailing blank may be set.
  EXPECT_TRUE(animator->GetTrigger("run ")) << "the trigger with the blank";
  EXPECT_FALSE(animator->GetTrigger("run"));

  // Each class hears its own room's announcement, and leaves it when it goes.
  auto* rabbit = animations.Character<C_CharG4Rebeka>("Rabbit", {}, animations.Controller());
  auto* giraffe = animations.Character<C_Giraf>("Giraffe", {}, animations.Controller());
  auto* adult = animations.Character<C_Char>("Adult", {}, animations.Controller());
  // No frame has run since these three were made, so they must be listening from creation on, not
  // from their first update.
  C_GameRebeka_BadRoom::OnGoBed().Invoke();
  C_GirafMain::OnGoBed().Invoke();
  C_MainGame4::OnGoBed().Invoke();
  EXPECT_TRUE(rabbit->isGoSleep);
  EXPECT_TRUE(giraffe->isGoSleep);
  EXPECT_TRUE(adult->isGoSleep);
  for (engine::Behaviour* who :
       {static_cast<engine::Behaviour*>(kid), static_cast<engine::Behaviour*>(rabbit),
        static_cast<engine::Behaviour*>(giraffe), static_cast<engine::Behaviour*>(adult)})
    engine::Object::Destroy(who->gameObject());
  // Destroy takes effect at the end of the frame, so the listener counts are right only after one
  // has run.
  world.RunFrames(1);
  EXPECT_EQ(C_Game3_BadRoom::onGoBad().Count(), 0u);
  EXPECT_EQ(C_GameRebeka_BadRoom::OnGoBed().Count(), 0u);
  EXPECT_EQ(C_GirafMain::OnGoBed().Count(), 0u);
  EXPECT_EQ(C_MainGame4::OnGoBed().Count(), 0u);
}

// The last column is what "Game" must hold. Awake, the fish takes the number asked for; once
// m_TimeToSleep is set, 4 still goes through and 1 and 3 turn into 5.
TEST(FishTest, OnceTheAquariumIsSleepyOnlySleepStaysEverythingElseRefuses) {
  engine::testing::World world;
  Animations animations;
  auto* room = GameObject::Create("Aquarium")->AddComponent<C_GameFish>();
  auto* fish = animations.Character<C_Fish>("Fish", {}, animations.Controller());
  fish->mc_Game = engine::Ref<C_GameFish>(room);
  world.RunFrames(1);
  struct Case {
    bool sleepy;
    int asked;
    int set;
  };
  for (const Case& c : {Case{false, 1, 1}, Case{false, 3, 3}, Case{false, 4, 4}, Case{true, 1, 5},
                        Case{true, 3, 5}, Case{true, 4, 4}}) {
    // One fish serves all the cases, so the room's flag must be read at each call and not
    // remembered from the start.
    room->m_TimeToSleep = c.sleepy;
    fish->f_SetAnimation(c.asked);
    EXPECT_EQ(AnimatorOf(fish)->GetInteger("Game"), c.set) << c.sleepy << " " << c.asked;
  }
}

// The giraffe keeps the kids' pace, 5 units a second: 2 units take 0.4 s. Both the jump and the
// collider must wait for the arrival, so they are checked half way too.
TEST(GirafTest, AtTheEndOfItsWalkTheGiraffeJumpsAndItsColliderCoversTheBed) {
  engine::testing::World world;
  Animations animations;
  auto* giraffe = animations.Character<C_Giraf>("Giraffe", {0, 0, 0}, animations.Controller());
  // The box is added after the giraffe's own component, so the giraffe cannot rely on finding it
  // at the moment it is added itself.
  auto* box = giraffe->gameObject()->AddComponent<engine::BoxCollider>();
  box->SetEnabled(false);
  world.RunFrames(1);

  giraffe->MoveTo({2, 0, 0});  // 0.4 s
  world.RunFor(0.2);
  EXPECT_FALSE(AnimatorOf(giraffe)->GetBool("jump"));
  EXPECT_FALSE(box->enabled());
  world.RunFor(0.2 + kFrame);
  ExpectAt(giraffe, {2, 0, 0}, "arrived");
  EXPECT_TRUE(AnimatorOf(giraffe)->GetBool("jump"));
  EXPECT_TRUE(box->enabled());
  EXPECT_EQ(box->center(), Vector3(5.21f, 2.36f, 0.0f));
  EXPECT_FALSE(AnimatorOf(giraffe)->GetBool("UpLadder")) << "giraffes have no ladder";
}

// Here depth counts, unlike with the kids: (3, 0, 4) is 5 units away, and at 0.3 s a unit that
// takes 1.5 s.
TEST(AdultWalkTest, GrownUpsWalkWithMoveOnAtAThirdOfASecondPerUnit) {
  engine::testing::World world;
  Animations animations;
  auto* adult = animations.Character<C_Char>("Mum", {0, 0, 0}, animations.Controller());
  Animator* animator = AnimatorOf(adult);
  world.RunFrames(1);

  adult->MoveTo({3, 0, 4});  // 5 units in space: 1.5 s
  EXPECT_TRUE(animator->GetBool("move"));
  world.RunFor(0.75);
  ExpectAt(adult, {1.5f, 0, 2}, "half way");
  // A new walk in the middle of another starts from the present place, and "move" must stay on
  // across the change. From (1.5, 0, 2) it is 2 units, 0.6 s.
  adult->MoveTo({1.5f, 0, 0});  // from there, 2 units: 0.6 s
  EXPECT_TRUE(animator->GetBool("move")) << "still walking";
  // 0.5 s of the 0.6 s: still under way, so "move" may not drop early.
  world.RunFor(0.5);
  EXPECT_TRUE(animator->GetBool("move"));
  world.RunFor(0.1 + kFrame);
  ExpectAt(adult, {1.5f, 0, 0}, "arrived");
  EXPECT_FALSE(animator->GetBool("move"));
}

// The real start, for the room's sound list: localization and the audio facade up.
void Boot(engine::testing::World& world) {
  // ASSERT_TRUE returns from the function it stands in, so it needs a void one, and a failure here
  // leaves Boot but not the calling test.
  ASSERT_TRUE(world.RunUntil(
      [] {
        return Kedo::SceneLoaderBase::GetCurrentSceneName() == "MainMenu" &&
               !Kedo::SceneLoaderBase::IsLoadingLevel();
      },
      3.0));
}

// Starts in the game's first scene, where the other worlds in these tests take the default
// options.
engine::testing::WorldOptions GameWorld() {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  return options;
}

// The index a clip passes is not always the entry played: some characters shift it so that two can
// share one list. The table pins the shift for each.
TEST(RoomSoundTest, JoysAndVariantsPickTheirEntryOfTheRoomsList) {
  engine::testing::World world(GameWorld());
  Boot(world);
  Animations animations;
  // Holds the audio clips. It is declared after the world, so they too are destroyed before it.
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  auto* list = GameObject::Create("Sounds")->AddComponent<C_AudioInv>();
  for (int i = 0; i < 10; ++i) {
    const std::string name = "entry_" + std::to_string(i);
    // 4000 samples at 8000 a second make half a second of sound. No frame runs between the call
    // and the check, so it cannot have ended by then.
    std::vector<float> samples(4000, 0.01f);
    clips.emplace_back(engine::AudioClip::Create(name, samples, 1, 8000));
    Kedo::LocalizationManager::AddSound(clips.back().get(), false);
    // The room's list holds names only; the clip itself is found by that name, so each one is
    // registered as well.
    list->ml_Sounds_.push_back(name);
  }
  auto* grandma = animations.Character<C_Char>("Grandma", {}, animations.Controller());
  grandma->m_Grammy = true;
  auto* grandpa = animations.Character<C_Char>("Grandpa", {}, animations.Controller());
  auto* loaded = animations.Character<C_Giraf>("Giraffe", {}, animations.Controller());
  loaded->m_load = true;
  auto* plain = animations.Character<C_Giraf>("Giraffe2", {}, animations.Controller());
  world.RunFrames(1);

  struct Case {
    engine::Behaviour* who;
    const char* call;
    int index;
    int plays;
  };
  // Grandma plays the entry asked for, and without m_Grammy it is five further on: 2 becomes 7.
  // The giraffe with m_load plays 6 as 6, the one without plays 7, and f_PlaySoundPar does not
  // shift at all.
  for (const Case& c : {Case{grandma, "f_PlayJoy", 2, 2}, Case{grandpa, "f_PlayJoy", 2, 7},
                        Case{loaded, "f_PlaySound", 6, 6}, Case{plain, "f_PlaySound", 6, 7},
                        Case{plain, "f_PlaySoundPar", 6, 6}}) {
    c.who->gameObject()->SendMessage(c.call, c.index);
    // All ten entries are checked, so a second sound started by mistake fails the case too.
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(
          Kedo::Audio::AudioControllerBase::IsSoundPlaying("entry_" + std::to_string(i), false),
          i == c.plays)
          << c.who->name() << " " << c.call << "(" << c.index << "), entry " << i;
    }
    // Stops the effects before the next case; a sound still playing would count against it.
    Kedo::Audio::AudioController::Release(Kedo::Audio::StreamGroup::FX);
  }
  // 7 + 5 = 12, but the entries end at 9. An index past the end must give a warning and no crash.
  grandpa->f_PlayJoy(7);  // entry 12: the list is shorter
  EXPECT_TRUE(world.log.Contains(engine::LogType::Warning, "The sound list has no entry 12"));
}

// Runs the whole chain: the walk's arrival sets the trigger, the trigger starts the state, and the
// state's clip calls the kid, which reports to the room.
TEST(ClipEventsTest, AKidsJumpIntoBedShowsTheToyAndReportsLyingInBedAtItsEnd) {
  engine::testing::World world;
  Animations animations;
  engine::AnimationClip* jump = animations.Clip("jump_into_bed", R"({"length": 1.0, "events": [
      {"time": 0.1, "function": "f_ItemInHandsOn"},
      {"time": 0.5, "function": "f_ItemOff"},
      {"time": 1.0, "function": "f_InBadP"}]})");
  // Unlike the default controller this one has a transition, so the bed trigger leads to Jump.
  // Idle names no clip, hence the null in its place.
  auto* controller = animations.Controller(
      R"([{"name": "Idle", "transitions": [{"to": "Jump",
            "conditions": [{"parameter": "PeppaJumpToBed"}]}]},
          {"name": "Jump", "clip": "jump_into_bed"}])",
      {nullptr, jump});
  auto* room = GameObject::Create("Room")->AddComponent<C_Game3_BadRoom>();
  auto* kid = animations.Character<C_CharG3>("Kid", {0, 0, 0}, controller);
  kid->mc_Game = engine::Ref<C_Game3_BadRoom>(room);
  auto* toy = GameObject::Create("Toy")->AddComponent<engine::SpriteRenderer>();
  auto* in_bed = GameObject::Create("ToyInBed")->AddComponent<engine::SpriteRenderer>();
  // Only the toy in the hands is switched off beforehand, so that f_ItemInHandsOn has something to
  // change.
  toy->SetEnabled(false);
  kid->msr_ItemInHands = {engine::Ref<engine::SpriteRenderer>(toy)};
  kid->msr_Item = engine::Ref<engine::SpriteRenderer>(in_bed);
  world.RunFrames(1);

  kid->MoveTo({1, 0, 0});  // 0.2 s, then the jump
  // 0.2 s of walking and 0.6 s of the jump: past the events at 0.1 and 0.5, short of the one at
  // 1.0.
  world.RunFor(0.2 + 0.6);
  EXPECT_TRUE(AnimatorOf(kid)->GetCurrentAnimatorStateInfo().IsName("Jump"));
  EXPECT_TRUE(toy->enabled());
  EXPECT_FALSE(in_bed->enabled());
  EXPECT_FALSE(room->inBadP) << "not before the jump has ended";
  // Now about 1.1 s into the jump, just past the last event.
  world.RunFor(0.5);
  EXPECT_TRUE(room->inBadP);
  // The room keeps a flag for each bed, and this event may set only its own.
  EXPECT_FALSE(room->inbadG);
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "f_")) << world.log.Dump();
}

// What clips of the rooms call on each character, by name: each must reach it.
TEST(ClipEventsTest, EveryCallAClipMayMakeReachesItsCharacter) {
  engine::testing::World world;
  Animations animations;
  // The calls of one character, grouped by the argument they are sent with: none, a number or a
  // text.
  struct Calls {
    engine::Behaviour* who;
    std::vector<const char*> none;
    std::vector<const char*> with_int;
    std::vector<const char*> with_text;
  };
  const std::vector<Calls> table = {
      {animations.Character<C_CharG3>("Bear", {}, animations.Controller()),
       {"f_Reset", "f_ItemOn", "f_ItemOff", "f_ItemInHandsOn", "f_ItemInHandsOff", "f_InBadP",
        "f_InBadG", "RunToBed", "PersonGoSleep"},
       {"f_PlaySound", "f_Rotate"},
       {"f_SetAnimation"}},
      {animations.Character<C_CharG4Rebeka>("Rabbit", {}, animations.Controller()),
       {"f_Reset", "f_ItemOn", "f_ItemOff", "f_ItemOnTheFloorOn", "f_ItemOnTheFloorOff",
        "f_ItemInHandsOn", "f_ItemInHandsOff", "f_BoxColof", "RunToBed", "InBed", "f_Load"},
       {"f_PlaySiund", "f_PlaySound", "f_Rotate"},
       {"f_SetAnimation"}},
      {animations.Character<C_Giraf>("Giraffe", {}, animations.Controller()),
       {"f_Reset", "f_SpriteOff", "f_SpritePlaneOFF", "f_SpritePlaneOn", "f_SpriteHorseOFF",
        "f_SpriteHorseOn", "f_BoxColBedOn", "f_BoxColof", "f_Load", "RunToBed", "InBed", "f_ItemOn",
        "f_ItemOff", "f_ItemInHandsOn", "f_ItemInHandsOff"},
       {"f_PlaySound", "f_PlaySoundPar", "f_Rotate"},
       {"f_SetAnimation"}},
      {animations.Character<C_Char>("Grown-up", {}, animations.Controller()),
       {"f_Reset", "f_SetJoy", "f_TvOn", "f_TvOnWhiteNoise", "f_BoxOn", "f_BoxOff", "InBad",
        "RunToBed", "f_LoadMain", "f_PlayOneShot"},
       {"f_PlaySound", "f_PlayJoy", "f_SetAnimationJoy"},
       {"f_SetAnimation"}},
      {animations.Character<C_Fish>("Fish", {}, animations.Controller()),
       {"f_Tired", "f_Reset", "f_EndGame", "f_Play1", "f_Play2", "f_Feed", "f_Sleep",
        "f_DoNotWant"},
       {"f_SetAnimation", "f_PlaySound"},
       {}},
  };
  world.RunFrames(1);
  // The test gives these characters no room, no item and no sound list, so the handlers must also
  // cope with having nothing to work on.
  for (const Calls& calls : table) {
    GameObject* object = calls.who->gameObject();
    // SendMessage returns whether some component took the call, so a name that is renamed or not
    // registered shows up here and not as a clip that silently does nothing.
    for (const char* name : calls.none) EXPECT_TRUE(object->SendMessage(name)) << name;
    for (const char* name : calls.with_int) EXPECT_TRUE(object->SendMessage(name, 1)) << name;
    for (const char* name : calls.with_text)
      EXPECT_TRUE(object->SendMessage(name, std::string("run"))) << name;
  }
  EXPECT_FALSE(world.log.Contains(engine::LogType::Error, "")) << world.log.Dump();
}

// ---- The throw, the tap that starts it, the drag --------------------------------------------

engine::Camera* MakeCamera() {
  GameObject* object = GameObject::Create("Main Camera");
  // The tag is what Camera::main() looks for.
  object->SetTag("MainCamera");
  object->transform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  // Half the height of the view, so y runs from -3.6 to 3.6 and the presses at y -3 still fall on
  // the screen.
  camera->SetOrthographicSize(3.6f);
  return camera;
}

// Plain pointers into the world, which owns both objects; they must not be used after it.
struct Throw {
  Movement* movement;
  GameObject* target;
};

// Sets up a throw but does not start it: a test still has to call SetStartMove or press on the
// stone. The angle of 45 degrees may be changed before that.
Throw MakeThrow(Vector3 from, Vector3 to) {
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition(to);
  GameObject* stone = GameObject::Create("Stone");
  stone->transform()->SetPosition(from);
  auto* movement = stone->AddComponent<Movement>();
  movement->_target_point = engine::Ref<engine::Transform>(target->transform());
  movement->_firing_angle = 45.0f;
  movement->_point_prefab = engine::AssetRef<GameObject>("Movement/PathMarker");
  return {movement, target};
}

TEST(MovementTest, TheArcFollowsTheThrowFormulaLeavesAMarkerAtEachPointAndIsFlown) {
  engine::testing::World world;
  Throw thrown = MakeThrow({-4, -1, 0}, {2, -1, 0});
  Movement* movement = thrown.movement;
  world.RunFrames(1);
  EXPECT_FALSE(movement->flight().IsActive()) << "no throw until asked";

  // Only a request: the next frame takes it up, clears it and starts the flight.
  movement->SetStartMove(true);
  world.RunFrames(1);
  EXPECT_FALSE(movement->StartMove()) << "one throw per request";
  ASSERT_TRUE(movement->flight().IsActive());

  const float g = engine::Physics2D::gravity().magnitude();
  const float theta = 45.0f * 0.017453292f;
  // The speed that carries a throw over distance d at level height: v * v = d * g / sin(2 *
  // theta). Here d is 6, from x -4 to 2, and at 45 degrees the sine is 1.
  const float v = std::sqrt(6.0f / (std::sin(2 * theta) / g));
  const float vx = v * std::cos(theta);
  const float vy = v * std::sin(theta);
  std::vector<Vector3> markers;
  // Nothing else in this world has a sprite, so every renderer found is a marker.
  for (auto* renderer : engine::FindObjectsOfType<engine::SpriteRenderer>())
    markers.push_back(renderer->transform()->position());
  ASSERT_EQ(markers.size(), 25u);
  // Counts from 1 because the path leaves out the start: path()[0] is the place after 0.085 s, and
  // the 25th point is the place after 2.125 s.
  for (int i = 1; i <= 25; ++i) {
    const float t = 0.085f * static_cast<float>(i);
    const Vector3 expected{-4 + vx * t, -1 + vy * t - 0.5f * g * t * t, 0};
    const Vector3 point = movement->path()[static_cast<size_t>(i - 1)];
    EXPECT_NEAR(point.x, expected.x, 1e-4) << i;
    EXPECT_NEAR(point.y, expected.y, 1e-4) << i;
    EXPECT_EQ(point.z, 0.0f);
    EXPECT_EQ(markers[static_cast<size_t>(i - 1)], point) << "marker " << i;
  }

  // Up over the top of the arc and down past the start, turning in the picture plane only.
  float highest = -1.0f;
  // 57 frames are 0.95 s, half of the 1.9 s allowed for the flight. The height is sampled once a
  // frame, hence the wide tolerance on the top of the arc.
  for (int frame = 0; frame < 57; ++frame) {
    world.RunFrames(1);
    highest = std::max(highest, movement->transform()->position().y);
    const Vector3 euler = movement->transform()->eulerAngles();
    ASSERT_NEAR(euler.x, 0.0f, 1e-3) << frame;
    ASSERT_NEAR(euler.y, 0.0f, 1e-3) << frame;
  }
  // At 45 degrees the rise is a quarter of the distance whatever the gravity: 6 / 4 = 1.5, so the
  // top is at y 0.5.
  EXPECT_NEAR(highest, -1 + vy * vy / (2 * g), 0.05) << "the top of the arc";
  // The rest of the 1.9 s, with the 57 frames already run taken off and one added for rounding.
  world.RunFor(1.9 - 57 * kFrame + kFrame);
  EXPECT_FALSE(movement->flight().IsActive());
  // The flight ends at the last point of the path, which is not the same thing as the target.
  ExpectAt(movement, movement->path().back(), "at the arc's last point");
}

// Two throws that mirror each other must differ only in the sign of x. The left one is then given
// to the physics, and the right one gets an angle that cannot work.
TEST(MovementTest, ATargetOnTheLeftIsThrownToTheLeftAndPhysicsLaunchesTheBody) {
  engine::testing::World world;
  Throw right = MakeThrow({0, 0, 0}, {3, 0, 0});
  Throw left = MakeThrow({0, 0, 0}, {-3, 0, 0});
  auto* body = left.movement->gameObject()->AddComponent<engine::Rigidbody2D>();
  // Kinematic, so that the body waits in place until the throw; the launch has to switch that off.
  body->SetIsKinematic(true);
  world.RunFrames(1);
  const Vector2 to_right = right.movement->LaunchVelocity();
  const Vector2 to_left = left.movement->LaunchVelocity();
  EXPECT_GT(to_right.x, 0.0f);
  EXPECT_FLOAT_EQ(to_left.x, -to_right.x);
  EXPECT_FLOAT_EQ(to_left.y, to_right.y);

  left.movement->_use_physics = true;
  left.movement->SetStartMove(true);
  world.RunFrames(1);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_FALSE(left.movement->flight().IsActive()) << "the physics flies it";
  // The right stone has not been thrown yet, so a marker found here could only come from the
  // physics throw.
  EXPECT_TRUE(engine::FindObjectsOfType<engine::SpriteRenderer>().empty()) << "no markers";

  // At 90 degrees sin(2 * theta) is about 0, and the formula would divide by it. The request must
  // end in a warning and no flight.
  right.movement->_firing_angle = 90.0f;  // straight up never lands on the target
  right.movement->SetStartMove(true);
  world.RunFrames(1);
  EXPECT_FALSE(right.movement->flight().IsActive());
  EXPECT_TRUE(world.log.Contains(engine::LogType::Warning, "no arc reaches the target"));
}

// Turns a place in the world into the pixel a finger would press there; the depth is dropped.
Vector2 ScreenPointOf(Vector3 world) {
  const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

// The three presses that must not count come first, and none may leave a request behind that would
// start the throw later.
TEST(InputCheckTest, APressStartsTheThrowOnlyWhenItsOwnObjectIsTopmost) {
  engine::testing::World world;
  MakeCamera();
  Throw thrown = MakeThrow({-3, 0, 0}, {3, 0, 0});
  GameObject* stone = thrown.movement->gameObject();
  stone->AddComponent<engine::BoxCollider2D>()->SetSize({1.2f, 1.2f});
  stone->AddComponent<InputCheck>();
  // Has a collider but no InputCheck, so a press on it hits something and still must not reach the
  // stone.
  GameObject* leaf = GameObject::Create("Leaf");
  leaf->transform()->SetPosition({3, 2, 0});
  leaf->AddComponent<engine::BoxCollider2D>()->SetSize({1.2f, 1.2f});
  world.RunFrames(1);

  world.TapWorld({3, 2, 0});
  world.RunFrames(1);
  EXPECT_FALSE(thrown.movement->flight().IsActive()) << "a press on another object";
  world.TapWorld({0, -3, 0});
  world.RunFrames(1);
  EXPECT_FALSE(thrown.movement->flight().IsActive()) << "a press on nothing";

  // A cloud made later lies over the stone: the press is the cloud's.
  GameObject* cloud = GameObject::Create("Cloud");
  cloud->transform()->SetPosition({-3, 0, 0});
  auto* cloud_box = cloud->AddComponent<engine::BoxCollider2D>();
  world.TapWorld({-3, 0, 0});
  world.RunFrames(1);
  EXPECT_FALSE(thrown.movement->flight().IsActive()) << "the stone is under the cloud";

  // Switching off the collider is enough to uncover the stone; the cloud object itself stays where
  // it is.
  cloud_box->SetEnabled(false);
  world.TapWorld({-3, 0, 0});
  world.RunFrames(1);
  EXPECT_TRUE(thrown.movement->flight().IsActive());
}

// The grip is the toy's place minus the finger's at the press. Adding it on each move keeps the
// toy from jumping to centre itself under the finger.
TEST(WhipMoveTest, DragsTheColliderUnderTheFingerKeepingTheGripUntilRelease) {
  engine::testing::World world;
  MakeCamera();
  auto* whip = GameObject::Create("Drag")->AddComponent<WhipMove>();
  GameObject* toy = GameObject::Create("Toy");
  // Starts at depth 3 on purpose: the drag must bring it to 0.
  toy->transform()->SetPosition({1, 1, 3});
  toy->AddComponent<engine::BoxCollider2D>()->SetSize({1.2f, 1.2f});
  world.RunFrames(1);
  using engine::detail::InputBackend;

  InputBackend::PointerDown(0, ScreenPointOf({1.3f, 1.2f, 0}));
  world.RunFrames(1);
  EXPECT_EQ(whip->_colliderTouched.get(), toy->GetComponent<engine::Collider2D>());
  // 1 - 1.3 = -0.3, and 1 - 1.2 = -0.2 for y. The tolerance leaves room for the way through screen
  // pixels.
  EXPECT_NEAR(whip->_offset.x, -0.3f, 0.02f);
  EXPECT_NEAR(whip->_offset.y, -0.2f, 0.02f);
  InputBackend::PointerMove(0, ScreenPointOf({-2, 0, 0}));
  world.RunFrames(1);
  // The finger at (-2, 0) plus the grip (-0.3, -0.2) gives (-2.3, -0.2).
  ExpectAt(toy->transform(), {-2.3f, -0.2f, 0}, "dragged, grip kept, in the picture plane");
  InputBackend::PointerUp(0, ScreenPointOf({-2, 0, 0}));
  world.RunFrames(1);
  // The pointer moves on with nothing pressed; a collider still held after the release would
  // follow it.
  InputBackend::MouseMove(ScreenPointOf({2, 2, 0}));
  world.RunFrames(1);
  ExpectAt(toy->transform(), {-2.3f, -0.2f, 0}, "released: it stays");

  // A press on nothing drags nothing.
  InputBackend::PointerDown(0, ScreenPointOf({5, -3, 0}));
  world.RunFrames(1);
  InputBackend::PointerMove(0, ScreenPointOf({4, -2, 0}));
  world.RunFrames(1);
  InputBackend::PointerUp(0, ScreenPointOf({4, -2, 0}));
  world.RunFrames(1);
  ExpectAt(toy->transform(), {-2.3f, -0.2f, 0}, "untouched");
}

}  // namespace
}  // namespace game
