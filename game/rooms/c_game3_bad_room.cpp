/*
 * Runs a bedroom from play to lights out. Start reads the room's preference: an unfinished room
 * begins playing and starts the automatic bedtime, a finished one is laid out asleep. Taps arrive
 * through Update and go to f_ButClick, where kids and toys play animations and either bed sends
 * both kids off. Each kid's m_inBed flag marks that it was sent, while inBadP and inbadG are set
 * later through messages. The lamp completes the room only once both of those are set and the
 * light is still on.
 */
#include "game/rooms/c_game3_bad_room.h"

#include "game/characters/c_char_g3.h"
#include "game/menu/c_switch_click.h"
#include "game/model/c_audio.h"
#include "game/model/c_audio_inv.h"
#include "game/rooms/room_input.h"
#include "platform/animation.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/prefs.h"
#include "platform/static_state.h"
#include "platform/time.h"

namespace game {

NL_REGISTER_COMPONENT(C_Game3_BadRoom, "custom");

namespace {
// Static, so listeners subscribe without holding the room; the reset clears them, as they would
// otherwise outlast it.
engine::Event<>& OnClickMurraEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickMurraEvent().Clear(); });
engine::Event<>& onGoBadEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { onGoBadEvent().Clear(); });

constexpr const char* kPrefKey = "BadRoom";
constexpr float kSleepyAfter = 15.0f;  // the kids refuse to play, the beds light up
constexpr float kBedtimeAfter = 5.0f;  // then, if nobody tapped a bed, off to bed
// Where a finished room shows the kids asleep (the scene's beds are drawn around them).
constexpr engine::Vector3 kBoyAsleepAt{5.0f, -5.56f, 0.0f};
constexpr engine::Vector3 kGirlAsleepAt{2.4f, 1.0f, 0.0f};

// Unset references are skipped, so a scene may leave optional objects unassigned.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& list, bool on) {
  for (const auto& go : list) SetActive(go, on);
}
void SetEntryActive(const std::vector<engine::Ref<engine::GameObject>>& list, size_t i, bool on) {
  // A list shorter than expected is tolerated: an index past its end does nothing.
  if (i < list.size()) SetActive(list[i], on);
}
void EnableCollider(const engine::Ref<engine::BoxCollider>& collider, bool on) {
  if (collider) collider->SetEnabled(on);
}
void Trigger(const engine::Ref<C_CharG3>& kid, const char* trigger) {
  if (kid) kid->f_SetAnimation(trigger);
}
// True from the moment the kid is sent, not from its arrival; a missing kid counts as not sent.
bool KidSent(const engine::Ref<C_CharG3>& kid) { return kid && kid->m_inBed; }
// The room's going-to-bed sounds: every effect stops for the new one.
void ReleaseAndPlay(int index) {
  if (C_AudioInv* list = C_AudioInv::Instance()) {
    list->f_Release();
    list->f_PLaySound(index);
  }
}
// The camera's glide towards the beds.
void CameraTowardsBeds() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  if (auto* animator = camera->GetComponent<engine::Animator>()) animator->SetBool("cam", true);
}
}  // namespace

engine::Event<>& C_Game3_BadRoom::OnClickMurra() { return OnClickMurraEvent(); }
engine::Event<>& C_Game3_BadRoom::onGoBad() { return onGoBadEvent(); }

// Reached by name through Messages. Together with InBadG it unlocks the lamp.
void C_Game3_BadRoom::InBadP() {
  inBadP = true;
  engine::Debug::Log("InBadP");
}

void C_Game3_BadRoom::InBadG() {
  inbadG = true;
  engine::Debug::Log("InBadG");
}

// [SECTION] Start

void C_Game3_BadRoom::OnEnable() {
  if (btnBack) btnBack->onClick().AddListener(NL_BIND(this, &C_Game3_BadRoom::Back));
}

void C_Game3_BadRoom::OnDisable() {
  // Removes the same object and method pair that OnEnable added, so that enabling again does not
  // stack a second listener.
  if (btnBack) btnBack->onClick().RemoveListener(NL_BIND(this, &C_Game3_BadRoom::Back));
}

void C_Game3_BadRoom::Start() {
  // A missing key reads as 0, so a room never visited starts in play.
  if (engine::Prefs::GetInt(kPrefKey, 0) == 0) {
    StartPlaying();
  } else {
    ShowFinished();
  }
}

void C_Game3_BadRoom::StartPlaying() {
  SetActive(btnSettings, true);
  if (btnBack) btnBack->gameObject()->SetActive(false);
  // Update measures the refusal time from here, and the routine below starts its own wait at the
  // same moment, so both reach 15 seconds at about the same time.
  m_time = engine::Time::time();
  StartRoutine(AutoBedtime());
  C_Audio::PlayRandomStartPhrase(0);
  isLightOn = true;
}

