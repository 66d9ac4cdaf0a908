#include "services/notifications/autonomous_notification_builder.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/remote_config.h"
#include "platform/static_state.h"
#include "services/notifications/json_helper.h"

namespace Kedo {

NL_REGISTER_COMPONENT(AutonomousNotificationBuilder, "Kedo");
NL_STATIC_RESET([] {
  AutonomousNotificationBuilder::timeForCreateNotification = 5.0f;
  AutonomousNotificationBuilder::filePath.clear();
});

namespace {
// Writes the whole file or says why not.
bool WriteRecords(const std::vector<NotificationInfo>& records, std::string& error) {
  std::ofstream out(AutonomousNotificationBuilder::filePath, std::ios::binary | std::ios::trunc);
  if (out) out << JsonHelper::ToJson(records);
  if (out) out.flush();
  if (out) return true;
  error = std::strerror(errno);
  return false;
}
}  // namespace

void AutonomousNotificationBuilder::Awake() {
  // Nothing to say where the platform has no notifications.
  if (auto all = NativeNotifications::GetAllNotifications()) engine::Debug::LogWarning(*all);
  engine::RemoteSettings::Updated() +=
      NL_BIND(this, &AutonomousNotificationBuilder::OnRemoteSettingsUpdated);
  subscribed_ = true;

  // Inside the data folder, not beside it.
  filePath = (std::filesystem::path(engine::Application::persistentDataPath()) /
              (engine::Application::identifier() + "Notification.json"))
                 .string();
  std::error_code exists;
  if (!std::filesystem::exists(filePath, exists)) {
    std::string error;
    if (!WriteRecords({}, error)) {
      engine::Debug::LogError("AutonomousNotificationBuilder: cannot create " + filePath + ": " +
                              error);
    }
  } else {
    (void)ReadRecords();  // says once when the file is damaged
  }

  // The remote settings may have loaded before this object existed; their one "updated" event
  // is then gone, so apply what they hold now.
  OnRemoteSettingsUpdated();
  ScheduleBuild(timeForCreateNotification);
}

void AutonomousNotificationBuilder::OnDisable() {
  if (!subscribed_) return;
  engine::RemoteSettings::Updated() -=
      NL_BIND(this, &AutonomousNotificationBuilder::OnRemoteSettingsUpdated);
  subscribed_ = false;
}

std::vector<NotificationInfo> AutonomousNotificationBuilder::ReadRecords() {
  std::ifstream in(filePath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  try {
    if (!in) throw std::runtime_error(std::strerror(errno));
    return JsonHelper::FromJson<NotificationInfo>(text.str());
  } catch (const std::exception& e) {
    engine::Debug::LogError("AutonomousNotificationBuilder: " + filePath +
                            " does not read, taken as empty: " + e.what());
    return {};
  }
}

void AutonomousNotificationBuilder::OnRemoteSettingsUpdated() {
  isUsedNotification = engine::RemoteSettings::GetBool(kRemoteSwitchKey, true);
  if (isUsedNotification) return;
  NativeNotifications::CancelAllNotifications();
  std::string error;
  if (!WriteRecords({}, error)) {
    engine::Debug::LogError("AutonomousNotificationBuilder: " + filePath + ": " + error);
  }
  engine::Prefs::SetInt(kAutonomousNotificationKey, 0);
  engine::Prefs::Save();
}

void AutonomousNotificationBuilder::Build() {
  if (!isUsedNotification) return;
  const LocalizedNotify* text = ChooseText(localizedText, engine::SystemInfo::systemLanguage());
  if (!text) return;
  NativeNotifications::Builder note = info;
  note.DelayMillis(kWeekMillis - static_cast<std::int64_t>(timeForCreateNotification * 1000.0f));
  note.repeatRate = 0;
  note.title = text->title;
  note.message = text->message;
  note.Build();
  // Diagnostic output: the scheduled list and its length, as ordinary log lines (an error line
  // would report a fault where there is none); nothing where the platform has no notifications.
  if (auto all = NativeNotifications::GetAllNotifications()) {
    engine::Debug::Log(*all);
    engine::Debug::Log(std::to_string(all->size()));
  }
}

}  // namespace Kedo
