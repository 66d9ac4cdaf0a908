/*
 * Collects the settings of a local notification and passes them to the platform's implementation.
 * The builder's setters change the object and return it, so calls can be chained; nothing is
 * scheduled until Build, which needs a target time set beforehand. Times are kept as UTC Unix
 * milliseconds and repeat rates as milliseconds. The static front sends its calls to one shared
 * implementation, created on first use.
 */
#include "services/notifications/native_notifications.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/static_state.h"
#include "services/notifications/android_notification.h"
#include "services/notifications/not_supported_notification.h"

namespace Kedo {

namespace {
// Holds the one implementation, empty until NativeNotifications::instance() fills it. The static
// reset empties it again, so the next use creates a new object with fresh state.
std::unique_ptr<INativeNotification>& Instance() {
  static std::unique_ptr<INativeNotification> instance;
  return instance;
}
NL_STATIC_RESET([] { Instance().reset(); });

// The upper end is exclusive, so ids run from 50 to 1499.
int RandomId() { return engine::Random::Range(50, 1500); }
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
// The id is drawn here, so building the same object again keeps it.
NativeNotificationsBuilder::NativeNotificationsBuilder(std::string title, std::string message)
    : id(RandomId()), title(std::move(title)), message(std::move(message)) {}
#pragma GCC diagnostic pop

// Passing -1 as the id leaves the choice to Build, which draws a random one.
NativeNotificationsBuilder::NativeNotificationsBuilder(std::int32_t id, std::string title,
                                                       std::string message)
    : id(id), title(std::move(title)), message(std::move(message)) {}

// The delay counts from this call and not from Build, so a builder kept for a while comes due that
// much sooner after Build.
NativeNotificationsBuilder& NativeNotificationsBuilder::DelayMillis(std::int64_t delay) {
  targetTime = engine::Clock::UtcNow().ToUnixTimeMilliseconds() + delay;
  return *this;
}
NativeNotificationsBuilder& NativeNotificationsBuilder::DelaySeconds(std::int64_t delay) {
  return DelayMillis(delay * 1000);
}
NativeNotificationsBuilder& NativeNotificationsBuilder::TargetTime(engine::DateTime time) {
  // Converted to UTC first, so that local times compare correctly with those DelayMillis stores.
  targetTime = time.ToUniversalTime().ToUnixTimeMilliseconds();
  return *this;
}
NativeNotificationsBuilder& NativeNotificationsBuilder::TargetTime(engine::DayOfWeek day, int hours,
                                                                   int minutes) {
  // Starts from the local date, since the caller's weekday and hours are meant in local time; the
  // TargetTime overload called below converts the sum to UTC.
  const engine::DateTime base = engine::Clock::Now().Date().AddMinutes(1);
  // Days ahead to the wanted weekday, 0 to 6. Adding 7 keeps the remainder from going negative:
  // from day 5 to day 1 it is (1 - 5 + 7) % 7 = 3. The same weekday gives 0, which means today.
  const int days = (static_cast<int>(day) - static_cast<int>(base.DayOfWeek()) + 7) % 7;
  return TargetTime(base.AddDays(days).AddHours(hours).AddMinutes(minutes));
}
NativeNotificationsBuilder& NativeNotificationsBuilder::RepeatMillis(std::int64_t rate) {
  repeatRate = rate;
  return *this;
}
NativeNotificationsBuilder& NativeNotificationsBuilder::RepeatSeconds(std::int64_t rate) {
  // A rate of 60 is stored as 60000.
  return RepeatMillis(rate * 1000);
}
NativeNotificationsBuilder& NativeNotificationsBuilder::RepeatDays(std::int64_t days) {
  return RepeatMillis(days * kMillisPerDay);
}
NativeNotificationsBuilder& NativeNotificationsBuilder::OpenIntent(std::string value) {
  intentInfo = std::move(value);
  return *this;
}
NativeNotificationsBuilder& NativeNotificationsBuilder::Sound(bool enabled) {
  sound = enabled ? 1 : 0;
  return *this;
}
NativeNotificationsBuilder& NativeNotificationsBuilder::VisibleIcon(bool isVisible) {
  visibleIcon = isVisible ? 1 : 0;
  return *this;
}
NativeNotificationsBuilder& NativeNotificationsBuilder::OpenUrl(std::string value) {
  url = std::move(value);
  return *this;
}
NativeNotificationsBuilder& NativeNotificationsBuilder::Background(std::string resName) {
  backgroundName = std::move(resName);
  return *this;
}
NativeNotificationsBuilder& NativeNotificationsBuilder::SmallIcon(std::string name) {
  smallIconName = std::move(name);
  return *this;
}
NativeNotificationsBuilder& NativeNotificationsBuilder::StyleType(std::string name) {
  styleName = std::move(name);
  return *this;
}
// The number is ignored and styleName stays as it was; the overload only keeps the chain going.
NativeNotificationsBuilder& NativeNotificationsBuilder::StyleType(int) { return *this; }

void NativeNotificationsBuilder::Build() {
  // Zero stands for "not set", so a builder without a target time is logged and dropped before it
  // reaches the platform.
  if (targetTime == 0) {
    engine::Debug::LogError(
        "NativeNotifications: Unable to build a notification without target time.");
    return;
  }
  // Stored in the member, so the JSON and the log line show the drawn id, and a second Build
  // reuses it.
  if (id == -1) id = RandomId();
  NativeNotifications::instance().InitNotification(*this);
  if (engine::Debug::isDebugBuild()) {
    engine::Debug::Log("Build NativeNotification Id: " + std::to_string(id) + "\nMsg: " + title +
                       " | " + message + "\nTime: " + std::to_string(targetTime) +
                       " Repeat: " + std::to_string(repeatRate) + "\nStyle: " + styleName +
                       "\nBackground: " + backgroundName + "\nSmall Icon: " + smallIconName +
                       "\nIcon: " + std::to_string(visibleIcon) + "\nTarget URL: " + url);
  }
}

std::string NativeNotificationsBuilder::ToJson() const {
  // The ordered type writes the keys in the order they are assigned here; the plain json type
  // would sort them by name.
  nlohmann::ordered_json json;
  json["id"] = id;
  json["title"] = title;
  json["message"] = message;
  json["targetTime"] = targetTime;
  json["repeatRate"] = repeatRate;
  json["intentInfo"] = intentInfo;
  json["sound"] = sound;
  json["visibleIcon"] = visibleIcon;
  json["url"] = url;
  json["backgroundName"] = backgroundName;
  json["smallIconName"] = smallIconName;
  json["styleName"] = styleName;
  // Texts come from authors and translators: replace a broken UTF-8 sequence, never throw.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

INativeNotification& NativeNotifications::instance() {
  auto& instance = Instance();
  if (!instance) {
    // Every platform but Android, iOS and the editor included, gets the unsupported
    // implementation. Callers therefore always receive an object and need no platform check.
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
      instance = std::make_unique<AndroidNotification>();
    } else {
      instance = std::make_unique<NotSupportedNotification>();
    }
  }
  // The reference is valid only until the static reset destroys the object, so fetch it for each
  // use rather than keeping it.
  return *instance;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void NativeNotifications::Notify(const std::string& title, const std::string& message,
                                 std::int64_t delay, std::int64_t repeatRate,
                                 const std::string& intentInfo, bool sound, bool /*vibrate*/,
                                 const std::string& url, const std::string& backgroundName) {
  // This constructor draws a random id, so each call makes a notification of its own, and the
  // caller isn't told the id. The delay and the repeat rate are in milliseconds.
  Builder(title, message)
      .DelayMillis(delay)
      .RepeatMillis(repeatRate)
      .OpenIntent(intentInfo)
      .Sound(sound)
      .OpenUrl(url)
      .Background(backgroundName)
      .Build();
}
#pragma GCC diagnostic pop

void NativeNotifications::CancelById(int id) { instance().CancelById(id); }
void NativeNotifications::CancelAllNotifications() { instance().CancelAllNotifications(); }
void NativeNotifications::RestorePausedNotifications() { instance().RestorePausedNotifications(); }
std::optional<std::string> NativeNotifications::GetLaunchIntent() {
  return instance().GetLaunchIntent();
}
std::optional<std::string> NativeNotifications::GetAllNotifications() {
  return instance().GetAllNotifications();
}
void NativeNotifications::CancelObsoleteNotifications() {
  instance().CancelObsoleteNotifications();
}

}  // namespace Kedo
