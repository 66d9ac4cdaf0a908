// The Java side of the bridge on the desktop: classes and objects written in C++.
//
// A simulated class answers static calls and field reads and makes instances; an instance
// answers calls and field reads. Unknown methods and fields throw the Java errors a real VM
// would (NoSuchMethodError, NoSuchFieldError), so callers see the same failures.
#pragma once

#include <memory>
#include <string>

#include "platform/android.h"

namespace engine::detail {

class SimulatedJavaObject {
 public:
  virtual ~SimulatedJavaObject() = default;
  virtual JavaValue Call(const std::string& className, const std::string& method,
                         const JavaArgs& args);
  virtual JavaValue Get(const std::string& className, const std::string& field);
  virtual void Set(const std::string& className, const std::string& field, const JavaValue& value);
};

class SimulatedJavaClass : public std::enable_shared_from_this<SimulatedJavaClass> {
 public:
  explicit SimulatedJavaClass(std::string name) : name_(std::move(name)) {}
  virtual ~SimulatedJavaClass() = default;

  // Dotted name, "java.util.Locale".
  const std::string& name() const { return name_; }

  virtual JavaValue CallStatic(const std::string& method, const JavaArgs& args);
  virtual JavaValue GetStatic(const std::string& field);
  virtual void SetStatic(const std::string& field, const JavaValue& value);
  // `new <name>(args)`; by default the class has no public constructor.
  virtual std::shared_ptr<SimulatedJavaObject> New(const JavaArgs& args);

 protected:
  // An object reference to `instance`, of this class.
  AndroidJavaObject Wrap(std::shared_ptr<SimulatedJavaObject> instance);

 private:
  std::string name_;
};

// Java-style failures, thrown as AndroidJavaException.
[[noreturn]] void ThrowNoSuchMethod(const std::string& className, const std::string& method,
                                    const JavaArgs& args);
[[noreturn]] void ThrowNoSuchField(const std::string& className, const std::string& field);
[[noreturn]] void ThrowIllegalArgument(const std::string& message);

// Checks the argument count and throws NoSuchMethodError (the signature does not exist) when
// it differs.
void ExpectArgCount(const std::string& className, const std::string& method, const JavaArgs& args,
                    size_t count);
// The argument as T; a wrong type throws IllegalArgumentException naming the method.
template <class T>
T Arg(const std::string& method, const JavaArgs& args, size_t index) {
  try {
    return args.at(index).As<T>();
  } catch (const AndroidJavaException& e) {
    ThrowIllegalArgument(method + " argument " + std::to_string(index) + ": " + e.what());
  }
}

// "java/util/Locale" -> "java.util.Locale".
std::string DottedClassName(const std::string& name);

}  // namespace engine::detail
