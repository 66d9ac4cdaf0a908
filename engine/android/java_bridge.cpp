// AndroidJavaObject, AndroidJavaClass and JavaValue: the C++ side of the bridge.
#include <algorithm>

#include "engine/android/java_class_registry.h"
#include "engine/android/simulated_java.h"
#include "platform/android.h"
#include "platform/application.h"

namespace engine {
namespace {

// Throws unless the app runs as Android. In these functions the check happens only when a class is
// looked up, so a reference that already exists is not checked again on later calls.
void RequireAndroid() {
  if (Application::platform() != RuntimePlatform::Android) {
    throw AndroidJavaException(
        "java.lang.UnsupportedOperationException: the Java bridge runs only on Android");
  }
}

// Turns a name into its class object or throws, so callers never receive null. The platform is
// checked before the registry, so on any other platform even a registered class gives
// UnsupportedOperationException.
std::shared_ptr<detail::SimulatedJavaClass> FindClass(const std::string& className) {
  RequireAndroid();
  auto javaClass = detail::JavaClassRegistry::Find(className);
  // Find returns null both for a name nobody registered and for a class switched to ClassMissing,
  // so a test of a missing plug-in sees the same ClassNotFoundException as a misspelt name.
  if (!javaClass) {
    throw AndroidJavaException("java.lang.ClassNotFoundException: " +
                               detail::DottedClassName(className));
  }
  return javaClass;
}

// A class switched to CallThrows fails every use, the way a plug-in with a broken native side
// would.
void ThrowIfSwitchedToFail(const std::string& className, const std::string& member) {
  // The switch is read on each call, so flipping it also affects references made earlier.
  // ClassMissing does not matter here: it acts at lookup, and a reference obtained before that
  // switch keeps working.
  if (detail::JavaClassRegistry::failure(className) == detail::PluginFailure::CallThrows) {
    throw AndroidJavaException("java.lang.RuntimeException: " + className + "." + member +
                               " failed (the simulated plug-in is switched to fail)");
  }
}

// A reference without a class is the bridge's null. Members call this before they touch class_, so
// using a null reference gives a Java-style exception instead of a crash.
void RequireNonNull(const std::shared_ptr<detail::SimulatedJavaClass>& javaClass,
                    const std::string& member) {
  if (!javaClass)
    throw AndroidJavaException("java.lang.NullPointerException: " + member +
                               " on a null reference");
}

}  // namespace

// Leaves instance_ empty on purpose: a class without an instance marks a class reference, and
// CallValue, GetValue and Set then go to the static members.
AndroidJavaObject AndroidJavaObject::ForClass(const std::string& className) {
  AndroidJavaObject reference;
  reference.class_ = FindClass(className);
  return reference;
}

// The lookup comes first, so a missing class is reported as such and CallThrows matters only for a
// class that exists. "<init>" is the JVM's own name for a constructor.
AndroidJavaObject AndroidJavaObject::Construct(const std::string& className, const JavaArgs& args) {
  auto javaClass = FindClass(className);
  ThrowIfSwitchedToFail(javaClass->name(), "<init>");
  return Wrap(javaClass, javaClass->New(args));
}

AndroidJavaObject AndroidJavaObject::Wrap(std::shared_ptr<detail::SimulatedJavaClass> javaClass,
                                          std::shared_ptr<detail::SimulatedJavaObject> instance) {
  AndroidJavaObject reference;
  // A null instance must also drop the class. With class_ set and instance_ empty the result would
  // count as a class reference, and calls on a Java null would run as static calls.
  if (!instance) return reference;
  reference.class_ = std::move(javaClass);
  reference.instance_ = std::move(instance);
  return reference;
}

// Picks the target from the state of the reference: no class throws, a class alone calls the
// static method, and a class with an instance calls the object.
JavaValue AndroidJavaObject::CallValue(const std::string& method, const JavaArgs& args) const {
  RequireNonNull(class_, method);
  if (!instance_)
    return class_->CallStatic(method, args);  // a class reference: Java's Class object
  return instance_->Call(class_->name(), method, args);
}

// Goes to the class even when the reference also holds an instance, so static members can be
// reached through an object.
JavaValue AndroidJavaObject::CallStaticValue(const std::string& method,
                                             const JavaArgs& args) const {
  RequireNonNull(class_, method);
  ThrowIfSwitchedToFail(class_->name(), method);
  return class_->CallStatic(method, args);
}

// Follows the same three states as CallValue: null throws, a class reference reads a static field,
// an object reads its own.
JavaValue AndroidJavaObject::GetValue(const std::string& field) const {
  RequireNonNull(class_, field);
  if (!instance_) return class_->GetStatic(field);
  return instance_->Get(class_->name(), field);
}

JavaValue AndroidJavaObject::GetStaticValue(const std::string& field) const {
  RequireNonNull(class_, field);
  ThrowIfSwitchedToFail(class_->name(), field);
  return class_->GetStatic(field);
}

// Writes by the same rule as GetValue reads, so a value set through a reference goes to the same
// class or object that GetValue asks.
void AndroidJavaObject::Set(const std::string& field, const JavaValue& value) const {
  RequireNonNull(class_, field);
  if (!instance_) return class_->SetStatic(field, value);
  instance_->Set(class_->name(), field, value);
}

void AndroidJavaObject::SetStatic(const std::string& field, const JavaValue& value) const {
  RequireNonNull(class_, field);
  ThrowIfSwitchedToFail(class_->name(), field);
  class_->SetStatic(field, value);
}

// Returns a reference, so the null case needs a string that outlives the call, hence the static
// one. Otherwise the string belongs to the class object.
const std::string& AndroidJavaObject::className() const {
  static const std::string kNone;
  return class_ ? class_->name() : kNone;
}

// ---- JavaValue ----------------------------------------------------------------------------------

JavaValue JavaValue::LongArray(const std::vector<std::int64_t>& values) {
  // The array is kept as ordinary JavaArgs whose items are all int64; typeName relies on that to
  // tell a long[] from an Object[].
  JavaArgs items;
  items.reserve(values.size());
  for (std::int64_t v : values) items.emplace_back(v);
  return JavaValue(std::move(items));
}

std::string JavaValue::typeName() const {
  // std::visit picks the overload by the type held. A new alternative in value_ needs its own
  // overload here, or it fails to compile or converts silently to another one, such as int to
  // long.
  struct Namer {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool) const { return "boolean"; }
    std::string operator()(std::int32_t) const { return "int"; }
    std::string operator()(std::int64_t) const { return "long"; }
    std::string operator()(float) const { return "float"; }
    std::string operator()(double) const { return "double"; }
    std::string operator()(const std::string&) const { return "java.lang.String"; }
    std::string operator()(const JavaArgs& items) const {
      // all_of is true for an empty range, so the empty check decides that case: no items gives
      // "java.lang.Object[]", {1L, 2L} gives "long[]", and one item of another type makes it
      // "java.lang.Object[]".
      const bool longs =
          !items.empty() && std::all_of(items.begin(), items.end(),
                                        [](const JavaValue& v) { return v.Is<std::int64_t>(); });
      return longs ? "long[]" : "java.lang.Object[]";
    }
    std::string operator()(const AndroidJavaObject& o) const {
      return o.isNull() ? "null" : o.className();
    }
    std::string operator()(const Proxy& p) const { return p ? p->javaInterface() : "null"; }
  };
  return std::visit(Namer{}, value_);
}