// A room finished earlier in the evening: the kids asleep in the dark, the back button out.
void C_Game3_BadRoom::ShowFinished() {
  // Fires the switch's click listeners from code, since no one taps it on this path.
  if (switchCLick) switchCLick->on_click.Invoke();
  SetActive(btnSettings, false);
  EnableCollider(bedCol, false);
  if (btnBack) btnBack->gameObject()->SetActive(true);
  if (mc_George) mc_George->transform()->SetPosition(kBoyAsleepAt);
  if (mc_Peppa) mc_Peppa->transform()->SetPosition(kGirlAsleepAt);
  SetAllActive(toys, false);
  SetAllActive(beds, false);
  // With the light off, taps on the lamp and the beds are ignored. No bedtime routine is started
  // here either, so the kids stay where they were placed.
  isLightOn = false;
  SetActive(ms_Dark, true);
  if (mc_Peppa) mc_Peppa->f_Rotate(-1);
  Trigger(mc_George, "GeorgeSleep");
  Trigger(mc_Peppa, "PeppaSleep");
}

// [SECTION] Input

void C_Game3_BadRoom::Update() {
  const RoomInputFrame input = RoomInput::Poll(mc_GameItem);
  if (!input.goesOn) return;
  if (input.tapped) f_ButClick(*input.tapped);
  // Checked after the tap, so a tap in the frame that passes 15 seconds still gets a playful
  // answer. Nothing in this class lowers the flag again.
  if (engine::Time::time() > m_time + kSleepyAfter) m_TimeToSleep = true;
}

void C_Game3_BadRoom::f_ButClick(GameItem item) {
  switch (item) {
    case GameItem::lamp:
      // The lamp's collider is enabled once both kids are sent, which can be before both arrival
      // flags are set; a tap in between does nothing. Complete puts the light out, so a second tap
      // cannot complete the room again.
      if (inBadP && inbadG && isLightOn) Complete();
      break;
    case GameItem::peppa:
      TapKid(mc_Peppa.get(), true);
      break;
    case GameItem::georg:
      OnClickMurra().Invoke();
      TapKid(mc_George.get(), false);
      break;
    case GameItem::dino:
      OnClickMurra().Invoke();
      // Entry 1 of the toys is the dino and entry 0 the bear; each is hidden as its kid starts the
      // matching animation.
      SetEntryActive(toys, 1, false);
      Trigger(mc_George, "GeorgeDino");
      break;
    case GameItem::bear:
      OnClickMurra().Invoke();
      SetEntryActive(toys, 0, false);
      Trigger(mc_Peppa, "PeppaBear");
      break;
    case GameItem::bedpepa:
    case GameItem::bedgeorge:
      if (!isLightOn) break;
      SetAllActive(toys, false);
      OnClickMurra().Invoke();
      // Stopped before the kids are sent; otherwise the routine would go on to light up the beds
      // or send the kids itself.
      StopAllRoutines();  // the automatic bedtime
      GoSleepH();
      GoSleepG();
      break;
    default:
      engine::Debug::Log("default");
      break;
  }
}

// A tap on a kid: the first one brings the toys out; late in the evening the kid refuses,
// otherwise it plays. The upper-bunk kid's taps each count for the hints (so her first tap
// counts twice); the other kid's tap was counted by the caller.
void C_Game3_BadRoom::TapKid(C_CharG3* kid, bool hintEach) {
  if (!isClickPerson && isLightOn) {
    if (hintEach) OnClickMurra().Invoke();
    SetAllActive(toys, true);
    isClickPerson = true;
  }
  if (hintEach) OnClickMurra().Invoke();
  if (!kid) return;
  // Refusal needs the light on as well as the late hour.
  if (m_TimeToSleep && isLightOn) {
    kid->f_SetAnimation("DoNotWontPlay");
  } else {
    RandomJoy(kid);
  }
}

void C_Game3_BadRoom::RandomJoy(C_CharG3* kid) {
  randomAnim = engine::Random::Range(1, 3);
  kid->f_SetAnimation(randomAnim == 1 ? "joy" : "joy_2");
}

// [SECTION] Bedtime

