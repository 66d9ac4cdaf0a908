/*
 * Runs the house screen, where the camera glides between a title view and a night view and taps
 * pick what happens. Update steps the glide down and then reads input, while the glide up is a
 * coroutine started by f_MoveUp. The current view, the last room key and the key-to-level table
 * are static, so they outlast a scene change, and Start uses the view flag to tell a return from a
 * room from a first visit. Finished flags come from C_Data: Start darkens windows by them and
 * f_IsFin sends the view up once all are set.
 */
#include "game/menu/c_main_menu.h"

#include <cmath>

#include "audio/facade/audio_controller.h"
#include "audio/facade/audio_controller_base.h"
#include "foundation/scheduling/delayed_call_handler.h"
#include "game/menu/c_button_type.h"
#include "game/menu/house_banner.h"
#include "game/menu/move_up.h"
#include "game/model/c_data.h"
#include "game/model/c_start.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/resources.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "scenes/loader/scene_loader.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {

NL_REGISTER_COMPONENT(C_MainMenu, "custom");

using Kedo::Audio::AudioController;
using Kedo::Audio::AudioControllerBase;
using Kedo::Audio::StreamGroup;

namespace {
const engine::Vector3 kNightView(0, 0, -10);
const engine::Vector3 kTitleView(0, 12, -10);

struct HouseState {
  engine::Ref<C_MainMenu> instance;
  bool is_start = false;
  int curent_key_scene = 0;
  std::map<int, int> load_scenes;
};
HouseState& S() {
  static HouseState state;
  return state;
}
NL_STATIC_RESET([] { S() = HouseState(); });

// One step of the camera's exponential approach; true on arrival (snapped).
bool Approach(engine::Transform* camera, engine::Vector3 target) {
  const engine::Vector3 p = camera->position();
  // At 60 frames a second this is 0.05, so each frame covers 5% of the remaining distance. The
  // clamp keeps a very long frame from overshooting.
  const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * 3);
  camera->SetPosition(p + (target - p) * t);
  // The approach alone would keep closing in without landing, so the last 0.01 units are snapped.
  // The 12 units between the views take about 139 such frames, or 2.3 seconds.
  if ((camera->position() - target).magnitude() > 0.01f) return false;
  camera->SetPosition(target);
  return true;
}

// Music is not among the localized clips (too big to decode at start-up): it is loaded by name
// from its own folder when it is first played.
void PlayMusic(const std::string& name) {
  if (engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>("Sounds/Music/" + name))
    AudioControllerBase::PlayMusic(clip, 1, true);
  else
    AudioControllerBase::PlayMusic(name, 1, true);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void EnableCollider(const engine::Ref<engine::BoxCollider>& collider, bool on) {
  if (collider) collider->SetEnabled(on);
}
}  // namespace

C_MainMenu* C_MainMenu::instance() { return S().instance.get(); }
bool& C_MainMenu::m_isStart() { return S().is_start; }
int& C_MainMenu::m_CurentKeyScene() { return S().curent_key_scene; }
std::map<int, int>& C_MainMenu::md_LoadScenes() { return S().load_scenes; }

void C_MainMenu::f_SetDictType(int key, bool value) { C_Data::md_ScenesEnd()[key] = value; }

engine::Transform* C_MainMenu::f_GetNextWindow() const {
  for (size_t i = 0; i < ml_Window.size(); ++i) {
    const auto& flags = C_Data::md_ScenesEnd();
    // Window index 0 belongs to room key 1. A key absent from the register counts as unfinished,
    // and an empty window slot is passed over.
    auto it = flags.find(static_cast<int>(i) + 1);
    if ((it == flags.end() || !it->second) && ml_Window[i]) return ml_Window[i]->transform();
  }
  return nullptr;
}

void C_MainMenu::Awake() { S().instance = engine::Ref<C_MainMenu>(this); }

void C_MainMenu::OnEnable() { MoveUp::onClickUp() += NL_BIND(this, &C_MainMenu::f_MoveUp); }

void C_MainMenu::OnDisable() { MoveUp::onClickUp() -= NL_BIND(this, &C_MainMenu::f_MoveUp); }

void C_MainMenu::OnDestroy() {
  // Clears the reference only if it is still this object, so a newer menu that has already woken
  // keeps its place.
  if (S().instance.get() == this) S().instance = {};
}

