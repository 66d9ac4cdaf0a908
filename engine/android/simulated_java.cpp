/*
 * Supplies the failing defaults behind simulated classes and objects: a lookup that reaches the
 * base class ends in an AndroidJavaException whose text starts with the Java error's name.
 * Subclasses handle the names they know and pass the rest to these base methods, which gives
 * unknown members one uniform failure.
 */
#include "engine/android/simulated_java.h"

#include <algorithm>

namespace engine::detail {

std::string DottedClassName(const std::string& name) {
  std::string dotted = name;
  std::replace(dotted.begin(), dotted.end(), '/', '.');
  return dotted;
}

void ThrowNoSuchMethod(const std::string& className, const std::string& method,
                       const JavaArgs& args) {
  std::string signature;
  // The separator is added once the signature has text, so two arguments read "(first, second)"
  // and none read "()".
  for (const JavaValue& arg : args) signature += (signature.empty() ? "" : ", ") + arg.typeName();
  throw AndroidJavaException("java.lang.NoSuchMethodError: " + className + "." + method + "(" +
                             signature + ")");
}

void ThrowNoSuchField(const std::string& className, const std::string& field) {
  throw AndroidJavaException("java.lang.NoSuchFieldError: " + className + "." + field);
}

void ThrowIllegalArgument(const std::string& message) {
  throw AndroidJavaException("java.lang.IllegalArgumentException: " + message);
}

void ExpectArgCount(const std::string& className, const std::string& method, const JavaArgs& args,
                    size_t count) {
  // Java resolves a method by its signature, so a wrong count is reported as a missing method,
  // listing the types actually passed.
  if (args.size() != count) ThrowNoSuchMethod(className, method, args);
}

JavaValue SimulatedJavaObject::Call(const std::string& className, const std::string& method,
                                    const JavaArgs& args) {
  ThrowNoSuchMethod(className, method, args);
}

JavaValue SimulatedJavaObject::Get(const std::string& className, const std::string& field) {
  ThrowNoSuchField(className, field);
}

void SimulatedJavaObject::Set(const std::string& className, const std::string& field,
                              const JavaValue&) {
  ThrowNoSuchField(className, field);
}

JavaValue SimulatedJavaClass::CallStatic(const std::string& method, const JavaArgs& args) {
  ThrowNoSuchMethod(name_, method, args);
}

JavaValue SimulatedJavaClass::GetStatic(const std::string& field) {
  ThrowNoSuchField(name_, field);
}

void SimulatedJavaClass::SetStatic(const std::string& field, const JavaValue&) {
  ThrowNoSuchField(name_, field);
}

std::shared_ptr<SimulatedJavaObject> SimulatedJavaClass::New(const JavaArgs& args) {
  // "<init>" is the JVM's own name for a constructor.
  ThrowNoSuchMethod(name_, "<init>", args);
}

AndroidJavaObject SimulatedJavaClass::Wrap(std::shared_ptr<SimulatedJavaObject> instance) {
  // shared_from_this needs this class to be owned by a shared_ptr already, so Wrap can't be called
  // from a constructor.
  return AndroidJavaObject::Wrap(shared_from_this(), std::move(instance));
}

}  // namespace engine::detail
