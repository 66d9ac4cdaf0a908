/*
 * Runs the giraffe parents' room, where two characters share one bedtime. Start shows the sleeping
 * pair if the room's preference is 1; otherwise it starts play and a routine that sends them to
 * bed after 20 s. Update passes taps to f_ButClick and separately repeats a sleepy animation at a
 * fixed period. A bed tap and the routine both go through SendBothToBed, which changes the two
 * parents together, so testing the mother's `inBed` is enough to know that both were sent. The
 * lamp waits for each parent's own `m_inbed` before it saves the room as finished.
 */
#include "game/rooms/c_giraf_parents.h"

#include <string>

#include "game/characters/c_giraf.h"
#include "game/model/c_audio.h"
#include "game/rooms/room_input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace game {

NL_REGISTER_COMPONENT(C_GirafPArents, "custom");

namespace {
engine::Event<>& OnClickDadEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickDadEvent().Clear(); });
engine::Event<>& OnGoBedEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnGoBedEvent().Clear(); });

// The parents' box colliders move onto the bed with them: there a tap still finds each of them.
const engine::Vector3 kMamaInBed(3.87f, 2.39f, 0.0f);
const engine::Vector3 kPapaInBed(4.04f, 2.94f, 0.0f);

// Replaces the centre instead of shifting it, so a second call with the same value changes
// nothing. SendBothToBed can run twice and relies on this.
void MoveColliderToBed(C_Giraf* parent, engine::Vector3 centre) {
  if (!parent) return;
  if (auto* box = parent->gameObject()->GetComponent<engine::BoxCollider>()) box->SetCenter(centre);
}
}  // namespace

engine::Event<>& C_GirafPArents::OnClickDad() { return OnClickDadEvent(); }
engine::Event<>& C_GirafPArents::OnGoBed() { return OnGoBedEvent(); }

void C_GirafPArents::OnEnable() {
  if (btnBack) btnBack->onClick().AddListener(NL_BIND(this, &C_GirafPArents::Back));
}

void C_GirafPArents::OnDisable() {
  // Undoes the AddListener of OnEnable with the same binding; otherwise switching the object off
  // and on would leave Back registered twice.
  if (btnBack) btnBack->onClick().RemoveListener(NL_BIND(this, &C_GirafPArents::Back));
}

void C_GirafPArents::Start() {
  if (engine::Prefs::GetInt(kRoomKey) == 1)
    ShowFinished();
  else
    StartPlaying();
}

void C_GirafPArents::Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void C_GirafPArents::ShowFinished() {
  Show(btnSettings, false);
  Show(dark, true);
  if (btnBack) btnBack->gameObject()->SetActive(true);
  isLampOn = false;
  engine::Ref<C_Giraf> papa = mc_Papa;
  engine::Ref<C_Giraf> mama = mc_Mama;
  // The short delay lets the scene start first, so that its entry animation does not replace the
  // sleeping pose. Both references are copied into the callback and tested there, as either parent
  // may be gone by then.
  engine::tween::DOVirtual::DelayedCall(
      0.01f,
      [papa, mama] {
        if (papa) papa->f_SetAnimation(std::string("fallAsleepGiraffParents"));
        if (mama) mama->f_SetAnimation(std::string("fallAsleepGiraff"));
      },
      true);
}

void C_GirafPArents::StartPlaying() {
  Show(btnSettings, true);
  Show(dark, false);
  // Start of the first sleepy period that Update measures.
  m_Time = engine::Time::time();
  if (btnBack) btnBack->gameObject()->SetActive(false);
  C_Audio::PlayRandomStartPhrase(1);
  isLampOn = true;
  StartRoutine(GoToBedByThemselves());
}

void C_GirafPArents::Update() {
  if (const auto item = RoomInput::Poll(mc_GameItem).tapped) f_ButClick(*item);
  // The sleepy signal comes again every m_TimeToSleep seconds.
  const float now = engine::Time::time();
  // With a period of 12 s and a start at 100 s, the signal comes in the first frame after 112 s.
  // If that frame falls at 112.02 s, the next is due after 124.02 s: counting from the actual
  // frame means a long pause gives one signal, not a burst of missed ones.
  if (now > m_Time + m_TimeToSleep) {
    if (mc_Mama) mc_Mama->f_SetAnimation(std::string("sleep"), true);
    if (mc_Papa) mc_Papa->f_SetAnimation(std::string("sleep"), true);
    sleep = true;
    m_Time = now;
  }
}

