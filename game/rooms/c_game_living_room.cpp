/*
 * Runs the living room from the walk to the couch, through channel switching, to the lamp that
 * ends it. Taps reach f_ButClick, where couchEmpty decides what a tap on the grandparents means:
 * before the walk they ask for the couch, afterwards they change the channel. GoToCouch is reached
 * by a couch tap or by AutomaticCouch 20 s after the start, and it sends them off only once.
 * BuildCouchPoints has to run before anything reads ml_DestPos, so both ways of starting call it.
 */
#include "game/rooms/c_game_living_room.h"

#include "audio/facade/audio_controller.h"
#include "game/characters/c_char.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_audio.h"
#include "game/model/c_tv.h"
#include "game/rooms/room_input.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/prefs.h"
#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_GameLivingRoom, "custom");

namespace {
engine::Event<>& OnClickRGrandEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnClickRGrandEvent().Clear(); });
engine::Event<>& OnGoBedEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { OnGoBedEvent().Clear(); });

// The count starts at 0, so taps one to six only switch channels. The seventh switches once more
// and then settles on the white noise; from the eighth on only the gesture plays.
constexpr int kSwitchesBeforeSleep = 6;
const engine::Vector2 kCouchPoint0(2.45f, -4.3f);
const engine::Vector2 kCouchPoint1(-1.5f, -4.2f);

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
}  // namespace

engine::Event<>& C_GameLivingRoom::OnClickRGrand() { return OnClickRGrandEvent(); }
engine::Event<>& C_GameLivingRoom::OnGoBed() { return OnGoBedEvent(); }

void C_GameLivingRoom::OnEnable() {
  if (btnBack) btnBack->onClick().AddListener(NL_BIND(this, &C_GameLivingRoom::Back));
}

void C_GameLivingRoom::OnDisable() {
  if (btnBack) btnBack->onClick().RemoveListener(NL_BIND(this, &C_GameLivingRoom::Back));
}

// Only a stored 1 means finished; a key that was never written reads as 0 and starts play.
bool C_GameLivingRoom::Finished() const { return engine::Prefs::GetInt(key_pref, 0) == 1; }

void C_GameLivingRoom::Start() {
  if (Finished())
    ShowFinished();
  else
    StartPlaying();
}

// Couch point i takes the z of the other grandparent, as the room has always placed them.
void C_GameLivingRoom::BuildCouchPoints() {
  // Cleared first so that a repeated call still leaves exactly two points. A missing grandparent
  // gives z 0 instead of stopping the build.
  ml_DestPos.clear();
  const float z0 = ml_Parents.size() > 1 && ml_Parents[1] ? ml_Parents[1]->f_GetPos().z : 0.0f;
  const float z1 = !ml_Parents.empty() && ml_Parents[0] ? ml_Parents[0]->f_GetPos().z : 0.0f;
  ml_DestPos.emplace_back(kCouchPoint0.x, kCouchPoint0.y, z0);
  ml_DestPos.emplace_back(kCouchPoint1.x, kCouchPoint1.y, z1);
}

void C_GameLivingRoom::ShowFinished() {
  Show(btnSettings, false);
  BuildCouchPoints();
  // Limited to two because only two couch points exist; further entries would read past the end of
  // ml_DestPos.
  for (size_t i = 0; i < ml_Parents.size() && i < 2; ++i) {
    if (!ml_Parents[i]) continue;
    engine::Transform* t = ml_Parents[i]->transform();
    const engine::Vector3 own = t->position();
    // Only x and y come from the couch point; each grandparent keeps their own depth here.
    t->SetPosition(engine::Vector3(ml_DestPos[i].x, ml_DestPos[i].y, own.z));
  }
  if (btnBack) btnBack->gameObject()->SetActive(true);
  isLightOn = false;
  if (!ml_ChanelAnimation.empty()) {
    ma_CurentAnimator = ml_ChanelAnimation[0];
    ma_LastAnimator = ml_ChanelAnimation[0];
    ShowPicture(ml_ChanelAnimation[0].get());
  }
  if (C_TV* set = C_TV::instance()) set->f_SetSound(C_TV::WHITE_NOISE, true);
  engine::Debug::Log(engine::EnumName(GameItem::lamp));
  Show(ms_Dark, true);
  Show(ms_Lamp, false);
  SetOnBoth("sleep");
}

