// Methods callable by name: animation events, scene-wired events, Invoke and routines started
// by name. A component lists them in Messages(table):
//
//   void Messages(MessageTable& t) override { Base::Messages(t); t.Add("f_Click",
//   &C_Lamp::f_Click); }
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/routines.h"

namespace engine {

class Component;
class Object;

// The argument of a call by name.
using MessageArg = std::variant<std::monostate, int, float, std::string, bool, Object*>;

// What a call by name gave back: whether a method ran and the routine it returned, if any.
struct MessageResult {
  bool called = false;
  RoutinePtr routine;
  std::string error;  // why it was not called
};

class MessageTable {
 public:
  using Invoker = std::function<MessageResult(Component&, const MessageArg&)>;

  struct Entry {
    std::string name;
    const char* parameter;  // "none", "int", "float", "string", "bool", "object"
    Invoker invoke;
  };

  template <class C>
  void Add(const char* name, void (C::*method)()) {
    Push(name, "none", [method](Component& c, const MessageArg&) {
      (Self<C>(c).*method)();
      return MessageResult{true, nullptr, {}};
    });
  }
  template <class C>
  void Add(const char* name, void (C::*method)(int)) {
    Push(name, "int", [method](Component& c, const MessageArg& a) {
      if (auto* v = std::get_if<int>(&a)) return Ran([&] { (Self<C>(c).*method)(*v); });
      if (auto* f = std::get_if<float>(&a))
        return Ran([&] { (Self<C>(c).*method)(static_cast<int>(*f)); });
      return Mismatch("int", a);
    });
  }
  template <class C>
  void Add(const char* name, void (C::*method)(float)) {
    Push(name, "float", [method](Component& c, const MessageArg& a) {
      if (auto* v = std::get_if<float>(&a)) return Ran([&] { (Self<C>(c).*method)(*v); });
      if (auto* i = std::get_if<int>(&a))
        return Ran([&] { (Self<C>(c).*method)(static_cast<float>(*i)); });
      return Mismatch("float", a);
    });
  }
  template <class C>
  void Add(const char* name, void (C::*method)(bool)) {
    Push(name, "bool", [method](Component& c, const MessageArg& a) {
      if (auto* v = std::get_if<bool>(&a)) return Ran([&] { (Self<C>(c).*method)(*v); });
      if (auto* i = std::get_if<int>(&a)) return Ran([&] { (Self<C>(c).*method)(*i != 0); });
      return Mismatch("bool", a);
    });
  }
  template <class C, class S>
  requires std::is_same_v<std::decay_t<S>, std::string>
  void Add(const char* name, void (C::*method)(S)) {
    Push(name, "string", [method](Component& c, const MessageArg& a) {
      if (auto* v = std::get_if<std::string>(&a)) return Ran([&] { (Self<C>(c).*method)(*v); });
      return Mismatch("string", a);
    });
  }
  template <class C, class O>
  requires std::is_pointer_v<O>
  void Add(const char* name, void (C::*method)(O)) {
    Push(name, "object", [method](Component& c, const MessageArg& a) {
      if (auto* v = std::get_if<Object*>(&a)) {
        return Ran([&] { (Self<C>(c).*method)(dynamic_cast<O>(*v)); });
      }
      if (std::holds_alternative<std::monostate>(a))
        return Ran([&] { (Self<C>(c).*method)(nullptr); });
      return Mismatch("object", a);
    });
  }
  // A method that returns a routine (for StartRoutine by name).
  template <class C, class R>
  requires std::is_convertible_v<R, RoutinePtr>
  void Add(const char* name, R (C::*method)()) {
    Push(name, "none", [method](Component& c, const MessageArg&) {
      return MessageResult{true, RoutinePtr((Self<C>(c).*method)()), {}};
    });
  }

  const Entry* Find(std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  template <class C>
  static C& Self(Component& c) {
    return static_cast<C&>(c);
  }
  template <class F>
  static MessageResult Ran(F&& call) {
    call();
    return MessageResult{true, nullptr, {}};
  }
  static MessageResult Mismatch(const char* expected, const MessageArg& given);
  void Push(const char* name, const char* parameter, Invoker invoke);

  std::vector<Entry> entries_;
};

}  // namespace engine
