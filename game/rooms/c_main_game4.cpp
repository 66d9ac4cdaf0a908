/*
 * Runs the parents' bedroom for two scenes, bears and rabbits, which share the bedtime flow but
 * differ in tap reactions and in how a finished room is set up. Start picks the finished or the
 * playing state from a preference. In play, Update first handles taps and then moves the camera,
 * while AutoBedtime waits to send the parents if nobody has tapped the bed. Both ways end in
 * GoSleep, which marks the pair as sent (`m_inBed`), starts their walk and sets the camera
 * gliding. Lamp and parent taps depend on a second flag, `m_inBad`, which this class only reads.
 */
#include "game/rooms/c_main_game4.h"

#include "game/characters/c_char.h"
#include "game/characters/room_sound.h"
#include "game/menu/c_switch_click.h"
#include "game/model/c_audio.h"
#include "game/model/c_audio_inv.h"
#include "game/model/c_game_item.h"
#include "game/rooms/room_input.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace game {

NL_REGISTER_COMPONENT(C_MainGame4, "custom");

namespace {
engine::Event<>& OnClickPapaEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickPapaEvent().Clear(); });
engine::Event<>& OnGoBedEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnGoBedEvent().Clear(); });

// These names serve both as scene names and as preference keys, so changing one also makes the
// room lose its saved finished state.
constexpr const char* kBearsScene = "badRoomParents";
constexpr const char* kRabbitsScene = "badRoomRebbecaParents";
// The sound list's entries this room plays itself.
constexpr int kSoundToBed = 2;
constexpr int kSoundAskMama = 8;
constexpr int kSoundAskPapa = 9;
constexpr int kSoundMamaReadsOn = 10;
constexpr int kSoundPapaReadsOn = 11;
// The parents' tap boxes once they lie in bed, in their own collider's space.
constexpr engine::Vector3 kPapaInBedBox{3.0f, 2.7f, 0.0f};
constexpr engine::Vector3 kMamaInBedBox{7.36f, 2.8f, 0.0f};

// Accepts an unset reference, so a scene may leave out a highlight or button without a test at
// each call.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

engine::Event<>& C_MainGame4::OnClickPapa() { return OnClickPapaEvent(); }
engine::Event<>& C_MainGame4::OnGoBed() { return OnGoBedEvent(); }

// [SECTION] Lifecycle

void C_MainGame4::OnEnable() {
  if (btnBack) btnBack->onClick().AddListener(NL_BIND(this, &C_MainGame4::Back));
}

void C_MainGame4::OnDisable() {
  if (btnBack) btnBack->onClick().RemoveListener(NL_BIND(this, &C_MainGame4::Back));
}

void C_MainGame4::Start() {
  // A missing preference reads as 0, so a room that was never finished starts in play.
  if (engine::Prefs::GetInt(RoomKey(), 0) == 1) {
    ShowFinished();
  } else {
    StartUnfinished();
  }
}

void C_MainGame4::Update() {
  // Taps come before the camera, so a bed tap that sets `m_StartTimer` already moves the view in
  // the same frame.
  if (const auto item = RoomInput::Poll(mc_GameItem).tapped) f_ButClick(*item);
  MoveCamera();
}

// Every scene other than the bears' is treated as the rabbits' room.
bool C_MainGame4::IsBearsRoom() const {
  return engine::SceneManager::GetActiveScene().name() == kBearsScene;
}

std::string C_MainGame4::RoomKey() const { return IsBearsRoom() ? kBearsScene : kRabbitsScene; }

// [SECTION] The two starts

void C_MainGame4::ShowFinished() {
  const bool bears = IsBearsRoom();
  if (bears && switchCLick) switchCLick->on_click.Invoke();
  SetShown(btnSettings, false);
  if (btnBack) btnBack->gameObject()->SetActive(true);
  if (mc_Mama) mc_Mama->transform()->SetPosition(kMamaAsleep);
  if (mc_Papa) mc_Papa->transform()->SetPosition(kPapaAsleep);
  // They lie in bed: their tap boxes go onto the pillows, as when they are sent to bed.
  PutTapBoxesInBed();
  // The sleeping pose comes just after the scene has started, when the animators run.
  using engine::tween::DOVirtual;
  // Mum bear gets her pose at once and dad a moment later; the rabbits both wait for the delayed
  // call. `islampOn` is left alone on this path, so f_ButClick goes on answering taps.
  if (bears) {
    SleepMama();
    DOVirtual::DelayedCall(0.01f, NL_BIND(this, &C_MainGame4::SleepPapa)).SetTarget(this);
  } else {
    DOVirtual::DelayedCall(0.01f, NL_BIND(this, &C_MainGame4::SleepBoth)).SetTarget(this);
  }
}

