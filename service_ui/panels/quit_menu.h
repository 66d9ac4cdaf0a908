// The quit question on the back key (Escape): the first press asks "Do you want to quit?" in a
// warning panel, the second closes the question again. Watches the key while enabled.
#pragma once

#include <string>

#include "platform/input.h"
#include "platform/objects/component.h"
#include "service_ui/warning_panel.h"

namespace Kedo {

class QuitMenu : public engine::Behaviour {
 public:
  std::string localizationKey = "quit_dialogue";
  std::string defaultMessage = "Do you want to quit ?";
  // The open question, or null.
  engine::Ref<WarningPanel> panel;

  void ShowQuitDialogue();
  void HideDialogue();

  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& table) override;

 private:
  void OnKey(engine::KeyCode key);
  bool IsOpen() const { return panel && !panel->disposed; }
};

}  // namespace Kedo
