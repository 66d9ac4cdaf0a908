/*
 * Runs a giraffe's bedroom for two scenes, where the active scene's name picks the preference key,
 * the sleeping position and the facing. Start reads the saved flag and either shows the sleeping
 * room or starts play together with a timed bedtime routine. From then on two paths share the same
 * flags: Update turns taps into f_ButClick calls, and the routine makes the giraffe sleepy and
 * sends it to bed. Whichever comes first sets `inbed`, which closes the toys and the bed to taps.
 * The lamp is the last step: it needs the giraffe's own report that it lies in bed, and it saves
 * the flag that Start reads next time.
 */
#include "game/rooms/c_giraf_main.h"

#include <cstring>

#include "game/characters/c_giraf.h"
#include "game/model/c_audio.h"
#include "game/model/c_audio_inv.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace game {

NL_REGISTER_COMPONENT(C_GirafMain, "custom");

namespace {
// The event lives inside the function, so it is built on first use and does not depend on the
// order in which static objects of different source files are initialised.
engine::Event<>& OnClickBoyEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickBoyEvent().Clear(); });
engine::Event<>& OnGoBedEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnGoBedEvent().Clear(); });
engine::Ref<C_GirafMain>& Current() {
  static engine::Ref<C_GirafMain> current;
  return current;
}
NL_STATIC_RESET([] { Current() = {}; });

constexpr const char* kGirlScene = "GiraffGirlRoom";
constexpr const char* kBoyKey = "GiraffBoy_BadRoom";
constexpr const char* kGirlKey = "GiraffGirl_BadRoom";
// The room's sound list entry of the giraffe going to bed.
constexpr int kGoToBedSound = 6;
// Where the giraffe sleeps when the finished room is entered again.
const engine::Vector3 kBoyAsleepAt(0.5f, -3.3f, 0.0f);
const engine::Vector3 kGirlAsleepAt(-0.47f, -3.96f, 0.0f);
}  // namespace

engine::Event<>& C_GirafMain::OnClickBoy() { return OnClickBoyEvent(); }
engine::Event<>& C_GirafMain::OnGoBed() { return OnGoBedEvent(); }
C_GirafMain* C_GirafMain::instance() { return Current().get(); }

// A scene with any other name counts as the boy's room, so renaming the girl's scene without
// changing kGirlScene would give her the boy's key and position.
bool C_GirafMain::IsGirlRoom() {
  return engine::SceneManager::GetActiveScene().name() == kGirlScene;
}

const char* C_GirafMain::RoomKey() { return IsGirlRoom() ? kGirlKey : kBoyKey; }

void C_GirafMain::Awake() { Current() = engine::Ref<C_GirafMain>(this); }

void C_GirafMain::OnEnable() {
  if (btnBack) btnBack->onClick().AddListener(NL_BIND(this, &C_GirafMain::Back));
}

void C_GirafMain::OnDisable() {
  if (btnBack) btnBack->onClick().RemoveListener(NL_BIND(this, &C_GirafMain::Back));
}

// Clears the pointer only if it still refers to this object. When another room has already woken
// and registered itself, its entry survives the late destruction of this one.
void C_GirafMain::OnDestroy() {
  if (Current().get() == this) Current() = {};
}

void C_GirafMain::Start() {
  // Only the value 1 counts as finished, and the lamp case of f_ButClick writes it under the same
  // key.
  if (engine::Prefs::GetInt(RoomKey()) == 1)
    ShowFinished();
  else
    StartPlaying();
}

