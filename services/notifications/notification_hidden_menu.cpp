/*
 * Two developer-menu entries, registered by the macros at the end: a button that sends a test
 * notification, and a block of text with what is currently scheduled.
 */
#include "services/notifications/notification_hidden_menu.h"

#include "foundation/hidden_menu/canvas_constructor.h"
#include "foundation/hidden_menu/hidden_menu_extension.h"
#include "platform/application.h"
#include "services/notifications/native_notifications.h"

namespace Kedo {

void NotificationHiddenMenu::TestPush() {
  // The id is fixed, unlike the default -1 that draws a random one. DelayMillis supplies the
  // target time without which Build schedules nothing.
  NativeNotifications::Builder(kTestPushId, "Test Title", "Test message")
      .DelayMillis(kTestPushDelayMillis)
      .Build();
  // Quitting comes last, since the notification must be handed over while the app still runs.
  engine::Application::Quit();
}

void NotificationHiddenMenu::AppendActiveNotificationInfo(std::string& text) {
  // No list at all counts as an empty one, so only the line end is added.
  text += NativeNotifications::GetAllNotifications().value_or("");
  text += "\n";
}

namespace {
void AddTestButtonToHiddenMenu(engine::RectTransform* row) {
  CanvasConstructor::AddButton(row, "Test Push", &NotificationHiddenMenu::TestPush);
}
void AddActiveNotificationInfoToHiddenMenu(std::string& text) {
  NotificationHiddenMenu::AppendActiveNotificationInfo(text);
}
}  // namespace

HIDDEN_MENU_EXTENSION(Kedo::NativeNotifications, AddTestButtonToHiddenMenu,
                      HiddenMenuExtension::Utility, 0);
HIDDEN_MENU_EXTENSION(Kedo::NativeNotifications, AddActiveNotificationInfoToHiddenMenu,
                      HiddenMenuExtension::BuildInfo, 0);

}  // namespace Kedo
