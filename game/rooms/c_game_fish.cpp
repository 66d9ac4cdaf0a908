/*
 * Turns taps on the fish, its food and the lamp into animations, visible props and a saved
 * finished flag. Start reads that flag and either shows the sleeping aquarium or begins play,
 * where Update polls for taps and watches the clock while AutoSleep runs beside it. Both endings,
 * the lamp tap and the routine, share isLightOn: whichever comes first clears it, so the closing
 * steps run once.
 */
#include "game/rooms/c_game_fish.h"

#include "game/characters/c_fish.h"
#include "game/model/c_audio.h"
#include "game/model/c_enums.h"
#include "game/rooms/room_input.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/prefs.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace game {

NL_REGISTER_COMPONENT(C_GameFish, "custom");

namespace {
// The event lives inside the function, so it exists from its first use, whatever order the
// program's other statics start in.
engine::Event<>& OnClickFishEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickFishEvent().Clear(); });

// The aquarium picks with a short ray: the tank is close to the camera.
// The aquarium's taps reach only as far as the tank.
constexpr RoomInputRules kInputRules{.pickDistance = 50.0f};
// The fish grows tired this long after the room started.
constexpr float kTiredAfter = 20.0f;

// An empty reference is skipped, so a scene may leave a prop unassigned.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetFishAnimation(const engine::Ref<C_Fish>& fish, int index) {
  if (fish) fish->f_SetAnimation(index);
}
}  // namespace

engine::Event<>& C_GameFish::OnClickFish() { return OnClickFishEvent(); }

void C_GameFish::OnEnable() {
  if (btnBack) btnBack->onClick().AddListener(NL_BIND(this, &C_GameFish::Back));
}

void C_GameFish::OnDisable() {
  if (btnBack) btnBack->onClick().RemoveListener(NL_BIND(this, &C_GameFish::Back));
}

void C_GameFish::Start() {
  if (engine::Prefs::GetInt(kRoomKey, 0) == 1) {
    ShowFinished();
  } else {
    StartPlaying();
  }
}

// Reaches the same picture as LightOut but plays no phrase, and it delays the sleep pose instead
// of setting it at once.
void C_GameFish::ShowFinished() {
  SetActive(btnSettings, false);
  if (btnBack) btnBack->gameObject()->SetActive(true);
  isLightOn = false;
  SetActive(ms_LampLight, false);
  SetActive(ms_DarkLight, true);
  if (ma_Lamp) ma_Lamp->SetBool("Lamp", true);
  // Just after the scene has started, so that the fish's animator has woken.
  engine::tween::DOVirtual::DelayedCall(
      0.01f, [fish = mc_Fish] { SetFishAnimation(fish, C_Fish::kSleep); }, true);
}

void C_GameFish::StartPlaying() {
  SetActive(btnSettings, true);
  if (btnBack) btnBack->gameObject()->SetActive(false);
  // Base of the tiredness check: a room started at 100 s tires the fish on the first frame after
  // 120 s.
  m_Time = engine::Time::time();
  C_Audio::PlayRandomStartPhrase(0);
  StartRoutine(AutoSleep());
  isLightOn = true;
}

void C_GameFish::Update() {
  if (const auto item = RoomInput::Poll(mc_GamaItemType, kInputRules).tapped) f_ButClick(*item);
  // The flag lets this branch run once; without it the fish would be told to tire again and again.
  if (engine::Time::time() > m_Time + kTiredAfter && !m_TimeToSleep) {
    if (mc_Fish) mc_Fish->f_Tired();
    engine::Debug::Log("GoSleep");
    m_Time = engine::Time::time();
    m_TimeToSleep = true;
  }
}

void C_GameFish::f_ButClick(GameItem item) {
  switch (item) {
    case GameItem::lamp:
      // With the light already out the tap ends here, so it neither counts as activity nor repeats
      // the phrase.
      if (!isLightOn) return;
      OnClickFishEvent().Invoke();
      engine::Prefs::SetInt(kRoomKey, 1);
      isLightOn = false;
      C_Audio::PlayCompletePhrase();
      LightOut();
      break;
    case GameItem::food:
      SetActive(corm, false);
      OnClickFishEvent().Invoke();
      engine::Debug::Log(std::string(engine::EnumName(ButtonType::eExit)));
      SetFishAnimation(mc_Fish, C_Fish::kFeed);
      break;
    case GameItem::fish:
      // The food comes out on the first fish tap only, so food already eaten does not return with
      // later taps.
      if (isFirstClick) {
        SetActive(corm, true);
        isFirstClick = false;
      }
      OnClickFishEvent().Invoke();
      // The upper bound is exclusive, hence the + 1 that keeps kPlay2 among the choices.
      SetFishAnimation(mc_Fish, engine::Random::Range(C_Fish::kPlay1, C_Fish::kPlay2 + 1));
      break;
    default:
      engine::Debug::Log("default");
      break;
  }
}

// The lamp goes out: its light off, the night in, the lamp's switch down, the fish asleep.
void C_GameFish::LightOut() {
  SetActive(ms_LampLight, false);
  SetActive(ms_DarkLight, true);
  if (ma_Lamp) ma_Lamp->SetBool("Lamp", true);
  SetFishAnimation(mc_Fish, C_Fish::kSleep);
}

void C_GameFish::Back() {
  C_Audio::PlayCompletePhrase();
  if (btnBack) btnBack->gameObject()->SetActive(false);
}

engine::Coroutine C_GameFish::AutoSleep() {
  co_yield engine::Wait::Seconds(15.0f);
  SetActive(corm, false);
  SetActive(lamp, true);
  co_yield engine::Wait::Seconds(5.0f);
  // Hidden a second time because a first fish tap between 15 s and 20 s, say at 17 s, brings the
  // food out again.
  SetActive(corm, false);
  SetActive(lamp, false);
  // A lamp tap does not stop this routine, so it must check here whether the room has already
  // ended.
  if (!isLightOn) co_return;
  isLightOn = false;
  C_Audio::PlayCompletePhrase();
  engine::Prefs::SetInt(kRoomKey, 1);
  LightOut();
}

void C_GameFish::Fields(engine::FieldVisitor& v) {
  v("mc_Fish", mc_Fish);
  v("ms_LampLight", ms_LampLight);
  v("ms_DarkLight", ms_DarkLight);
  v("ma_Lamp", ma_Lamp);
  v("m_TimeToSleep", m_TimeToSleep);
  v("lamp", lamp);
  v("corm", corm);
  v("btnBack", btnBack);
  v("btnSettings", btnSettings);
}

void C_GameFish::Messages(engine::MessageTable& t) { t.Add("Back", &C_GameFish::Back); }

}  // namespace game
