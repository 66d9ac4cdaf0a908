// Events wired in scene files: a list of calls (target object or component, method name,
// optional argument) invoked by name, plus listeners added from code.
//
//   "onClick": [{"target": "@Menu#C_Menu", "method": "f_Play"}, {"target": "@Door", "method":
//   "Open", "argument": 2}]
#pragma once

#include <string>
#include <vector>

#include "platform/delegate.h"
#include "platform/event.h"
#include "platform/objects/fields.h"
#include "platform/objects/messages.h"

namespace engine {

struct PersistentCall {
  Ref<Object> target;  // a game object or a component
  std::string method;
  MessageArg argument;  // monostate: none given in the file
};

namespace detail {
// Calls `call` by name; `dynamic` is the event's own argument, passed when the file gives none.
void InvokePersistentCall(const PersistentCall& call, const MessageArg& dynamic);
bool ReadPersistentCalls(std::vector<PersistentCall>& calls, const FieldReader& v);
template <class T>
MessageArg ToMessageArg(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string>) {
    return MessageArg(value);
  } else if constexpr (std::is_convertible_v<T, Object*>) {
    return MessageArg(static_cast<Object*>(value));
  } else {
    return MessageArg();
  }
}
}  // namespace detail

template <class... Args>
class SceneEvent {
 public:
  using Listener = Delegate<void(Args...)>;

  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  void RemoveListener(const Listener& listener) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (*it == listener) {
        listeners_.erase(it);
        return;
      }
    }
  }
  // Removes the listeners added from code; the calls from the file stay.
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  std::vector<PersistentCall>& persistentCalls() { return calls_; }
  const std::vector<PersistentCall>& persistentCalls() const { return calls_; }

  // The file's calls in order, then the listeners in the order added. A call that fails is
  // logged and the others still run.
  void Invoke(Args... args) {
    MessageArg dynamic;
    if constexpr (sizeof...(Args) == 1) dynamic = detail::ToMessageArg(args...);
    const auto calls = calls_;  // a call may change the event
    for (const auto& call : calls) detail::InvokePersistentCall(call, dynamic);
    const auto listeners = listeners_;
    for (const auto& listener : listeners) {
      try {
        listener(args...);
      } catch (...) {
        detail::logging::ReportListenerFailure(std::current_exception());
      }
    }
  }

 private:
  std::vector<PersistentCall> calls_;
  std::vector<Listener> listeners_;
};

template <class... Args>
struct FieldTraits<SceneEvent<Args...>> {
  static const FieldType& Type() {
    static const FieldType type{"scene event",
                                [](void* d, const void* s, const ObjectRemap* remap) {
                                  auto& out = *static_cast<SceneEvent<Args...>*>(d);
                                  const auto& in = *static_cast<const SceneEvent<Args...>*>(s);
                                  out.persistentCalls().clear();
                                  for (const auto& call : in.persistentCalls()) {
                                    PersistentCall copy = call;
                                    copy.target =
                                        FieldTraits<Ref<Object>>::Remapped(call.target, remap);
                                    out.persistentCalls().push_back(std::move(copy));
                                  }
                                },
                                [](void* f, const FieldReader& v) {
                                  return detail::ReadPersistentCalls(
                                      static_cast<SceneEvent<Args...>*>(f)->persistentCalls(), v);
                                }};
    return type;
  }
};

}  // namespace engine