void C_MainMenu::Start() {
  EnableQuitMenu(!S().is_start);
  // Set when the player comes back from a room: the camera jumps straight to the night view and
  // skips the title and the glide.
  if (S().is_start) {
    engine::Debug::Log("houseofrisingsun");
    SetActive(canvasDown, true);
    // Scene-bound: a room tapped within the half second takes the request with it.
    Kedo::DelayedCallHandler::DelayedCallScaled([] { HouseBanner::ShowSmallBanner(); }, 0.5f,
                                                false);
    f_SetWindow();
    if (ms_Camera) ms_Camera->SetPosition(kNightView);
    PlayMusic(m_Night);
    // After the last room this finds every flag set and starts the closing sequence.
    f_IsFin();
    return;
  }
  C_Data::f_ClearRoomKeys();
  HideSleepers();
  PlayMusic(m_Menu);
  engine::Debug::Log("firstStart");
  C_Data::f_SetDictEndScenes();
  // Room key 1 maps to level 2, key 2 to level 3 and so on, because level 1 in loadlewel is the
  // house itself.
  for (size_t i = 0; i < ml_Window.size(); ++i)
    S().load_scenes[static_cast<int>(i) + 1] = static_cast<int>(i) + 2;
}

// Turning the title canvas on also hides the banner. Turning it off does not show the banner;
// Start and ArriveAtNight do that.
void C_MainMenu::EnableQuitMenu(bool on) {
  SetActive(UI_canvas, on);
  if (on) HouseBanner::HideSmallBanner();
}

void C_MainMenu::Update() {
  f_CamMove();
  f_Click();
}

void C_MainMenu::GoToNight() {
  PlayMusic(m_Night);
  AudioController::PlaySound("start_0", StreamGroup::VOICE, 1, false);
  // Only raises the flag; f_CamMove does the glide, one step per Update.
  isMove = true;
  EnableQuitMenu(false);
}

void C_MainMenu::f_CamMove() {
  if (!isMove || S().is_start || !ms_Camera) return;
  // Stays on while the camera travels; ArriveAtNight switches it off.
  EnableCollider(ms_BoxCollider, true);
  if (Approach(ms_Camera.get(), kNightView)) ArriveAtNight();
}

void C_MainMenu::ArriveAtNight() {
  SetActive(canvasDown, true);
  isMove = false;
  // From here Escape leads back up, and f_CamMove has nothing more to do.
  S().is_start = true;
  EnableCollider(ms_BoxCollider, false);
  HouseBanner::SetBannerPosition(HouseBanner::bottom_centre);
  HouseBanner::ShowSmallBanner();
}

void C_MainMenu::f_Click() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && S().is_start) {
    engine::Debug::Log("up");
    f_MoveUp();
  }
  // One latch at a time: a second finger pressed while one holds a window does nothing.
  if (engine::Input::GetMouseButtonDown(0) && !mc_ButType) {
    engine::Camera* camera = engine::Camera::main();
    engine::RaycastHit hit;
    if (camera &&
        engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit,
                                 50) &&
        hit.gameObject()->CompareTag("menuItems")) {
      if (auto* button = hit.gameObject()->GetComponent<C_ButtonType>())
        mc_ButType = engine::Ref<C_ButtonType>(button->f_StartScaleDown());
    }
  }
  // The release acts on the latched button wherever the finger lifts, as no second raycast is
  // made.
  if (engine::Input::GetMouseButtonUp(0) && mc_ButType) {
    C_ButtonType* button = mc_ButType.get();
    // The latch is emptied before the click is handled, so the next press can take it whatever the
    // click starts.
    mc_ButType = {};
    f_ButClick(button->f_StartScaleUp());
  }
}

void C_MainMenu::f_ButClick(ButtonType kind) {
  const int value = static_cast<int>(kind);
  // Kinds from 1 to kRoomCount double as room keys; other kinds go to the switch below.
  if (value >= 1 && value <= kRoomCount) {
    // The loader refuses a second switch while one runs; the room key must not move either.
    if (Kedo::SceneLoaderBase::IsLoadingLevel()) return;
    AudioController::PlaySound(but0, StreamGroup::FX, 1, false);
    AudioController::GetGroup(StreamGroup::VOICE).StopSounds(0);
    // C_Audio reads this key when the room completes, to mark the right room finished and to
    // choose its clip, so it is set before the scene changes.
    S().curent_key_scene = value;
    // Kind 3, for example, gives level 4, which opens the aquarium. A key not in the table yields
    // 0, and loadlewel then falls back to MainMenu.
    loadlewel(S().load_scenes[value]);
    return;
  }
  switch (kind) {
    case ButtonType::eSite:
      engine::Debug::Log(engine::EnumName(kind));
      AudioController::PlaySound(but1, StreamGroup::FX, 1, false);
      engine::Application::OpenURL(m_SiteUrl);
      break;
    case ButtonType::eRate:
      engine::Debug::Log(engine::EnumName(kind));
      AudioController::PlaySound(but0, StreamGroup::FX, 1, false);
      break;
    case ButtonType::ePlay:
      GoToNight();
      break;
    case ButtonType::eEmpty:
      break;
    default:  // menu, back, sound, exit, the blocker
      engine::Debug::Log(engine::EnumName(kind));
      break;
  }
}

