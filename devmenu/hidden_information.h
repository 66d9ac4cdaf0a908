// The hidden trigger of the developer menu, placed by a scene's authors on a plain spot. Six
// quick taps (four in the editor) within 8 seconds leave the scene for the empty "HiddenMenu"
// scene and show the access gate; the right code builds the developer window there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devmenu/access_gate_window.h"
#include "platform/objects.h"
#include "platform/ui.h"

namespace Kedo {

class HiddenWindow;

class HiddenInformation : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerClickHandler {
 public:
  bool active = true;
  int32_t clicksInRow = 0;
  // The access code: the menu settings' code unless the scene sets its own. Never shown.
  std::string passValue;

  static constexpr float kCountingWindow = 8.0f;
  // Taps beyond which the gate opens: 5 on a device, 3 in the editor.
  static int32_t Threshold();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void ClearCountClicks() { clicksInRow = 0; }

  // Leaves the running scene for "HiddenMenu" and shows the gate (the window at once in the
  // editor). The caller's scene, the tapped trigger with it, is gone at the frame's next safe
  // point: nothing may touch it after this call.
  static void ShowAccessWindow(const std::string& code);
  static void ShowAccessWindow();
  static void ShowWindow(const std::string& backToSceneName);

  static bool isOpened() { return isOpened_; }
  static void SetOpened() { isOpened_ = true; }

  using CreateGUIHandler = std::function<void(engine::RectTransform* lines)>;
  [[deprecated(
      "Use auto attach attribute [HiddenMenuExtensionAttribute(HiddenMenuExtension.GUILine)] "
      "instead")]] static std::vector<CreateGUIHandler>&
  onCreateGUI();
  // The same list, for the window that reads it (no deprecation warning).
  static std::vector<CreateGUIHandler>& createGUIHandlers();

  class [[deprecated("Renamed to Kedo.Utility.AccessGateWindow")]] AccessWindow
      : public AccessGateWindow {
   public:
    using AccessGateWindow::AccessGateWindow;
  };

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 private:
  void Tap();
  bool pressCounted_ = false;
  static inline bool isOpened_ = false;
};

}  // namespace Kedo