void C_GirafMain::Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// The sleeping room at once: no phrase, no routine; the back button says good night again.
void C_GirafMain::ShowFinished() {
  Show(dark, true);
  Show(btnSettings, false);
  if (mc_Giraf) {
    if (IsGirlRoom()) {
      Show(odeyalko, false);
      mc_Giraf->f_Rotate(-1);
      mc_Giraf->transform()->SetPosition(kGirlAsleepAt);
    } else {
      mc_Giraf->f_Rotate(1);
      mc_Giraf->transform()->SetPosition(kBoyAsleepAt);
    }
  }
  if (btnBack) btnBack->gameObject()->SetActive(true);
  Show(switchL, false);
  // With the lamp marked as off, the lamp and bed cases of f_ButClick do nothing, so a finished
  // room cannot be finished a second time.
  isLampOn = false;
  // Just after the scene has started, so the sleeping pose is not undone by the entry state.
  engine::Ref<C_Giraf> giraffe = mc_Giraf;
  // The callback holds its own copy of the reference instead of `this`, and tests it when it runs,
  // because the giraffe may be gone by then.
  engine::tween::DOVirtual::DelayedCall(
      0.01f,
      [giraffe] {
        if (giraffe) giraffe->f_SetAnimation(std::string("sleepGiraff"));
      },
      true);
}

void C_GirafMain::StartPlaying() {
  Show(dark, false);
  Show(btnSettings, true);
  if (btnBack) btnBack->gameObject()->SetActive(false);
  m_Time = engine::Time::time();
  C_Audio::PlayRandomStartPhrase(0);
  isLampOn = true;
  StartRoutine(GoToBedByItself());
}

void C_GirafMain::Update() {
  // `tapped` is empty in a frame without a completed tap. `mc_GameItem` is handed in so that the
  // pressed item is kept between frames.
  if (const auto item = RoomInput::Poll(mc_GameItem).tapped) f_ButClick(*item);
}

void C_GirafMain::f_ButClick(GameItem item) {
  // This check covers the whole tap path: TapGiraffe, PlayRandomJoy and SendToBed use mc_Giraf
  // without testing it again.
  if (!mc_Giraf) return;
  switch (item) {
    case GameItem::lamp:
      // `m_inbed` is the giraffe's own report, whereas the room's `inbed` is already true when the
      // walk begins. A tap during the walk is therefore ignored, and so is a second tap after the
      // lamp has gone out.
      if (!mc_Giraf->m_inbed || !isLampOn) return;
      OnClickBoy().Invoke();
      engine::Prefs::SetInt(RoomKey(), 1);
      Show(switchL, false);
      isLampOn = false;
      C_Audio::PlayCompletePhrase();
      mc_Giraf->f_SetAnimation(std::string("sleepGiraff"));
      if (ma_Light) ma_Light->SetBool("light", true);
      return;
    case GameItem::georg:
      TapGiraffe();
      return;
    case GameItem::dino:  // the plane
      if (inbed) return;
      OnClickBoy().Invoke();
      Show(aircraftHelper, false);
      // Example: at 10 s `sleep` is still false and the giraffe plays with the plane; at 16 s,
      // with the lamp on, it refuses.
      mc_Giraf->f_SetAnimation(std::string(sleep && isLampOn ? "DoNotWontPlay" : "playPlane"));
      return;
    case GameItem::bear:  // the rocking horse
      if (inbed) return;
      OnClickBoy().Invoke();
      Show(horsun, false);
      mc_Giraf->f_SetAnimation(std::string(sleep ? "DoNotWontPlay" : "playHorse"));
      return;
    case GameItem::bedgeorge:
      if (!inbed && isLampOn) SendToBed();
      return;
    default:
      engine::Debug::Log("default");
      return;
  }
}

void C_GirafMain::TapGiraffe() {
  // The toys appear on the first tap on the giraffe; `isFirstClick` is not set back, so later taps
  // leave them as they are.
  if (isFirstClick && isLampOn) {
    isFirstClick = false;
    OnClickBoy().Invoke();
    Show(aircraftHelper, true);
    Show(horsun, true);
  }
  if (inbed) {
    OnClickBoy().Invoke();
    mc_Giraf->f_SetAnimation(std::string("zevokInBed"));
  } else if (!sleep) {
    PlayRandomJoy();
  } else {
    mc_Giraf->f_SetAnimation(std::string("DoNotWontPlay"));
  }
}