void C_MainMenu::loadlewel(int LevelNun) {
  using Kedo::Scenes;
  static const std::map<int, Scenes> levels = {{1, Scenes::startScreen_Menu},
                                               {2, Scenes::badRoom},
                                               {3, Scenes::badRoomParents},
                                               {4, Scenes::aquarium},
                                               {5, Scenes::LivingRoom},
                                               {6, Scenes::lighthouse},
                                               {7, Scenes::badRoomRebbecaParents},
                                               {8, Scenes::badRoomRebbeca},
                                               {9, Scenes::GiraffBoyRoom},
                                               {10, Scenes::GiraffGirlRoom},
                                               {11, Scenes::GiraffParentsRoom}};
  if (LevelNun == 1) ++C_Start::countMiniGame();
  auto it = levels.find(LevelNun);
  Kedo::SceneLoader::SwitchToScene(it == levels.end() ? Scenes::MainMenu : it->second, -1);
}

void C_MainMenu::f_SetWindow() {
  for (const auto& [key, done] : C_Data::md_ScenesEnd())
    if (done) f_setDark(key - 1, key - 1);
}

void C_MainMenu::f_setDark(int numWindow, int numSleep) {
  // The two lists are checked separately, so they may differ in length. Key 0 arrives as -1 and is
  // ignored.
  if (numWindow >= 0 && numWindow < static_cast<int>(ml_Window.size()))
    SetActive(ml_Window[static_cast<size_t>(numWindow)], true);
  if (numSleep >= 0 && numSleep < static_cast<int>(windowSleep.size()))
    SetActive(windowSleep[static_cast<size_t>(numSleep)], true);
}

void C_MainMenu::f_IsFin() {
  const auto& flags = C_Data::md_ScenesEnd();
  size_t finished = 0;
  for (const auto& [key, done] : flags) finished += done ? 1 : 0;
  // Without the empty check, a register with no rooms would compare 0 with 0 and count as
  // finished.
  if (flags.empty() || finished != flags.size()) return;
  engine::Debug::Log("MoveUp");
  AudioController::PlaySound("end_1", StreamGroup::VOICE, 1, false);
  // Locks the windows for the two seconds before the view leaves; f_MoveUp unlocks them.
  SetWindowCollidersEnabled(false);
  Invoke("f_MoveUp", 2.0f);
}

// Resets the house for another round and then starts the glide up. The up button, Escape and the
// timer set by f_IsFin all lead here.
void C_MainMenu::f_MoveUp() {
  C_Data::f_ClearRoomKeys();
  HideSleepers();
  engine::Debug::Log("back");
  SetActive(canvasDown, false);
  C_Data::f_SetDictEndScenes();
  for (const auto& window : ml_Window) SetActive(window, false);
  SetWindowCollidersEnabled(true);
  HouseBanner::HideSmallBanner();
  StartRoutine(c_moveBack());
}

engine::Coroutine C_MainMenu::c_moveBack() {
  EnableCollider(ms_BoxCollider, true);
  while (ms_Camera && !Approach(ms_Camera.get(), kTitleView)) co_yield nullptr;
  // Cleared only on arrival: while it is true, f_CamMove returns early and cannot pull the camera
  // down against this glide.
  S().is_start = false;
  EnableCollider(ms_BoxCollider, false);
  co_yield nullptr;
  EnableQuitMenu(true);
}

void C_MainMenu::HideSleepers() {
  for (const auto& sleeper : windowSleep) SetActive(sleeper, false);
}

void C_MainMenu::SetWindowCollidersEnabled(bool on) {
  for (const auto& collider : ml_boxcol) EnableCollider(collider, on);
}

void C_MainMenu::Fields(engine::FieldVisitor& v) {
  v("ms_Camera", ms_Camera);
  v("UI_canvas", UI_canvas);
  v("m_Menu", m_Menu);
  v("m_Night", m_Night);
  v("but1", but1);
  v("but0", but0);
  v("ms_BoxCollider", ms_BoxCollider);
  v("ml_Window", ml_Window);
  v("ml_boxcol", ml_boxcol);
  v("canvasDown", canvasDown);
  v("windowSleep", windowSleep);
  v("m_SiteUrl", m_SiteUrl);
}

void C_MainMenu::Messages(engine::MessageTable& t) {
  t.Add("f_MoveUp", &C_MainMenu::f_MoveUp);
  t.Add("GoToNight", &C_MainMenu::GoToNight);
  t.Add("f_IsFin", &C_MainMenu::f_IsFin);
}

}  // namespace game
