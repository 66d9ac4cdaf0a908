/*
 * Runs a bedroom in which two kids play with toys, walk to their beds and fall asleep when the
 * lamp is tapped. GoSleepRebeca is the bedtime for both kids, the brother following one second
 * later, while GoSleepBro sends him alone; either one stops the AutoGoSleep routine. Two similar
 * flags carry the state: m_inBed is set here as soon as a kid is sent off, and m_inbed is what the
 * lamp tests before it ends the room.
 */
#include "game/rooms/c_game_rebeka_bad_room.h"

#include "game/characters/c_char_g4_rebeka.h"
#include "game/model/c_audio.h"
#include "game/rooms/room_input.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/prefs.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace game {

NL_REGISTER_COMPONENT(C_GameRebeka_BadRoom, "custom");

namespace {
engine::Event<>& OnClickRebecaEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickRebecaEvent().Clear(); });
engine::Event<>& OnGoBedEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnGoBedEvent().Clear(); });
// Holds the room that instance() returns; it is empty before Awake and after the room is
// destroyed.
engine::Ref<C_GameRebeka_BadRoom>& Current() {
  static engine::Ref<C_GameRebeka_BadRoom> current;
  return current;
}
NL_STATIC_RESET([] { Current() = {}; });

constexpr float kHighlightsAt = 15.0f;    // seconds after the start
constexpr float kBedtimeAfter = 5.0f;     // seconds after the highlights
constexpr float kBrotherFollows = 1.0f;   // seconds after the girl sets off
constexpr float kSleepPoseDelay = 0.01f;  // just after the scene has started
// The whole room, seen when the brother goes to bed alone.
constexpr float kWideViewSize = 6.64f;
constexpr engine::Vector3 kWideViewPosition{1.81f, -0.34f, -10.0f};
// Where the finished room shows the kids asleep.
constexpr engine::Vector3 kBrotherAsleep{-5.137f, -5.52f, 0.0f};
constexpr engine::Vector3 kGirlAsleep{-2.55f, 1.02f, 0.0f};
}  // namespace

engine::Event<>& C_GameRebeka_BadRoom::OnClickRebeca() { return OnClickRebecaEvent(); }
engine::Event<>& C_GameRebeka_BadRoom::OnGoBed() { return OnGoBedEvent(); }
C_GameRebeka_BadRoom* C_GameRebeka_BadRoom::instance() { return Current().get(); }

void C_GameRebeka_BadRoom::Awake() { Current() = engine::Ref<C_GameRebeka_BadRoom>(this); }

void C_GameRebeka_BadRoom::OnEnable() {
  if (btnBack) btnBack->onClick().AddListener(NL_BIND(this, &C_GameRebeka_BadRoom::Back));
}

void C_GameRebeka_BadRoom::OnDisable() {
  if (btnBack) btnBack->onClick().RemoveListener(NL_BIND(this, &C_GameRebeka_BadRoom::Back));
}

void C_GameRebeka_BadRoom::OnDestroy() {
  // Clears the reference only if it still points here. If room B woke after room A, destroying A
  // must leave B registered.
  if (Current().get() == this) Current() = {};
}

void C_GameRebeka_BadRoom::SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// [SECTION] Start

void C_GameRebeka_BadRoom::Start() {
  // Any stored value other than 1, including a missing key, starts normal play.
  if (engine::Prefs::GetInt(kPrefKey, 0) == 1)
    ShowFinished();
  else
    StartPlaying();
}

void C_GameRebeka_BadRoom::ShowFinished() {
  if (switchCLick) switchCLick->OnEndPhrasePlayed();
  SetActive(btnSettings, false);
  if (btnBack) btnBack->gameObject()->SetActive(true);
  // The kids are already in bed, so the bed must take no more taps.
  if (bedBoxCol) bedBoxCol->SetEnabled(false);
  if (mc_George) mc_George->transform()->SetPosition(kBrotherAsleep);
  if (mc_Peppa) mc_Peppa->transform()->SetPosition(kGirlAsleep);
  isLampOn = false;
  SetActive(ms_Dark, true);
  // The kids' animators take their sleeping pose once they have started.
  engine::tween::DOVirtual::DelayedCall(kSleepPoseDelay,
                                        NL_BIND(this, &C_GameRebeka_BadRoom::SleepPoseAfterStart))
      .SetTarget(this);
}

// Kept apart from ShowFinished because it has to run a moment later. The brother is turned the
// same way as for his walk to bed.
void C_GameRebeka_BadRoom::SleepPoseAfterStart() {
  if (mc_George) {
    mc_George->f_Rotate(-1);
    mc_George->f_SetAnimation("BratherSleep");
  }
  if (mc_Peppa) mc_Peppa->f_SetAnimation("RebbecaSleep");
}

