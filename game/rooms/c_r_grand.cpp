/*
 * Runs a room whose outcome is kept between visits in one preference. Start reads it and either
 * shows the dark, finished room or begins play. Update then hands each completed tap to
 * f_ButClick, which drives the grandpa's animations and the toys, and the lamp branch writes the
 * preference that closes the room. A static event announces the taps that move play on, while
 * AutoSleep changes how the toys answer once its wait is over.
 */
#include "game/rooms/c_r_grand.h"

#include "game/characters/c_char.h"
#include "game/model/c_audio.h"
#include "game/rooms/room_input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace game {

NL_REGISTER_COMPONENT(C_RGrand, "custom");

namespace {
// A function-local static is built on first use, so a listener may subscribe before any room
// object exists.
engine::Event<>& OnClickRGrandEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickRGrandEvent().Clear(); });

// The grandpa's room notes every latch and every release in the engine log.
constexpr RoomInputRules kInputRules{.latchedLine = "click", .releasedLine = "123"};

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

bool RoomFinished() { return engine::Prefs::GetInt(C_RGrand::kRoomKey, 0) != 0; }
}  // namespace

engine::Event<>& C_RGrand::OnClickRGrand() { return OnClickRGrandEvent(); }

void C_RGrand::OnEnable() {
  // OnDisable binds the same object and member again to take this listener off, so the two calls
  // must stay in step; otherwise Back could run more than once per click.
  if (btnBack) btnBack->onClick().AddListener(NL_BIND(this, &C_RGrand::Back));
}

void C_RGrand::OnDisable() {
  if (btnBack) btnBack->onClick().RemoveListener(NL_BIND(this, &C_RGrand::Back));
}

void C_RGrand::Start() {
  if (RoomFinished()) {
    ShowFinished();
  } else {
    StartPlaying();
  }
}

void C_RGrand::ShowFinished() {
  SetActive(btnSettings, false);
  if (btnBack) btnBack->gameObject()->SetActive(true);
  // With the lamp marked as off, the lamp and toy branches of f_ButClick return at once.
  isLampOn = false;
  // The lantern of a finished room is out, as it was left.
  if (ma_LightSwitch) ma_LightSwitch->SetBool("light", true);
  ShowNight();
  // Just after the scene has started, so that the grandpa's animator has woken.
  engine::tween::DOVirtual::DelayedCall(
      0.01f,
      [grandpa = mc_RGrand] {
        // The lambda holds its own reference to the grandpa and not the room, and tests it when
        // the delay ends, as the scene may have gone by then.
        if (grandpa) grandpa->f_SetAnimation("rabbitGrSleep");
      },
      true);
}

void C_RGrand::StartPlaying() {
  SetActive(btnSettings, true);
  if (btnBack) btnBack->gameObject()->SetActive(false);
  m_Time = engine::Time::time();
  C_Audio::PlayRandomStartPhrase(1);
  StartRoutine(AutoSleep());
  isLampOn = true;
}

void C_RGrand::Update() {
  // mc_GameItem is the latch that Poll keeps from frame to frame. goesOn needs no test here:
  // tapped is empty whenever a guard has ended the frame.
  if (const auto item = RoomInput::Poll(mc_GameItem, kInputRules).tapped) f_ButClick(*item);
}

void C_RGrand::f_ButClick(GameItem item) {
  switch (item) {
    case GameItem::lamp:
      // The first accepted tap clears isLampOn and writes kRoomKey, so a second one stops here and
      // the phrase and the event are not repeated.
      if (!isLampOn || RoomFinished()) return;
      Grandpa("rabbitGrSleep");
      OnClickRGrandEvent().Invoke();
      SetActive(bonjo, false);
      SetActive(phone, false);
      engine::Prefs::SetInt(kRoomKey, 1);
      isLampOn = false;
      C_Audio::PlayCompletePhrase();
      if (ma_LightSwitch) ma_LightSwitch->SetBool("light", true);
      ShowNight();
      break;
    case GameItem::gradyrabit:
      // Only the first tap on him in an unfinished room raises the event and brings out the toys;
      // later taps just play the yawn. A first tap at 20 s still shows both toys, but timeSleep is
      // set by then, so each of them earns a yawn instead of its own animation.
      if (isFirstClick && !RoomFinished()) {
        OnClickRGrandEvent().Invoke();
        SetActive(bonjo, true);
        SetActive(phone, true);
        isFirstClick = false;
      }
      Grandpa("rabbitGrYawn");
      break;
    case GameItem::bandgo:
      if (!isLampOn || RoomFinished()) return;
      OnClickRGrandEvent().Invoke();
      // The banjo goes away as it is used, and once isFirstClick is false nothing in the room
      // shows it again. The phone follows the same rule.
      SetActive(bonjo, false);
      Grandpa(timeSleep ? "rabbitGrYawn" : "playBanjo");
      break;
    case GameItem::phone:
      if (!isLampOn || RoomFinished()) return;
      OnClickRGrandEvent().Invoke();
      SetActive(phone, false);
      Grandpa(timeSleep ? "rabbitGrYawn" : "playPhone");
      break;
    default:
      engine::Debug::Log("default");
      break;
  }
}

// Outside the evening has gone: the stars are out and the room is dark.
void C_RGrand::ShowNight() {
  SetActive(stars, true);
  SetActive(ms_Dark, true);
  SetActive(ms_sky, false);
}

void C_RGrand::Grandpa(const char* trigger) {
  if (mc_RGrand) mc_RGrand->f_SetAnimation(trigger);
}

// Hiding the button keeps a second click from starting the phrase again.
void C_RGrand::Back() {
  C_Audio::PlayCompletePhrase();
  if (btnBack) btnBack->gameObject()->SetActive(false);
}

// The wait runs from Start and taps do not restart it, so the sleepy state comes at 15 s however
// busy the child has been. Only StartPlaying starts this routine, so a room entered as finished
// never runs it.
engine::Coroutine C_RGrand::AutoSleep() {
  co_yield engine::Wait::Seconds(15.0f);
  timeSleep = true;
  SetActive(bonjo, false);
  SetActive(phone, false);
  SetActive(lamp, true);
}

void C_RGrand::Fields(engine::FieldVisitor& v) {
  v("stars", stars);
  v("ms_sky", ms_sky);
  v("ma_LightSwitch", ma_LightSwitch);
  v("ms_Dark", ms_Dark);
  v("mc_RGrand", mc_RGrand);
  v("m_TimeToSleap", m_TimeToSleap);
  v("lamp", lamp);
  v("phone", phone);
  v("bonjo", bonjo);
  v("btnBack", btnBack);
  v("btnSettings", btnSettings);
}

void C_RGrand::Messages(engine::MessageTable& t) { t.Add("Back", &C_RGrand::Back); }

}  // namespace game