void C_GameLivingRoom::StartPlaying() {
  Show(btnSettings, true);
  if (btnBack) btnBack->gameObject()->SetActive(false);
  BuildCouchPoints();
  // The white noise counts as the last picture, so the first channel switch has something to hide.
  if (!ml_ChanelAnimation.empty()) ma_LastAnimator = ml_ChanelAnimation[0];
  StartRoutine(AutomaticCouch());
  C_Audio::PlayRandomStartPhrase(1);
  // The call is looked up by name, so this string must match the entry in Messages.
  Invoke("f_StartGrandma", 1.0f);
  isLightOn = true;
}

void C_GameLivingRoom::f_StartGrandma() {
  if (!ml_Parents.empty() && ml_Parents[0]) ml_Parents[0]->f_setAnim("start", true);
}

void C_GameLivingRoom::Update() {
  if (const auto item = RoomInput::Poll(mc_GameItem).tapped) f_ButClick(*item);
}

void C_GameLivingRoom::f_ButClick(GameItem item) {
  switch (item) {
    case GameItem::lamp:
      OnLamp();
      break;
    case GameItem::coach:
      OnGoBed().Invoke();
      GoToCouch();
      OnClickRGrand().Invoke();
      break;
    case GameItem::gParents:
      OnGrandparents();
      break;
    default:
      engine::Debug::Log("default");
      break;
  }
}

void C_GameLivingRoom::OnLamp() {
  // The highlights go out on every lamp tap, even one that comes too early to end the room.
  Show(tv, false);
  Show(lamp, false);
  OnClickRGrand().Invoke();
  // Starts false with fewer than two grandparents and turns false at the first empty reference or
  // unset m_inBad. That flag is not the m_inBed which GoToCouch sets when they set off.
  bool bothLie = ml_Parents.size() >= 2;
  for (const auto& parent : ml_Parents) bothLie = bothLie && parent && parent->m_inBad;
  if (!bothLie || !isLightOn) return;
  engine::Prefs::SetInt(key_pref, 1);
  isLightOn = false;
  // Hiding comes before showing: if the last picture is already the white noise, the reverse order
  // would leave the screen blank.
  HidePicture(ma_LastAnimator.get());
  if (!ml_ChanelAnimation.empty()) {
    ShowPicture(ml_ChanelAnimation[0].get());
    ma_CurentAnimator = ma_LastAnimator = ml_ChanelAnimation[0];
  }
  if (C_TV* set = C_TV::instance()) set->f_SetSound(C_TV::WHITE_NOISE, true);
  C_Audio::PlayCompletePhrase();
  engine::Debug::Log("lamp");
  Show(ms_Dark, true);
  Show(ms_Lamp, false);
  SetOnBoth("sleep");
}

void C_GameLivingRoom::OnGrandparents() {
  if (couchEmpty) {
    // Just the first tap counts as activity and lights the couch highlight; later ones before the
    // walk only repeat the gesture.
    if (isFirstClick) {
      isFirstClick = false;
      OnClickRGrand().Invoke();
      Show(bed, true);
    }
    SetOnBoth("wantToCouchGrPapa");
  } else if (m_ClickCountChanel < kSwitchesBeforeSleep) {
    SwitchChannel();
    Show(lamp, true);
  } else if (!m_sleep) {
    // The channel chosen here is covered at once: the lines below hide its picture and replace its
    // sound with the white noise.
    SwitchChannel();
    m_sleep = true;
    HidePicture(ma_CurentAnimator.get());
    if (!ml_ChanelAnimation.empty()) {
      ShowPicture(ml_ChanelAnimation[0].get());
      ma_CurentAnimator = ma_LastAnimator = ml_ChanelAnimation[0];
    }
    if (C_TV* set = C_TV::instance()) set->f_SetSound(C_TV::WHITE_NOISE, true);
    for (const auto& parent : ml_Parents) {
      if (!parent) continue;
      parent->f_SetAnimation("watchTVidle_02");
      parent->f_setAnim("back", false);
    }
  } else if (ml_Parents.size() > 1 && ml_Parents[1]) {
    ml_Parents[1]->f_SetAnimation("channelChange");
  }
}