void C_GameRebeka_BadRoom::StartPlaying() {
  SetActive(btnSettings, true);
  if (btnBack) btnBack->gameObject()->SetActive(false);
  m_Time = engine::Time::time();
  C_Audio::PlayRandomStartPhrase(0);
  isLampOn = true;
  StartRoutine(AutoGoSleep());
}

// [SECTION] Input

void C_GameRebeka_BadRoom::Update() {
  if (const auto item = RoomInput::Poll(mc_GameItem).tapped) f_ButClick(*item);
}

// [SECTION] Taps

void C_GameRebeka_BadRoom::f_ButClick(GameItem item) {
  switch (item) {
    case GameItem::lamp:
      // Both kids must exist and lie in bed with the light still on. An earlier tap does nothing
      // and counts as no activity, and the unchecked uses of both kids below rely on this test.
      if (!(mc_George && mc_George->m_inbed && mc_Peppa && mc_Peppa->m_inbed && isLampOn)) return;
      engine::Prefs::SetInt(kPrefKey, 1);
      // Clears whatever highlights and toys are still showing, so none remain visible in the dark
      // room.
      SetActive(bedDown, false);
      SetActive(bedUp, false);
      SetActive(dino, false);
      SetActive(carrot, false);
      isLampOn = false;
      C_Audio::PlayCompletePhrase();
      engine::Debug::Log("lamp");
      SetActive(ms_Dark, true);
      mc_George->f_SetAnimation("BratherSleep");
      mc_Peppa->f_SetAnimation("RebbecaSleep");
      return;
    case GameItem::peppa:
      // Once wantToSleep is set, her taps are ignored completely.
      if (!isLampOn || !mc_Peppa || mc_Peppa->wantToSleep) return;
      // Only the first kid tap counts for the hint chain here.
      ShowToysOnFirstClick();
      PlayRandomJoy(mc_Peppa.get());
      return;
    case GameItem::georg:
      if (!isLampOn || !mc_George) return;
      // Raised on each of his taps. That is why the toys are shown inline below:
      // ShowToysOnFirstClick raises the event itself, and the first tap would count twice.
      OnClickRebeca().Invoke();
      if (isFirstClick) {
        isFirstClick = false;
        SetActive(carrot, true);
        SetActive(dino, true);
      }
      PlayRandomJoy(mc_George.get());
      return;
    case GameItem::dino:
      if (!isLampOn) return;
      OnClickRebeca().Invoke();
      // A tapped toy stays away, since isFirstClick is already used up when it came out through a
      // kid tap.
      SetActive(dino, false);
      if (mc_George) mc_George->f_SetAnimation("GeorgeDino");
      return;
    case GameItem::bear:
      if (!isLampOn) return;
      OnClickRebeca().Invoke();
      // The bear item stands for the carrot object, so this tap hides carrot.
      SetActive(carrot, false);
      if (mc_Peppa) mc_Peppa->f_SetAnimation("RebbecaToy");
      return;
    case GameItem::bedpepa:
      OnClickRebeca().Invoke();
      GoSleepRebeca();
      SetActive(dino, false);
      SetActive(carrot, false);
      return;
    case GameItem::bedgeorge:
      OnClickRebeca().Invoke();
      GoSleepBro();
      return;
    default:
      engine::Debug::Log("default");
      return;
  }
}

void C_GameRebeka_BadRoom::ShowToysOnFirstClick() {
  // Shared with the brother's branch: whichever kid is tapped first brings out both toys, and the
  // other kid's first tap no longer does.
  if (!isFirstClick) return;
  isFirstClick = false;
  OnClickRebeca().Invoke();
  SetActive(carrot, true);
  SetActive(dino, true);
}

void C_GameRebeka_BadRoom::PlayRandomJoy(C_CharG4Rebeka* kid) {
  // Yields 2 or 3, which select joyRabbit_1 and joyRabbit_2. The kid is not checked here, so
  // callers must pass one that exists.
  randomAnim = engine::Random::Range(2, 4);
  kid->f_SetAnimation(randomAnim == 2 ? "joyRabbit_1" : "joyRabbit_2");
}

// [SECTION] Bedtime

