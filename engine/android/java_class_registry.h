// The simulated Java classes by name, and the switches that make them fail for tests.
//
// Each simulated class registers a factory once (NL_JAVA_CLASS); the class object itself is made
// on first use and dropped with the static state between test worlds, so plug-in settings and
// counters start fresh.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/android/simulated_java.h"

namespace engine::detail {

// How a simulated class misbehaves on request.
enum class PluginFailure {
  None,          // works
  ClassMissing,  // the class cannot be found (an app built without the plug-in)
  CallThrows,    // every static call, field access and constructor throws
};

class JavaClassRegistry {
 public:
  using Factory = std::function<std::shared_ptr<SimulatedJavaClass>()>;

  // Adds a class; usually from a static registrar. `name` may use slashes or dots.
  static void Register(const std::string& name, Factory factory);

  // The class, made on first use; null when it does not exist or is switched to ClassMissing.
  static std::shared_ptr<SimulatedJavaClass> Find(const std::string& name);

  // The class object as its concrete type, for tests and settings; null when not registered
  // (a ClassMissing switch does not hide it here).
  template <class T>
  static std::shared_ptr<T> Get(const std::string& name) {
    return std::dynamic_pointer_cast<T>(GetOrMake(name));
  }

  static void SetFailure(const std::string& name, PluginFailure failure);
  static PluginFailure failure(const std::string& name);
  // Reads "none", "classMissing" or "callThrows"; false for anything else.
  static bool ParseFailure(const std::string& text, PluginFailure& failure);

 private:
  static std::shared_ptr<SimulatedJavaClass> GetOrMake(const std::string& name);
};

struct JavaClassRegistrar {
  JavaClassRegistrar(const char* name, JavaClassRegistry::Factory factory) {
    JavaClassRegistry::Register(name, std::move(factory));
  }
};

}  // namespace engine::detail

#define NL_JAVA_CLASS_CONCAT2(a, b) a##b
#define NL_JAVA_CLASS_CONCAT(a, b) NL_JAVA_CLASS_CONCAT2(a, b)
// Registers the simulated class `Type` (default-constructible) under the Java name `name`.
#define NL_JAVA_CLASS(Type, name)                                                        \
  static const ::engine::detail::JavaClassRegistrar NL_JAVA_CLASS_CONCAT(nl_java_class_, \
                                                                         __LINE__) {     \
    name, [] {                                                                           \
      return std::static_pointer_cast<::engine::detail::SimulatedJavaClass>(             \
          std::make_shared<Type>());                                                     \
    }                                                                                    \
  }