void C_Game3_BadRoom::GoSleepH() {
  // Both a bed tap and the automatic bedtime lead here, so a kid already sent is left alone and
  // its sound and walk do not restart.
  if (!mc_Peppa || mc_Peppa->m_inBed) return;
  onGoBad().Invoke();
  Trigger(mc_Peppa, "run");
  SetEntryActive(beds, 0, false);
  mc_Peppa->f_ItemOn();
  mc_Peppa->f_ItemInHandsOff();
  // Set before the lamp check, so whichever kid goes second finds the other one sent and enables
  // the lamp. When the girl goes first, the lamp stays off here and GoSleepG turns its collider
  // on.
  mc_Peppa->m_inBed = true;
  if (mc_George && mc_George->m_inBed) EnableCollider(m_lamp, true);
  ReleaseAndPlay(4);
  EnableCollider(bedCol, false);
  CameraTowardsBeds();
  mc_Peppa->f_Rotate(-1);
  mc_Peppa->MoveTo(m_StairsUpPeppa);  // then up the ladder to m_PeppaGoBad
  // Raised last, once the target and the facing are set.
  mc_Peppa->canMove = true;
}

// The boy's counterpart of GoSleepH, with the same guard and lamp check. It uses bed entry 1 and
// sound 5, walks to a single target, and leaves the facing and the bed collider as they are.
void C_Game3_BadRoom::GoSleepG() {
  if (!mc_George || mc_George->m_inBed) return;
  onGoBad().Invoke();
  Trigger(mc_George, "run");
  SetEntryActive(beds, 1, false);
  mc_George->f_ItemOn();
  mc_George->f_ItemInHandsOff();
  mc_George->m_inBed = true;
  if (mc_Peppa && mc_Peppa->m_inBed) EnableCollider(m_lamp, true);
  ReleaseAndPlay(5);
  CameraTowardsBeds();
  mc_George->MoveTo(m_GoergeGoBad);
  mc_George->canMove = true;
}

// Runs from the start of play: at 15 seconds the toys go and the beds light up, at 20 seconds both
// kids are sent. A bed tap before then cancels it.
engine::Coroutine C_Game3_BadRoom::AutoBedtime() {
  co_yield engine::Wait::Seconds(kSleepyAfter);
  SetAllActive(toys, false);
  // The beds are lit as a hint, so this is skipped if either kid is already on its way.
  if (!KidSent(mc_Peppa) && !KidSent(mc_George)) SetAllActive(beds, true);
  co_yield engine::Wait::Seconds(kBedtimeAfter);
  GoSleepH();
  GoSleepG();
  // Each kid hides only its own bed entry, and only if it was not sent before; this clears the
  // whole list.
  SetAllActive(beds, false);
  SetActive(switchBase, true);
}

// [SECTION] Completion and leaving

void C_Game3_BadRoom::Complete() {
  // Saved first, so that the next visit opens in the finished state even if the room is left
  // during the phrase.
  engine::Prefs::SetInt(kPrefKey, 1);
  SetAllActive(toys, false);
  SetAllActive(beds, false);
  isLightOn = false;
  C_Audio::PlayCompletePhrase();
  SetActive(ms_Dark, true);
  Trigger(mc_George, "GeorgeSleep");
  Trigger(mc_Peppa, "PeppaSleep");
}

// The back button of a finished room: the good-night phrase once more, then home.
void C_Game3_BadRoom::Back() {
  C_Audio::PlayCompletePhrase();
  // Hidden at once, so that a second press cannot start the phrase again.
  if (btnBack) btnBack->gameObject()->SetActive(false);
}

// Leaves out m_time and randomAnim, which the code sets while the room runs.
void C_Game3_BadRoom::Fields(engine::FieldVisitor& v) {
  v("ms_Dark", ms_Dark);
  v("m_StairsUpPeppa", m_StairsUpPeppa);
  v("m_PeppaGoBad", m_PeppaGoBad);
  v("mc_Peppa", mc_Peppa);
  v("mc_George", mc_George);
  v("m_GoergeGoBad", m_GoergeGoBad);
  v("m_lamp", m_lamp);
  v("m_TimeToSleep", m_TimeToSleep);
  v("inbadG", inbadG);
  v("inBadP", inBadP);
  v("destCam", destCam);
  v("ml_Kids", ml_Kids);
  v("isLightOn", isLightOn);
  v("isClickPerson", isClickPerson);
  v("toys", toys);
  v("beds", beds);
  v("switchBase", switchBase);
  v("btnBack", btnBack);
  v("bedCol", bedCol);
  v("btnSettings", btnSettings);
  v("switchCLick", switchCLick);
}

// These names are how the two arrival flags get set from outside; without them the lamp would
// never complete the room.
void C_Game3_BadRoom::Messages(engine::MessageTable& t) {
  t.Add("InBadP", &C_Game3_BadRoom::InBadP);
  t.Add("InBadG", &C_Game3_BadRoom::InBadG);
}

}  // namespace game