void C_GameRebeka_BadRoom::GoSleepRebeca() {
  OnGoBed().Invoke();
  // Ends AutoGoSleep; otherwise a bed tap at 10 s would be followed by bed highlights at 15 s and
  // a second bedtime at 20 s.
  StopAllRoutines();
  SetActive(carrot, false);
  SetActive(dino, false);
  SetActive(bedUp, false);
  if (mc_Peppa) mc_Peppa->m_inBed = true;
  // The brother is marked now, although he starts walking a second later, so a tap on his bed in
  // between does not send him separately.
  if (mc_George) mc_George->m_inBed = true;
  if (ma_AnimatorCam) ma_AnimatorCam->SetBool("move", true);
  if (bedBoxCol) bedBoxCol->SetEnabled(false);
  if (mc_Peppa) {
    mc_Peppa->f_SetAnimation("walk");
    mc_Peppa->canMove = true;
    mc_Peppa->MoveTo(m_StairsUpPeppa);  // the ladder leg follows by itself
  }
  // Found by name through Messages. It comes after StopAllRoutines, which clears only what was
  // running before.
  Invoke("GoSleepGeorgeLater", kBrotherFollows);
  SetActive(switchLight, true);
}

void C_GameRebeka_BadRoom::GoSleepGeorgeLater() {
  // Checked again because the call arrives on its own a second later, and he may not be assigned.
  if (!mc_George) return;
  mc_George->f_Rotate(-1);
  mc_George->f_SetAnimation("walk");
  mc_George->canMove = true;
  mc_George->MoveTo(m_GoergeGoBad);
}

void C_GameRebeka_BadRoom::GoSleepBro() {
  // Leaves early when he is already on his way, from here or from GoSleepRebeca, so the event and
  // the walk are not repeated.
  if (!mc_George || mc_George->m_inBed) return;
  OnGoBed().Invoke();
  // The automatic bedtime ends here too, so its highlights at 15 s and its call at 20 s no longer
  // come.
  StopAllRoutines();
  SetActive(carrot, false);
  SetActive(dino, false);
  SetActive(bedDown, false);
  mc_George->m_inBed = true;
  // Sets the view directly, while GoSleepRebeca moves it through the camera's animator. Without a
  // main camera he still goes to bed.
  if (engine::Camera* camera = engine::Camera::main()) {
    camera->SetOrthographicSize(kWideViewSize);
    camera->transform()->SetPosition(kWideViewPosition);
  }
  mc_George->f_SetAnimation("walk");
  mc_George->canMove = true;
  mc_George->MoveTo(m_GoergeGoBad);
}

// Highlights both beds at 15 s and starts bedtime at 20 s, the sum of the two waits. No check is
// needed after a wait, because both bedtime methods stop the routine.
engine::Coroutine C_GameRebeka_BadRoom::AutoGoSleep() {
  if (mc_Peppa && mc_Peppa->m_inBed) co_return;
  co_yield engine::Wait::Seconds(kHighlightsAt);
  SetActive(bedDown, true);
  SetActive(bedUp, true);
  // The toys go away as the beds light up. A first kid tap at 17 s would still bring them out, and
  // GoSleepRebeca then hides them again.
  SetActive(dino, false);
  SetActive(carrot, false);
  co_yield engine::Wait::Seconds(kBedtimeAfter);
  SetActive(bedDown, false);
  SetActive(bedUp, false);
  GoSleepRebeca();  // stops this routine; its last step still runs to the end
  SetActive(switchLight, true);
}

void C_GameRebeka_BadRoom::Back() {
  C_Audio::PlayCompletePhrase();
  // Hidden after the press so the phrase cannot be started twice.
  if (btnBack) btnBack->gameObject()->SetActive(false);
}

// [SECTION] Scene data

void C_GameRebeka_BadRoom::Fields(engine::FieldVisitor& v) {
  v("ms_Dark", ms_Dark);
  v("ma_AnimatorCam", ma_AnimatorCam);
  v("m_StairsUpPeppa", m_StairsUpPeppa);
  v("m_PeppaGoBad", m_PeppaGoBad);
  v("m_GoergeGoBad", m_GoergeGoBad);
  v("mc_Peppa", mc_Peppa);
  v("mc_George", mc_George);
  v("m_TimeToSleep", m_TimeToSleep);
  v("isLampOn", isLampOn);
  v("dino", dino);
  v("carrot", carrot);
  v("bedUp", bedUp);
  v("bedDown", bedDown);
  v("switchLight", switchLight);
  v("bedBoxCol", bedBoxCol);
  v("btnBack", btnBack);
  v("btnSettings", btnSettings);
  v("switchCLick", switchCLick);
  v("isFirstClick", isFirstClick);
}

// GoSleepGeorgeLater must keep the exact name that GoSleepRebeca passes to Invoke, or the brother
// never sets off after her.
void C_GameRebeka_BadRoom::Messages(engine::MessageTable& t) {
  t.Add("GoSleepRebeca", &C_GameRebeka_BadRoom::GoSleepRebeca);
  t.Add("GoSleepBro", &C_GameRebeka_BadRoom::GoSleepBro);
  t.Add("GoSleepGeorgeLater", &C_GameRebeka_BadRoom::GoSleepGeorgeLater);
  t.Add("Back", &C_GameRebeka_BadRoom::Back);
}

}  // namespace game
