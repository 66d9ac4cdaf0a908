// The Android bridge: Java classes, objects and listener proxies reached from C++.
//
//   engine::AndroidJavaClass vibration("com.example.Vibration");   // throws when missing
//   vibration.CallStatic("Vibrate", std::int64_t{20});
//   auto locale =
//   engine::AndroidJavaClass("java/util/Locale").CallStatic<engine::AndroidJavaObject>("getDefault");
//
// On the desktop the Java side is a registry of simulated classes written in C++ (the native
// plug-ins the game talks to, java/util/Locale, the player class with the current activity). The
// bridge exists only on Android (Application::platform(), --platform android): elsewhere making
// a class or object throws AndroidJavaException, as it would on a platform without Java. Any
// thread may use the bridge; a simulated plug-in may call a proxy from a thread of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/exceptions.h"

namespace engine {

class AndroidJavaProxy;
class JavaValue;
using JavaArgs = std::vector<JavaValue>;

namespace detail {
class SimulatedJavaClass;
class SimulatedJavaObject;
}  // namespace detail

// An exception thrown on the Java side (or by the bridge on its behalf), with the Java exception
// class and message in what(): "java.lang.ClassNotFoundException: com.example.Missing".
class AndroidJavaException : public Exception {
 public:
  explicit AndroidJavaException(const std::string& message) : Exception(message) {}
};

// A reference to a Java object (or, for AndroidJavaClass, to a class). Copies share the object.
class AndroidJavaObject {
 public:
  // A null reference.
  AndroidJavaObject() = default;
  // `new className(args...)`. Throws AndroidJavaException when the class is missing or the
  // constructor throws, and off Android.
  template <class... Args>
  explicit AndroidJavaObject(const std::string& className, Args&&... args)
      : AndroidJavaObject(Construct(className, JavaArgs{JavaValue(std::forward<Args>(args))...})) {}

  // Instance method without a result; throws AndroidJavaException for a Java-side failure.
  template <class... Args>
  void Call(const std::string& method, Args&&... args) const;
  // Instance method with a result of type R (bool, int, std::int64_t, float, double,
  // std::string, AndroidJavaObject, JavaArgs); a result of another type throws.
  template <class R, class... Args>
  R Call(const std::string& method, Args&&... args) const;

  // Static method of this object's class, without and with a result.
  template <class... Args>
  void CallStatic(const std::string& method, Args&&... args) const;
  template <class R, class... Args>
  R CallStatic(const std::string& method, Args&&... args) const;

  // Fields of this object and static fields of its class.
  template <class R>
  R Get(const std::string& field) const;
  void Set(const std::string& field, const JavaValue& value) const;
  template <class R>
  R GetStatic(const std::string& field) const;
  void SetStatic(const std::string& field, const JavaValue& value) const;

  // The untyped forms the templates use.
  JavaValue CallValue(const std::string& method, const JavaArgs& args) const;
  JavaValue CallStaticValue(const std::string& method, const JavaArgs& args) const;
  JavaValue GetValue(const std::string& field) const;
  JavaValue GetStaticValue(const std::string& field) const;

  // The Java class name in dotted form ("java.util.Locale"); empty for a null reference.
  const std::string& className() const;
  bool isNull() const { return !class_; }
  explicit operator bool() const { return !isNull(); }
  // Two references to the same Java object.
  friend bool operator==(const AndroidJavaObject& a, const AndroidJavaObject& b) {
    return a.class_ == b.class_ && a.instance_ == b.instance_;
  }

  // The simulated object behind the reference, for the engine's simulated classes.
  const std::shared_ptr<detail::SimulatedJavaObject>& simulatedInstance() const {
    return instance_;
  }

  // Wraps a simulated object (used by simulated classes to hand out objects).
  static AndroidJavaObject Wrap(std::shared_ptr<detail::SimulatedJavaClass> javaClass,
                                std::shared_ptr<detail::SimulatedJavaObject> instance);

 protected:
  // Looks the class up (throws when missing, off Android, or when it is switched to fail).
  static AndroidJavaObject ForClass(const std::string& className);

 private:
  static AndroidJavaObject Construct(const std::string& className, const JavaArgs& args);

  std::shared_ptr<detail::SimulatedJavaClass> class_;
  std::shared_ptr<detail::SimulatedJavaObject> instance_;  // null for a class reference
};

// A Java class, for its static methods and fields.
class AndroidJavaClass : public AndroidJavaObject {
 public:
  // Accepts "java/util/Locale" and "java.util.Locale". Throws AndroidJavaException
  // ("java.lang.ClassNotFoundException: <name>") when the class does not exist, and off
  // Android.
  explicit AndroidJavaClass(const std::string& className)
      : AndroidJavaObject(ForClass(className)) {}
};

// A value passed over the bridge: null, a Java primitive (boolean, int, long, float, double), a
// string, an array, an object reference or a C++ listener proxy.
class JavaValue {
 public:
  using Proxy = std::shared_ptr<AndroidJavaProxy>;
  using Variant = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double,
                               std::string, JavaArgs, AndroidJavaObject, Proxy>;