void C_GirafPArents::f_ButClick(GameItem item) {
  // Both parents are required for any tap, so the cases below and TapParent can use them without
  // further tests.
  if (!mc_Papa || !mc_Mama) return;
  switch (item) {
    case GameItem::lamp:
      // Raised before the test, so a lamp tap that comes too early still counts as activity.
      OnClickDad().Invoke();
      // Both parents must report lying down; being sent to bed, which sets `inBed`, is not enough.
      // The `isLampOn` test keeps a second tap from repeating the phrase.
      if (!mc_Mama->m_inbed || !mc_Papa->m_inbed || !isLampOn) return;
      engine::Prefs::SetInt(kRoomKey, 1);
      isLampOn = false;
      C_Audio::PlayCompletePhrase();
      mc_Papa->f_SetAnimation(std::string("fallAsleepGiraffParents"));
      mc_Mama->f_SetAnimation(std::string("fallAsleepGiraff"));
      if (ma_Light) ma_Light->SetBool("light", true);
      return;
    case GameItem::papa:
      TapParent(*mc_Papa, "playDrum");
      return;
    case GameItem::mama:
      TapParent(*mc_Mama, "itAppleMama");
      return;
    case GameItem::bed:
      OnClickDad().Invoke();
      if (mc_Mama->inBed || !isLampOn) return;
      OnGoBed().Invoke();
      Show(lamp, true);
      Show(bed, false);
      SendBothToBed();
      return;
    default:
      engine::Debug::Log("default");
      return;
  }
}

// In bed (and the lamp on) a parent plays its bedtime act; before, it points at the bed.
void C_GirafPArents::TapParent(C_Giraf& parent, const char* inBedAnimation) {
  OnClickDad().Invoke();
  // `inbed` turns true as soon as the parents are sent, so a tap can start the bedtime act without
  // waiting for `m_inbed`.
  if (inbed && isLampOn) {
    Show(bed, false);
    parent.f_SetAnimation(std::string(inBedAnimation));
  } else {
    Show(bed, true);
    parent.f_SetAnimation(std::string("ACT_1"));
  }
}

// Both walk into bed in their animation; the lamp waits for both reports that they lie there.
void C_GirafPArents::SendBothToBed() {
  if (ms_lightSwitcher) ms_lightSwitcher->SetEnabled(true);
  // `inBed` means sent to bed. The lamp case reads `m_inbed`, which is not touched here.
  mc_Mama->inBed = true;
  mc_Papa->inBed = true;
  inbed = true;
  MoveColliderToBed(mc_Mama.get(), kMamaInBed);
  MoveColliderToBed(mc_Papa.get(), kPapaInBed);
  mc_Mama->f_SetAnimation(std::string("walk"), true);
  mc_Papa->f_SetAnimation(std::string("walk"), true);
}

// Runs its steps even when the child has sent the parents already.
engine::Coroutine C_GirafPArents::GoToBedByThemselves() {
  co_yield engine::Wait::Seconds(15);
  // The highlight is a hint to tap the bed, so it is left out when the parents have already been
  // sent.
  if (mc_Mama && !mc_Mama->inBed) Show(bed, true);
  co_yield engine::Wait::Seconds(5);
  if (!mc_Mama || !mc_Papa) co_return;
  Show(bed, false);
  // After a bed tap at 8 s this is the second call: flags and collider centres receive the values
  // they already hold, and the walk animation is requested again. OnGoBed is raised only by the
  // tap, not here.
  SendBothToBed();
  Show(lamp, true);
}

void C_GirafPArents::Back() {
  C_Audio::PlayCompletePhrase();
  // The button goes away after one press, so the phrase cannot be started again from it.
  if (btnBack) btnBack->gameObject()->SetActive(false);
}

void C_GirafPArents::Fields(engine::FieldVisitor& v) {
  v("ma_Light", ma_Light);
  v("mc_Papa", mc_Papa);
  v("mc_Mama", mc_Mama);
  v("ms_bed", ms_bed);
  v("ms_lightSwitcher", ms_lightSwitcher);
  v("m_TimeToSleep", m_TimeToSleep);
  v("bed", bed);
  v("lamp", lamp);
  v("btnBack", btnBack);
  v("dark", dark);
  v("btnSettings", btnSettings);
}

}  // namespace game