void C_GirafMain::PlayRandomJoy() {
  randomAnim = engine::Random::Range(0, 2);
  // A draw of 1 gives "joy" and any other value gives "joy_2".
  mc_Giraf->f_SetAnimation(std::string(randomAnim == 1 ? "joy" : "joy_2"));
}

void C_GirafMain::SendToBed() {
  // Set before the event is raised, so a listener that reads the flag already finds it true.
  mc_Giraf->inBed = true;
  OnGoBed().Invoke();
  if (aircraft) aircraft->SetSortingOrder(0);
  Show(aircraftHelper, false);
  Show(horsun, false);
  OnClickBoy().Invoke();
  Show(switchL, true);
  if (ms_Lamp) ms_Lamp->SetEnabled(true);
  // Tells GoToBedByItself, which is still running, not to turn the girl again at 20 s.
  rotateLock = false;
  if (C_AudioInv* sounds = C_AudioInv::Instance()) sounds->f_PLaySound(kGoToBedSound);
  inbed = true;
  mc_Giraf->f_Rotate(IsGirlRoom() ? -1 : 1);
  mc_Giraf->MoveTo(ms_Dest);
  mc_Giraf->f_SetAnimation(std::string("walk"), true);
  mc_Giraf->f_SpritePlaneOn();
  mc_Giraf->f_SpriteHorseOn();
}

// Runs to its end even after a bed tap: the highlight still shows at 15 s and the sending steps
// run again at 20 s (the walk restarts from where the giraffe is; the sound is not doubled).
engine::Coroutine C_GirafMain::GoToBedByItself() {
  // Looked at only once, when the routine first runs; a bed tap during the waits below does not
  // end it.
  if (inbed) co_return;
  co_yield engine::Wait::Seconds(15);
  Show(bed, true);
  Show(aircraftHelper, false);
  Show(horsun, false);
  // From here on, taps on the giraffe or its toys get the refusal animation until it is sent to
  // bed.
  sleep = true;
  co_yield engine::Wait::Seconds(5);
  // Tested again after the waits, since the giraffe can disappear while the routine is suspended.
  if (!mc_Giraf) co_return;
  if (aircraft) aircraft->SetSortingOrder(0);
  Show(bed, false);
  Show(switchL, true);
  mc_Giraf->inBed = true;
  if (ms_Lamp) ms_Lamp->SetEnabled(true);
  if (C_AudioInv* sounds = C_AudioInv::Instance()) sounds->f_PLaySound(kGoToBedSound);
  if (ms_BoxBed) ms_BoxBed->SetEnabled(false);
  inbed = true;
  // `rotateLock` is still true only if no bed tap came first. The boy is not turned on this path.
  if (IsGirlRoom() && rotateLock) mc_Giraf->f_Rotate(-1);
  mc_Giraf->MoveTo(ms_Dest);
  mc_Giraf->f_SetAnimation(std::string("walk"), true);
}

void C_GirafMain::Back() {
  C_Audio::PlayCompletePhrase();
  // Only ShowFinished shows this button, so hiding it allows one press for each opening of the
  // room.
  if (btnBack) btnBack->gameObject()->SetActive(false);
}

// Each string names the member it is paired with. Running state such as `inbed`, `sleep` and
// `isLampOn` is not listed and starts from the header's initialisers.
void C_GirafMain::Fields(engine::FieldVisitor& v) {
  v("ma_Light", ma_Light);
  v("mc_Giraf", mc_Giraf);
  v("ms_Dark", ms_Dark);
  v("ms_Dest", ms_Dest);
  v("m_TimeToSleep", m_TimeToSleep);
  v("ms_BoxBed", ms_BoxBed);
  v("ms_Lamp", ms_Lamp);
  v("aircraftHelper", aircraftHelper);
  v("horsun", horsun);
  v("bed", bed);
  v("switchL", switchL);
  v("btnBack", btnBack);
  v("odeyalko", odeyalko);
  v("btnSettings", btnSettings);
  v("dark", dark);
  v("aircraft", aircraft);
}

}  // namespace game