// Names the held type first, then the wanted one: an int32 with `wanted` "java.lang.String" gives
// "int cannot be cast to java.lang.String".
void JavaValue::ThrowCast(const char* wanted) const {
  throw AndroidJavaException("java.lang.ClassCastException: " + typeName() + " cannot be cast to " +
                             wanted);
}

// ---- AndroidJavaProxy ---------------------------------------------------------------------------

AndroidJavaProxy::AndroidJavaProxy(std::string javaInterface)
    : javaInterface_(detail::DottedClassName(javaInterface)) {}

// Runs the handler bound under exactly this name and returns its result. An unbound name throws
// rather than being ignored, and whatever the handler throws reaches the caller.
JavaValue AndroidJavaProxy::Invoke(const std::string& methodName, const JavaArgs& args) {
  const auto found = handlers_.find(methodName);
  if (found == handlers_.end()) {
    throw AndroidJavaException("java.lang.NoSuchMethodError: " + javaInterface_ + "." + methodName);
  }
  return found->second(args);
}

// Binding a name again replaces the earlier handler, so a method has at most one.
void AndroidJavaProxy::Bind(const std::string& methodName, Handler handler) {
  handlers_[methodName] = std::move(handler);
}

void AndroidJavaProxy::Bind(const std::string& methodName,
                            std::function<void(const JavaArgs&)> handler) {
  // Wraps a handler without a result so that both kinds fit in one table; Invoke then returns an
  // empty JavaValue for it.
  handlers_[methodName] = [handler = std::move(handler)](const JavaArgs& args) {
    handler(args);
    return JavaValue();
  };
}

}  // namespace engine
