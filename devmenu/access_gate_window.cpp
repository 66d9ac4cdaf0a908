/*
 * Asks for a code on a canvas of its own and, on a match, passes the name of the scene to return
 * to on to a callback. The buttons look the gate up through current(), so whoever creates it must
 * store it there before they can work. Closing destroys the canvas and also empties current() if
 * it still holds this gate.
 */
#include "devmenu/access_gate_window.h"

#include <utility>

#include "platform/scene.h"

namespace Kedo {

using namespace engine;

std::shared_ptr<AccessGateWindow>& AccessGateWindow::current() {
  static std::shared_ptr<AccessGateWindow> gate;
  return gate;
}

AccessGateWindow::AccessGateWindow(std::string_view password,
                                   std::function<void(const std::string&)> onSuccess,
                                   std::string_view sceneOnCancel, bool destroyOnSuccess)
    : CanvasConstructor("AccessGate", CreateSimpleCanvas()),
      OnSuccess(std::move(onSuccess)),
      targetValue(password),
      destroyWindowOnSuccses(destroyOnSuccess),
      returnToSceneOnCancel(sceneOnCancel) {
  baseTran->SetAnchorMin(Vector2(0.2f, 0.25f));
  baseTran->SetAnchorMax(Vector2(0.8f, 0.65f));
  baseObject->AddComponent<VerticalLayoutGroup>()->SetSpacing(10.0f);
  InputField* field = AddInputField(baseTran.get());
  field->SetContentType(InputField::ContentType::Pin);
  field->SetCharacterValidation(InputField::CharacterValidation::Integer);
  passwordInput = field;
  // The buttons find the gate through current(): a gate that is gone does nothing.
  AddButton(baseTran.get(), "Enter", [] {
    if (auto gate = current()) gate->CheckValidPassword();
  });
  AddButton(baseTran.get(), "Cancel", [] {
    if (auto gate = current()) gate->CancelGate();
  });
}

void AccessGateWindow::CheckValidPassword() {
  if (!OnSuccess || !passwordInput || targetValue.empty()) return;
  if (passwordInput->text() != targetValue) return;
  auto keep = current();  // DestroyWindow may let go of this gate
  // The callback and the scene name are copied first, because the callback runs after the window
  // is torn down.
  auto success = OnSuccess;
  const std::string scene = returnToSceneOnCancel;
  if (destroyWindowOnSuccses) DestroyWindow();
  success(scene);
}

void AccessGateWindow::CancelGate() {
  if (returnToSceneOnCancel.empty()) {
    DestroyWindow();
    return;
  }
  SceneManager::LoadScene(returnToSceneOnCancel);
}

void AccessGateWindow::DestroyWindow() {
  // The canvas was made for this gate, so it goes too; with no parent, the base object is
  // destroyed alone.
  if (baseTran && baseTran->parent()) {
    Object::Destroy(baseTran->parent()->gameObject());
  } else if (baseObject) {
    Object::Destroy(baseObject.get());
  }
  // The comparison keeps an older gate from clearing a newer one.
  if (current().get() == this) current().reset();
}

}  // namespace Kedo
