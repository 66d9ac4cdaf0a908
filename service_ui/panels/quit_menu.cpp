/*
 * Makes Escape open and close a single quit question, shown as a WarningPanel. The answers come
 * back through the panel's actions: accept quits, while cancel and a tap beside the question lead
 * to HideDialogue. `panel` may still refer to a question that is playing its hide animation, so
 * IsOpen also checks `disposed`.
 */
#include "service_ui/panels/quit_menu.h"

#include "foundation/pause/key_listener.h"
#include "localization/localization_manager.h"
#include "platform/application.h"

namespace Kedo {

NL_REGISTER_COMPONENT(QuitMenu, "Kedo");

void QuitMenu::OnEnable() { KeyListener::AddOnKeyPressed(NL_BIND(this, &QuitMenu::OnKey)); }

void QuitMenu::OnDisable() {
  KeyListener::RemoveOnKeyPressed(NL_BIND(this, &QuitMenu::OnKey));
  // The question belongs to this screen: it must not stay behind when the screen goes.
  HideDialogue();
}

void QuitMenu::OnKey(engine::KeyCode key) {
  if (key != engine::KeyCode::Escape) return;
  if (IsOpen()) {
    HideDialogue();
  } else {
    ShowQuitDialogue();
  }
}

void QuitMenu::ShowQuitDialogue() {
  if (IsOpen()) return;
  const std::string question = LocalizationManager::GetString(localizationKey, defaultMessage);
  // Not above the fade, but an ordered view: views registered earlier hide while the question is
  // up.
  panel = WarningPanel::Show(question, false, true);
  panel->OnAccept([] { engine::Application::Quit(); }, true)
      .OnCancel(NL_BIND(this, &QuitMenu::HideDialogue), true)
      .OnFadeClick(NL_BIND(this, &QuitMenu::HideDialogue), true);
}

void QuitMenu::HideDialogue() {
  if (!panel) return;
  engine::Ref<WarningPanel> open = panel;
  // Cleared before the call, so the menu has already let go of the question when HideMessage runs;
  // a question that is already closing ignores the call.
  panel = nullptr;
  open->HideMessage();
}

void QuitMenu::Fields(engine::FieldVisitor& v) {
  v("localizationKey", localizationKey);
  v("defaultMessage", defaultMessage);
}

void QuitMenu::Messages(engine::MessageTable& table) {
  table.Add("ShowQuitDialogue", &QuitMenu::ShowQuitDialogue);
  table.Add("HideDialogue", &QuitMenu::HideDialogue);
}

}  // namespace Kedo