void C_MainGame4::StartUnfinished() {
  SetShown(btnSettings, true);
  m_Time = engine::Time::time();
  if (btnBack) btnBack->gameObject()->SetActive(false);
  C_Audio::PlayRandomStartPhrase(1);
  StartRoutine(AutoBedtime());
  // The call is made by name: the string must match the entry in Messages and the one GoSleep
  // passes to CancelInvoke.
  Invoke("f_StartMama", 1.0f);
}

void C_MainGame4::f_StartMama() {
  if (mc_Mama) mc_Mama->f_setAnim("start", true);
}

void C_MainGame4::SleepMama() {
  if (mc_Mama) mc_Mama->f_SetAnimation("startSleepMama");
}

void C_MainGame4::SleepPapa() {
  if (mc_Papa) mc_Papa->f_SetAnimation("startSleepPapa");
}

void C_MainGame4::SleepBoth() {
  SleepMama();
  SleepPapa();
}

void C_MainGame4::MoveCamera() {
  // GoSleep raises this flag and the last line here lowers it, so the camera is left alone outside
  // the glide.
  if (!m_StartTimer) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Transform* view = camera->transform();
  // Lands exactly on the target, so the glide ends.
  if (view->position().x != kCameraBedView.x) {
    // At 4 units per second, a frame of 0.02 s moves the view 0.08 units. From (0, 0, -10) the way
    // is about 2.94 units long and takes roughly 0.74 s. MoveTowards does not overshoot, which is
    // why the exact comparison of x can end the glide; on a straight path the other axes arrive
    // together with x.
    view->SetPosition(engine::Vector3::MoveTowards(view->position(), kCameraBedView,
                                                   kCameraSpeed * engine::Time::deltaTime()));
  }
  if (view->position().x == kCameraBedView.x) m_StartTimer = false;
}

// [SECTION] Taps

void C_MainGame4::f_ButClick(GameItem item) {
  // Once the lamp is out, every tap is dropped for the rest of the visit.
  if (!islampOn) return;
  switch (item) {
    case GameItem::lamp:
      TapLamp();
      break;
    case GameItem::papa:
      TapBear(mc_Papa.get(), kSoundAskPapa, "wantToBedPapa", "readNewspaperPapa", "stopReadPapa",
              kSoundPapaReadsOn, "stopReadPapa 0");
      break;
    case GameItem::mama:
      TapBear(mc_Mama.get(), kSoundAskMama, "wantToBedMama", "readBookMama", "stopReadMama",
              kSoundMamaReadsOn, "wontSleepMama");
      break;
    case GameItem::bed:
      TapBed();
      break;
    case GameItem::mamarebbit:
      TapRabbit(mc_Mama.get(), "wantToBedMamaR 1", "act1_mama 1", "act2_mama 1");
      break;
    case GameItem::paparebbit:
      TapRabbit(mc_Papa.get(), "wantToBedPapaR 1", "act1_papa 2", "act2_papa 2");
      break;
    default:
      break;
  }
}

void C_MainGame4::TapLamp() {
  // Both parents must report lying in bed. An earlier tap returns before the event, so it does not
  // count as activity.
  if (!mc_Mama || !mc_Papa || !mc_Mama->m_inBad || !mc_Papa->m_inBad) return;
  OnClickPapa().Invoke();
  // Makes the next Start take the finished branch.
  engine::Prefs::SetInt(RoomKey(), 1);
  SetShown(switchLight, false);
  SetShown(bed, false);
  islampOn = false;
  C_Audio::PlayCompletePhrase();
  SetShown(ms_Dark, true);
  SleepBoth();
}

// A bear in bed reads, puts the reading away, then refuses to stop at every later tap.
void C_MainGame4::TapBear(C_Char* who, int askSound, const char* wantToBed, const char* startRead,
                          const char* stopRead, int refuseSound, const char* refuse) {
  if (!who) return;
  OnClickPapa().Invoke();
  // The progress is kept on the character, so mum and dad advance separately. Starting from
  // `m_isbookRead` false and `m_BokReadCount` 0, the first tap in bed sets the flag, the second
  // sets the count to 1, and from the third on neither changes and the refusal repeats.
  if (!who->m_inBad) {
    SetShown(bed, true);
    PlayRoomSound(askSound);
    who->f_SetAnimation(wantToBed);
  } else if (!who->m_isbookRead) {
    who->f_SetAnimation(startRead);
    who->m_isbookRead = true;
  } else if (who->m_BokReadCount == 0) {
    who->f_SetAnimation(stopRead);
    who->m_BokReadCount = 1;
  } else {
    PlayRoomSound(refuseSound);
    who->f_SetAnimation(refuse);
  }
}

