// The code-entry window in front of the developer menu: a PIN field, "Enter" and "Cancel".
// A wrong code gives no feedback, on purpose: nobody should learn that there is a menu.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/hidden_menu/canvas_constructor.h"

namespace Kedo {

class AccessGateWindow : public CanvasConstructor {
 public:
  // Builds the gate on a new simple canvas. `password` is compared, never shown or logged.
  AccessGateWindow(std::string_view password, std::function<void(const std::string&)> OnSuccess,
                   std::string_view sceneOnCancel, bool destroyWindowOnSuccses);
  virtual ~AccessGateWindow() = default;

  std::function<void(const std::string&)> OnSuccess;
  engine::Ref<engine::InputField> passwordInput;
  std::string targetValue;
  bool destroyWindowOnSuccses = true;
  std::string returnToSceneOnCancel;

  // Enter: the right code (never an empty one) runs OnSuccess with the scene to return to.
  void CheckValidPassword();
  // Cancel: loads the scene to return to, or only closes the gate when there is none.
  void CancelGate();
  void DestroyWindow();
  [[deprecated("Renamed to CancelGate")]] void LoadFirstScene() { CancelGate(); }

  // The gate the menu keeps open (its buttons reach it through this).
  static std::shared_ptr<AccessGateWindow>& current();
};

}  // namespace Kedo
