/*
 * Answers the static calls of the simulated notification class from a JSON file, with no list kept
 * in memory. A call is matched by name after its activity argument is checked, then goes through
 * Answer, which only returns text, or Change, which loads the list, edits it and saves it. One
 * mutex covers the file and the launch intent for the whole of each operation. Load and the edit
 * functions expect it to be held already, and since it is not recursive they must not call
 * Scheduled or SetLaunchIntent.
 */
#include "engine/android/notification_plugin.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/android/current_activity.h"
#include "engine/android/java_class_registry.h"
#include "engine/core/prefs/store_set_aside.h"
#include "platform/application.h"
#include "platform/datetime.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine::detail {
namespace {

// Serialises every read-modify-write of the file (the bridge may be used from any thread).
std::mutex mutex;
// Lives in memory only, unlike the records, and is guarded by the same mutex.
std::string launchIntent;

NL_STATIC_RESET([] {
  std::lock_guard lock(mutex);
  launchIntent.clear();
});

// In the same unit and epoch as targetTime, so the two can be compared directly.
std::int64_t NowMilliseconds() { return Clock::UtcNow().ToUnixTimeMilliseconds(); }

// The records on disk. A damaged file is renamed "<file>.corrupt-<stamp>" so that nothing of it
// is lost, and the list starts empty. Caller holds the mutex.
std::vector<NotificationRecord> Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty list without a warning, which covers the first
  // run.
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  // Closed before the file is set aside, because some platforms refuse to rename an open file.
  in.close();
  std::string error;
  // Tests the optional, not the list: a valid file with an empty array is a success and is not set
  // aside.
  if (auto records = ParseNotificationFile(text.str(), error)) return std::move(*records);
  const SetAsideResult moved = SetAsideStore(path, std::chrono::system_clock::now());
  Debug::LogWarning(
      "Notification records " + path + " are damaged (" + error + "); " +
      (moved.ok ? "set aside as " + moved.newPath : "could not set them aside: " + moved.error) +
      "; starting with no notifications");
  return {};
}

// Written whole or not at all, so a crash leaves the old list or the new one.
void Save(const std::string& path, const std::vector<NotificationRecord>& records) {
  try {
    Files::WriteAtomically(path, WriteNotificationFile(records));
  } catch (const std::filesystem::filesystem_error& error) {
    throw AndroidJavaException(std::string("java.io.IOException: ") + error.what());
  }
}

class NotificationClass : public SimulatedJavaClass {
 public:
  NotificationClass() : SimulatedJavaClass(NotificationPlugin::kClassName) {}

  JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
    if (args.empty() || !IsCurrentActivity(args[0])) {
      // A known method without the activity gets a message about the argument. An unknown name
      // goes to the base class, so a misspelt method is not blamed on its arguments.
      if (!IsKnown(method)) return SimulatedJavaClass::CallStatic(method, args);
      ThrowIllegalArgument(method + " needs the current activity as its first argument");
    }
    if (method == "getLastIntentContent") return Answer(method, args, [] { return launchIntent; });
    if (method == "getAllSavedNotificationsString") {
      return Answer(method, args,
                    [] { return DescribeNotifications(Load(NotificationPlugin::recordsPath())); });
    }
    // The count includes the activity: 2 is the activity plus the JSON or id, 1 is the activity
    // alone.
    if (method == "initNotification") return Change(method, args, 2, &InitNotification);
    if (method == "cancelNotificationById") return Change(method, args, 2, &CancelById);
    if (method == "cancelAllNotification") return Change(method, args, 1, &CancelAll);
    if (method == "cancelObsoleteNotifications") return Change(method, args, 1, &CancelObsolete);
    if (method == "restoreNotifications") return Change(method, args, 1, &Restore);
    return SimulatedJavaClass::CallStatic(method, args);
  }

 private:
  using Edit = void (*)(const std::string& method, const JavaArgs& args,
                        std::vector<NotificationRecord>& records);

  static bool IsKnown(const std::string& method) {
    // Must list the same names as the dispatch in CallStatic. A method added only there would be
    // treated as unknown when its activity is missing.
    static const char* const kMethods[] = {
        "initNotification",      "cancelNotificationById",
        "cancelAllNotification", "cancelObsoleteNotifications",
        "restoreNotifications",  "getAllSavedNotificationsString",
        "getLastIntentContent"};
    return std::any_of(std::begin(kMethods), std::end(kMethods),
                       [&](const char* m) { return method == m; });
  }

  template <class F>
  JavaValue Answer(const std::string& method, const JavaArgs& args, F answer) {
    ExpectArgCount(name(), method, args, 1);
    // Held while `answer` runs, so the lambdas may read launchIntent or the file without locking.
    std::lock_guard lock(mutex);
    return answer();
  }

  // Loads the list, lets `edit` change it and saves it.
  JavaValue Change(const std::string& method, const JavaArgs& args, size_t count, Edit edit) {
    ExpectArgCount(name(), method, args, count);
    std::lock_guard lock(mutex);
    const std::string path = NotificationPlugin::recordsPath();
    std::vector<NotificationRecord> records = Load(path);
    // An exception from the edit skips Save, so a rejected call writes nothing. Every edit that
    // returns is followed by a save, even when it changed nothing, as with Restore.
    edit(method, args, records);
    Save(path, records);
    return {};
  }

  static void InitNotification(const std::string& method, const JavaArgs& args,
                               std::vector<NotificationRecord>& records) {
    std::string error;
    auto record = ParseNotificationText(Arg<std::string>(method, args, 1), error);
    // Parsing finishes before any record is removed, so bad JSON cannot cost the notification it
    // was meant to replace.
    if (!record) throw AndroidJavaException("org.json.JSONException: " + error);
    // One notification per id: scheduling an id again replaces it, as Android's manager does.
    std::erase_if(records, [&](const NotificationRecord& r) { return r.id == record->id; });
    Debug::Log("Notification " + std::to_string(record->id) +
               " scheduled: " + DescribeNotifications({*record}));
    // The move comes last because the erase and the log still read `record`. A replaced
    // notification goes to the end: with 7 and 8 scheduled, sending 7 again leaves 8, 7.
    records.push_back(std::move(*record));
  }

  static void CancelById(const std::string& method, const JavaArgs& args,
                         std::vector<NotificationRecord>& records) {
    const std::int32_t id = Arg<std::int32_t>(method, args, 1);
    const size_t removed =
        std::erase_if(records, [&](const NotificationRecord& r) { return r.id == id; });
    // Cancelling an id that is not scheduled is no error; it is only logged.
    Debug::Log("Notification " + std::to_string(id) +
               (removed ? " cancelled" : " was not scheduled"));
  }

  static void CancelAll(const std::string&, const JavaArgs&,
                        std::vector<NotificationRecord>& records) {
    // Logged before the clear, while the size is still the number cancelled.
    Debug::Log("All " + std::to_string(records.size()) + " notifications cancelled");
    records.clear();
  }

  // Drops one-off notifications whose time has passed (a device would have shown them).
  static void CancelObsolete(const std::string&, const JavaArgs&,
                             std::vector<NotificationRecord>& records) {
    const std::int64_t now = NowMilliseconds();
    const size_t removed = std::erase_if(records, [&](const NotificationRecord& r) {
      // A time equal to now counts as passed. With now at 1714564800000, a one-off for that moment
      // is dropped, while one with repeatRate 86400000 stays and keeps its old targetTime.
      return r.repeatRate == 0 && r.targetTime <= now;
    });
    Debug::Log("Obsolete notifications cancelled: " + std::to_string(removed));
  }

  // A device re-arms its alarms after a reboot; ours are never disarmed, so this only reports.
  static void Restore(const std::string&, const JavaArgs&,
                      std::vector<NotificationRecord>& records) {
    Debug::Log("Notifications restored: " + std::to_string(records.size()));
  }
};

NL_JAVA_CLASS(NotificationClass, NotificationPlugin::kClassName);

}  // namespace

// Built on each call, so a change of the persistent data folder takes effect at once.
std::string NotificationPlugin::recordsPath() {
  return Application::persistentDataPath() + "/" + kFileName;
}

// Reads through Load, so even this query sets a damaged file aside and logs the warning.
std::vector<NotificationRecord> NotificationPlugin::Scheduled() {
  std::lock_guard lock(mutex);
  return Load(recordsPath());
}

// The text stays until it is set again or the static state is reset; getLastIntentContent does not
// clear it.
void NotificationPlugin::SetLaunchIntent(const std::string& intentInfo) {
  std::lock_guard lock(mutex);
  launchIntent = intentInfo;
}

}  // namespace engine::detail
