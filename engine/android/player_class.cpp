// The engine's player class and the app's activity: the first argument of every call into the
// notification plug-in, and what a real plug-in would use to reach the app's context.
#include <mutex>

#include "engine/android/current_activity.h"
#include "engine/android/java_class_registry.h"
#include "platform/application.h"

namespace engine::detail {
namespace {

class Activity : public SimulatedJavaObject {
 public:
  JavaValue Call(const std::string& className, const std::string& method,
                 const JavaArgs& args) override {
    if (method == "getPackageName" && args.empty()) return Application::identifier();
    return SimulatedJavaObject::Call(className, method, args);
  }
};

class ActivityClass : public SimulatedJavaClass {
 public:
  ActivityClass() : SimulatedJavaClass(kAndroidActivityClassName) {}
};

class PlayerClass : public SimulatedJavaClass {
 public:
  PlayerClass() : SimulatedJavaClass(kAndroidPlayerClassName) {}

  JavaValue GetStatic(const std::string& field) override {
    if (field != "currentActivity") return SimulatedJavaClass::GetStatic(field);
    // One activity per run, like the app's single activity; made on first use.
    std::call_once(once_, [this] {
      auto activityClass = JavaClassRegistry::Get<SimulatedJavaClass>(kAndroidActivityClassName);
      activity_ = AndroidJavaObject::Wrap(activityClass, std::make_shared<Activity>());
    });
    return activity_;
  }

 private:
  std::once_flag once_;
  AndroidJavaObject activity_;
};

NL_JAVA_CLASS(ActivityClass, kAndroidActivityClassName);
NL_JAVA_CLASS(PlayerClass, kAndroidPlayerClassName);

}  // namespace

// True when `value` is the app's activity (the object the player class hands out).
bool IsCurrentActivity(const JavaValue& value) {
  if (!value.Is<AndroidJavaObject>()) return false;
  const auto& object = value.As<AndroidJavaObject>();
  return !object.isNull() && object.className() == kAndroidActivityClassName &&
         std::dynamic_pointer_cast<Activity>(object.simulatedInstance()) != nullptr;
}

}  // namespace engine::detail