void C_GameLivingRoom::SwitchChannel() {
  Show(tv, false);
  // Counted before the television is checked, so the grandparents grow sleepy even when no picture
  // can change.
  ++m_ClickCountChanel;
  if (ml_Parents.size() > 1 && ml_Parents[1]) ml_Parents[1]->f_SetAnimation("channelChange");
  if (!ml_Parents.empty() && ml_Parents[0])
    ml_Parents[0]->f_SetAnimationJoy(engine::Random::Range(1, 4));
  C_TV* set = C_TV::instance();
  // Four pictures are required because k below goes up to 3 and index 0 is the white noise.
  if (!m_TVoff || !set || ml_ChanelAnimation.size() < 4) return;
  engine::Debug::Log("switch");
  // Gives 1, 2 or 3 and may repeat the current channel. Drawing 2 twice hides picture 2 and shows
  // it again, which works only in that order. The same k selects the sound.
  const int k = engine::Random::Range(1, 4);
  set->f_SetSound(k);
  HidePicture(ma_LastAnimator.get());
  ShowPicture(ml_ChanelAnimation[static_cast<size_t>(k)].get());
  ma_CurentAnimator = ma_LastAnimator = ml_ChanelAnimation[static_cast<size_t>(k)];
}

void C_GameLivingRoom::GoToCouch() {
  // Placed before the couchEmpty check, so every call readies the lamp 1.5 s later, even when the
  // grandparents have already gone.
  Invoke("f_LampReady", 1.5f);
  if (coachColl) coachColl->SetEnabled(false);
  // Lets the walk happen once: after a couch tap at 10 s, the routine's call at 20 s stops here.
  if (!couchEmpty) return;
  Show(bed, false);
  Show(tv, true);
  Kedo::Audio::AudioController::PlaySound("04_divan+tv_on", Kedo::Audio::StreamGroup::FX, 1, false);
  couchEmpty = false;
  if (cam) cam->SetBool("move", true);
  // Bounded by both lists, so a grandparent without a couch point stays in place.
  for (size_t i = 0; i < ml_Parents.size() && i < ml_DestPos.size(); ++i) {
    C_Char* parent = ml_Parents[i].get();
    if (!parent) continue;
    parent->MoveTo(ml_DestPos[i]);
    parent->f_SetAnimation("walkMamaPapaBabaDeda");
    parent->f_BoxOff();
    parent->m_inBed = true;
  }
}

void C_GameLivingRoom::f_LampReady() {
  if (ms_LampCollider) ms_LampCollider->SetEnabled(true);
  m_lamp = true;
}

// A couch tap does not stop this routine. It then skips the couch highlight at 15 s if the couch
// is taken, but still lights the lamp highlight at 20 s.
engine::Coroutine C_GameLivingRoom::AutomaticCouch() {
  co_yield engine::Wait::Seconds(15.0f);
  if (couchEmpty) Show(bed, true);
  co_yield engine::Wait::Seconds(5.0f);
  GoToCouch();
  Show(bed, false);
  Show(lamp, true);
}

void C_GameLivingRoom::Back() {
  C_Audio::PlayCompletePhrase();
  // Hiding the button keeps a second press from starting the phrase again.
  if (btnBack) btnBack->gameObject()->SetActive(false);
}

void C_GameLivingRoom::ShowPicture(engine::Animator* picture) {
  if (picture) picture->gameObject()->SetActive(true);
}

void C_GameLivingRoom::HidePicture(engine::Animator* picture) {
  if (picture) picture->gameObject()->SetActive(false);
}

void C_GameLivingRoom::SetOnBoth(const std::string& trigger) {
  for (const auto& parent : ml_Parents)
    if (parent) parent->f_SetAnimation(trigger);
}

// Progress such as m_ClickCountChanel and m_sleep is not listed, nor is ml_DestPos, which
// BuildCouchPoints fills at the start.
void C_GameLivingRoom::Fields(engine::FieldVisitor& v) {
  v("ml_Parents", ml_Parents);
  v("ms_Dark", ms_Dark);
  v("ms_Lamp", ms_Lamp);
  v("ms_LampCollider", ms_LampCollider);
  v("m_MamaDest", m_MamaDest);
  v("m_PapaDest", m_PapaDest);
  v("couchEmpty", couchEmpty);
  v("ml_ChanelAnimation", ml_ChanelAnimation);
  v("ms_TvOff", ms_TvOff);
  v("m_TVoff", m_TVoff);
  v("cam", cam);
  v("coachColl", coachColl);
  v("tv", tv);
  v("bed", bed);
  v("lamp", lamp);
  v("btnBack", btnBack);
  v("btnSettings", btnSettings);
}

// The first two names are the strings passed to Invoke; renaming one here without changing its
// caller breaks the delayed step.
void C_GameLivingRoom::Messages(engine::MessageTable& t) {
  t.Add("f_StartGrandma", &C_GameLivingRoom::f_StartGrandma);
  t.Add("f_LampReady", &C_GameLivingRoom::f_LampReady);
  t.Add("Back", &C_GameLivingRoom::Back);
}

}  // namespace game
