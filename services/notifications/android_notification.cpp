/*
 * Carries notification requests to the Java plug-in. Each operation names a plug-in method and
 * goes through Call, which finds the class, puts the current activity in front of the arguments
 * and makes the static call. Failures are logged rather than thrown to the caller, and they clear
 * valid_class_, which makes later calls return at once.
 */
#include "services/notifications/android_notification.h"

#include <exception>

#include "platform/log.h"
#include "platform/prefs.h"
#include "services/notifications/native_notifications.h"

namespace Kedo {

void AndroidNotification::CancelById(int id) {
  CallNative("cancelNotificationById", {engine::JavaValue(static_cast<std::int32_t>(id))});
}
void AndroidNotification::CancelAllNotifications() { CallNative("cancelAllNotification"); }
void AndroidNotification::RestorePausedNotifications() { CallNative("restoreNotifications"); }
std::optional<std::string> AndroidNotification::GetLaunchIntent() {
  return CallNativeString("getLastIntentContent");
}
std::optional<std::string> AndroidNotification::GetAllNotifications() {
  return CallNativeString("getAllSavedNotificationsString");
}
void AndroidNotification::CancelObsoleteNotifications() {
  CallNative("cancelObsoleteNotifications");
}

void AndroidNotification::InitNotification(const NativeNotificationsBuilder& builder) {
  // Installs that ran an older plug-in may hold notifications nobody cancels: once ever.
  if (engine::Prefs::GetInt(kObsoleteNotificationsKey) != 1) {
    // The mark is saved before the call, so the cancel is tried only once even if it fails. It
    // runs ahead of initNotification, so the new notification isn't scheduled yet.
    engine::Prefs::SetInt(kObsoleteNotificationsKey, 1);
    engine::Prefs::Save();
    CancelObsoleteNotifications();
  }
  CallNative("initNotification", {engine::JavaValue(builder.ToJson())});
}

void AndroidNotification::CallNative(const std::string& name, engine::JavaArgs args) {
  (void)Call(name, std::move(args));
}

std::optional<std::string> AndroidNotification::CallNativeString(const std::string& name,
                                                                 engine::JavaArgs args) {
  // Counted before args is moved away, since the error message below still needs the number.
  const std::size_t argumentCount = args.size() + 1;  // the activity comes first
  auto result = Call(name, std::move(args));
  // Call has already logged any failure, so nothing is added here.
  if (!result) return std::nullopt;
  try {
    // A result that doesn't convert to text throws, and counts as a failure like a failed call.
    return result->As<std::string>();
  } catch (const std::exception& e) {
    engine::Debug::LogError("NativeNotifications: Exeption in method " + name + " with " +
                            std::to_string(argumentCount) + " args\n");
    engine::Debug::LogException(e);
    valid_class_ = false;
    return std::nullopt;
  }
}

std::optional<engine::JavaValue> AndroidNotification::Call(const std::string& name,
                                                           engine::JavaArgs args) {
  // Nothing in this class sets the flag back to true, so one failure lasts as long as this object.
  if (!valid_class_) return std::nullopt;
  const std::size_t argumentCount = args.size() + 1;  // the activity comes first
  // Declared outside the try so that a missing class gets its own message and the call below can
  // still use the object.
  std::optional<engine::AndroidJavaClass> plugin;
  try {
    plugin.emplace(native_android_class_name);
  } catch (const engine::AndroidJavaException&) {
    engine::Debug::LogError(std::string("NativeNotifications: ") + native_android_class_name +
                            " class not found");
    valid_class_ = false;
    return std::nullopt;
  }
  try {
    const auto activity = engine::AndroidJavaClass(engine::kAndroidPlayerClassName)
                              .GetStatic<engine::AndroidJavaObject>("currentActivity");
    // The plug-in expects the activity first: cancelNotificationById receives the activity, then
    // the id, and a failure reports 2 args.
    args.insert(args.begin(), engine::JavaValue(activity));
    return plugin->CallStaticValue(name, args);
  } catch (const std::exception& e) {
    engine::Debug::LogError("NativeNotifications: Exeption in method " + name + " with " +
                            std::to_string(argumentCount) + " args\n");
    engine::Debug::LogException(e);
    valid_class_ = false;
    return std::nullopt;
  }
}

}  // namespace Kedo