  JavaValue() = default;
  JavaValue(bool v) : value_(v) {}
  JavaValue(std::int32_t v) : value_(v) {}
  JavaValue(std::int64_t v) : value_(v) {}
  JavaValue(float v) : value_(v) {}
  JavaValue(double v) : value_(v) {}
  JavaValue(std::string v) : value_(std::move(v)) {}
  JavaValue(const char* v) : value_(std::string(v)) {}
  JavaValue(JavaArgs v) : value_(std::move(v)) {}
  JavaValue(AndroidJavaObject v) : value_(std::move(v)) {}
  template <class P>
  requires std::is_base_of_v<AndroidJavaProxy, P> JavaValue(std::shared_ptr<P> proxy)
      : value_(Proxy(std::move(proxy))) {}
  // A Java long[] from 64-bit integers.
  static JavaValue LongArray(const std::vector<std::int64_t>& values);

  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
  template <class T>
  bool Is() const {
    return std::holds_alternative<T>(value_);
  }
  // The value as T; an int widens to a long and a float to a double, as Java does. Anything
  // else throws AndroidJavaException ("java.lang.ClassCastException: ...").
  template <class T>
  T As() const;
  // The Java type name, for messages: "int", "long", "java.lang.String", "long[]"...
  std::string typeName() const;
  const Variant& variant() const { return value_; }

 private:
  template <class T>
  static constexpr const char* JavaName() {
    if constexpr (std::is_same_v<T, bool>) return "boolean";
    if constexpr (std::is_same_v<T, std::int32_t>) return "int";
    if constexpr (std::is_same_v<T, std::int64_t>) return "long";
    if constexpr (std::is_same_v<T, float>) return "float";
    if constexpr (std::is_same_v<T, double>) return "double";
    if constexpr (std::is_same_v<T, std::string>) return "java.lang.String";
    if constexpr (std::is_same_v<T, JavaArgs>) return "array";
    if constexpr (std::is_same_v<T, AndroidJavaObject>) return "java.lang.Object";
    return "proxy";
  }
  [[noreturn]] void ThrowCast(const char* wanted) const;
  Variant value_;
};

// A C++ object that implements a Java listener interface: the Java side calls its methods by
// name, on the thread it runs on (a plug-in's own thread, often), so handlers must be
// thread-safe. Create it with std::make_shared and pass it as an argument.
class AndroidJavaProxy {
 public:
  using Handler = std::function<JavaValue(const JavaArgs&)>;

  // `javaInterface` is the interface's name ("com.example.Listener", slashes allowed).
  explicit AndroidJavaProxy(std::string javaInterface);
  virtual ~AndroidJavaProxy() = default;
  AndroidJavaProxy(const AndroidJavaProxy&) = delete;
  AndroidJavaProxy& operator=(const AndroidJavaProxy&) = delete;

  // The interface in dotted form.
  const std::string& javaInterface() const { return javaInterface_; }

  // Called by the Java side. Runs the handler bound to `methodName`; an unbound name throws
  // AndroidJavaException ("java.lang.NoSuchMethodError: <interface>.<method>").
  virtual JavaValue Invoke(const std::string& methodName, const JavaArgs& args);

 protected:
  // Binds a method; only from the derived constructor, since other threads read the table.
  void Bind(const std::string& methodName, Handler handler);
  void Bind(const std::string& methodName, std::function<void(const JavaArgs&)> handler);

 private:
  std::string javaInterface_;
  std::map<std::string, Handler, std::less<>> handlers_;
};

// The engine's Android player class, whose static field "currentActivity" is the app's activity
// (an object of class "android.app.Activity").
inline constexpr const char* kAndroidPlayerClassName = "org.nightlight.engine.GamePlayer";
inline constexpr const char* kAndroidActivityClassName = "android.app.Activity";

// ---- template definitions ---------------------------------------------------------------------

template <class... Args>
void AndroidJavaObject::Call(const std::string& method, Args&&... args) const {
  (void)CallValue(method, JavaArgs{JavaValue(std::forward<Args>(args))...});
}

template <class... Args>
void AndroidJavaObject::CallStatic(const std::string& method, Args&&... args) const {
  (void)CallStaticValue(method, JavaArgs{JavaValue(std::forward<Args>(args))...});
}

template <class R, class... Args>
R AndroidJavaObject::Call(const std::string& method, Args&&... args) const {
  return CallValue(method, JavaArgs{JavaValue(std::forward<Args>(args))...}).template As<R>();
}

template <class R, class... Args>
R AndroidJavaObject::CallStatic(const std::string& method, Args&&... args) const {
  return CallStaticValue(method, JavaArgs{JavaValue(std::forward<Args>(args))...}).template As<R>();
}

template <class R>
R AndroidJavaObject::Get(const std::string& field) const {
  return GetValue(field).template As<R>();
}

template <class R>
R AndroidJavaObject::GetStatic(const std::string& field) const {
  return GetStaticValue(field).template As<R>();
}

template <class T>
T JavaValue::As() const {
  if constexpr (std::is_same_v<T, std::int64_t>) {
    if (const auto* i = std::get_if<std::int32_t>(&value_)) return *i;
  } else if constexpr (std::is_same_v<T, double>) {
    if (const auto* f = std::get_if<float>(&value_)) return *f;
  } else if constexpr (std::is_same_v<T, AndroidJavaObject> || std::is_same_v<T, std::string>) {
    if (isNull()) return T{};  // a null reference
  }
  if (const auto* v = std::get_if<T>(&value_)) return *v;
  ThrowCast(JavaName<T>());
}

}  // namespace engine