void C_MainGame4::TapRabbit(C_Char* who, const char* wantToBed, const char* act1,
                            const char* act2) {
  if (!who) return;
  OnClickPapa().Invoke();
  if (!who->m_inBad) {
    who->f_SetAnimation(wantToBed);
  } else {
    // Chosen by the room's clock, not by earlier taps: a rabbit in bed at 18 s plays `act1`, and
    // at 21 s the same tap plays `act2`.
    who->f_SetAnimation(timeSleep ? act2 : act1);
  }
}

void C_MainGame4::TapBed() {
  // Mum's flag stands for both, because GoSleep sets the two together. It turns true when they are
  // sent, so a second tap during the walk does nothing.
  if (!mc_Mama || mc_Mama->m_inBed) return;
  OnGoBed().Invoke();
  OnClickPapa().Invoke();
  GoSleep();
}

// [SECTION] Bedtime

void C_MainGame4::GoSleep() {
  // Without both parents nothing below happens, so the pair is never half sent.
  if (!mc_Mama || !mc_Papa) return;
  SetShown(bed, false);
  SetShown(switchLight, true);
  // The greeting is due 1 s after the start. Without this, a bed tap within that second would let
  // mum's "start" animation interrupt her walk.
  CancelInvoke("f_StartMama");
  mc_Mama->m_inBed = true;
  mc_Papa->m_inBed = true;
  if (m_Lamp) m_Lamp->SetEnabled(true);
  if (C_AudioInv* list = C_AudioInv::Instance()) list->f_Release();
  PlayRoomSound(kSoundToBed);
  if (m_Bedl) m_Bedl->SetEnabled(false);
  // The parents' boxes are switched off for the walk. PutTapBoxesInBed below only moves them and
  // does not switch them on.
  if (mc_Mama->m_BoxCol) mc_Mama->m_BoxCol->SetEnabled(false);
  if (mc_Papa->m_BoxCol) mc_Papa->m_BoxCol->SetEnabled(false);
  m_StartTimer = true;
  mc_Mama->MoveTo(m_MamaDest);
  mc_Mama->f_SetAnimation("walkMamaPapaBabaDeda");
  mc_Papa->MoveTo(m_PapaDest);
  mc_Papa->f_SetAnimation("walkMamaPapaBabaDeda");
  PutTapBoxesInBed();
}

// Sets fixed centres rather than adding an offset, so the result does not depend on where the
// boxes were. The finished room and GoSleep share it.
void C_MainGame4::PutTapBoxesInBed() {
  if (mc_Papa && mc_Papa->m_BoxCol) mc_Papa->m_BoxCol->SetCenter(kPapaInBedBox);
  if (mc_Mama && mc_Mama->m_BoxCol) mc_Mama->m_BoxCol->SetCenter(kMamaInBedBox);
}

engine::Coroutine C_MainGame4::AutoBedtime() {
  co_yield engine::Wait::Seconds(15);
  // A missing parent counts as not in bed, so the highlight is held back only if a parent that
  // exists already lies there.
  const bool neitherInBed = !(mc_Mama && mc_Mama->m_inBad) && !(mc_Papa && mc_Papa->m_inBad);
  if (neitherInBed) SetShown(bed, true);
  co_yield engine::Wait::Seconds(5);
  // Set before the early return, so the rabbits change to their sleepy acts at 20 s even if a tap
  // sent them to bed earlier.
  timeSleep = true;
  // Keeps GoSleep from running twice, which would restart the walk, the bedtime sound and the
  // camera glide.
  if (mc_Mama && mc_Mama->m_inBed) co_return;
  GoSleep();
}

// [SECTION] Back button

void C_MainGame4::Back() {
  // Hidden first, so that a second tap cannot start the phrase again.
  if (btnBack) btnBack->gameObject()->SetActive(false);
  C_Audio::PlayCompletePhrase();
}

// [SECTION] Fields

void C_MainGame4::Fields(engine::FieldVisitor& v) {
  v("m_Bedl", m_Bedl);
  v("m_Lamp", m_Lamp);
  v("ms_Dark", ms_Dark);
  v("mc_Mama", mc_Mama);
  v("mc_Papa", mc_Papa);
  v("m_PapaDest", m_PapaDest);
  v("m_MamaDest", m_MamaDest);
  // Unlike the other running state, the lamp flag is listed here, so stored scene data can replace
  // the header's default of true.
  v("islampOn", islampOn);
  v("m_TimeToSleap", m_TimeToSleap);
  v("bed", bed);
  v("switchLight", switchLight);
  v("btnBack", btnBack);
  v("btnSettings", btnSettings);
  v("switchCLick", switchCLick);
}

void C_MainGame4::Messages(engine::MessageTable& t) {
  // Methods that are called by name need an entry here; the "f_StartMama" string is the one used
  // by Invoke and CancelInvoke.
  t.Add("f_StartMama", &C_MainGame4::f_StartMama);
  t.Add("Back", &C_MainGame4::Back);
}

}  // namespace game
