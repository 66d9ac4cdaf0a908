/*
 * Counts taps on a hidden spot and, once there are enough, swaps the running scene for a menu
 * scene. Pointer events feed Tap, which keeps the count and a reset timer; ShowAccessWindow then
 * builds the new scene with its camera and input, and opens either the gate or, in the editor, the
 * window itself. The gate ends in ShowWindow too, so both ways meet there.
 */
#include "devmenu/hidden_information.h"

#include "devmenu/hidden_menu_settings.h"
#include "devmenu/hidden_window.h"
#include "platform/application.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/scene.h"

namespace Kedo {

using namespace engine;

NL_REGISTER_COMPONENT(HiddenInformation, "Kedo");

namespace {
constexpr Color kMenuBackground(140.0f / 255.0f, 57.0f / 255.0f, 57.0f / 255.0f, 1.0f);
}  // namespace

int32_t HiddenInformation::Threshold() { return Application::isEditor() ? 3 : 5; }

void HiddenInformation::Fields(FieldVisitor& v) {
  v("active", active);
  v("passValue", passValue);
}

void HiddenInformation::Messages(MessageTable& t) {
  // The string must stay equal to the one Tap gives to Invoke.
  t.Add("ClearCountClicks", &HiddenInformation::ClearCountClicks);
}

// One tap is one count: a tap's press counts, and the click that ends the same press does not.
void HiddenInformation::OnPointerDown(PointerEventData&) {
  pressCounted_ = true;
  Tap();
}

void HiddenInformation::OnPointerClick(PointerEventData&) {
  if (pressCounted_) {
    pressCounted_ = false;
    return;
  }
  // A click with no counted press before it still counts as a tap.
  Tap();
}

void HiddenInformation::Tap() {
  if (!active) return;
  // The timer starts with the first tap and later taps do not extend it, so the whole series must
  // fit into one counting window.
  if (clicksInRow == 0) Invoke("ClearCountClicks", kCountingWindow);
  ++clicksInRow;
  // With a threshold of 5, counts 1 to 5 return here and the sixth tap goes on.
  if (clicksInRow <= Threshold()) return;
  CancelInvoke();
  clicksInRow = 0;
  // This trigger's scene goes away: the code is copied before, nothing of this is touched after.
  const std::string code = passValue.empty() ? HiddenMenuSettings::PassValue() : passValue;
  ShowAccessWindow(code);
}

void HiddenInformation::ShowAccessWindow() { ShowAccessWindow(HiddenMenuSettings::PassValue()); }

void HiddenInformation::ShowAccessWindow(const std::string& code) {
  const Scene previous = SceneManager::GetActiveScene();
  // Read before the unload, since the menu needs the name to find its way back.
  const std::string previousName = previous.name();
  const Scene menu = SceneManager::CreateScene("HiddenMenu");
  SceneManager::SetActiveScene(menu);
  SceneManager::UnloadScene(previous);

  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->AddComponent<AudioListener>();
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(kMenuBackground);
  // The old scene's event system goes with it: the menu needs one of its own.
  EventSystem* events = EventSystem::current();
  // Unloading waits for a later point of the frame, so the old scene's event system can still be
  // the current one here; it is treated as missing.
  if (!events || events->gameObject()->scene() == previous) {
    GameObject* object = GameObject::Create("EventSystem");
    object->AddComponent<EventSystem>();
    object->AddComponent<StandaloneInputModule>()->SetForceModuleActive(true);
  }

  if (Application::isEditor()) {
    ShowWindow(previousName);
    return;
  }
  // Stored in current() because the gate's buttons look for it there; the last argument closes the
  // gate before ShowWindow runs.
  AccessGateWindow::current() =
      std::make_shared<AccessGateWindow>(code, &HiddenInformation::ShowWindow, previousName, true);
}

void HiddenInformation::ShowWindow(const std::string& backToSceneName) {
  HiddenWindow::Open(backToSceneName);
}

std::vector<HiddenInformation::CreateGUIHandler>& HiddenInformation::createGUIHandlers() {
  static std::vector<CreateGUIHandler> handlers;
  return handlers;
}

std::vector<HiddenInformation::CreateGUIHandler>& HiddenInformation::onCreateGUI() {
  return createGUIHandlers();
}

}  // namespace Kedo
