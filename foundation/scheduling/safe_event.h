// A multicast event whose listeners cannot break the caller: a listener that throws is logged
// and (by Invoke) removed. No listener is held twice.
//
//   static SafeEvent<void(bool)> OnPause;
//   OnPause += NL_BIND(this, &Music::Pause);
//   OnPause.Invoke(true);
#pragma once

#include <cstddef>
#include <exception>
#include <list>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/diagnostics/catched_exception.h"
#include "platform/delegate.h"

namespace Kedo {

template <class Sig>
class SafeEvent {
  static_assert(std::is_function_v<Sig>, "Supported Delegate types only.");

 public:
  using Listener = engine::Delegate<Sig>;

  SafeEvent() = default;
  SafeEvent(Listener listener) {  // implicit: a callback converts to an event holding it
    Add(std::move(listener));
  }

  // Calls every listener in order; one that throws is logged and removed, the others still run.
  // Listeners may add or remove listeners meanwhile: one removed before its turn is not called,
  // one added is called from the next invoke on.
  template <class... Args>
  void Invoke(Args&&... args) {
    invocationList_.remove_if([](const Listener& l) { return !l; });
    const std::vector<Listener> snapshot(invocationList_.begin(), invocationList_.end());
    for (const Listener& listener : snapshot) {
      if (!Contains(listener)) continue;
      if (!CallGuarded(listener, args...)) *this -= listener;
    }
  }
  // Calls every listener once and empties the event; listeners added meanwhile stay for later.
  template <class... Args>
  void InvokeAndClear(Args&&... args) {
    if (invocationList_.empty()) return;
    std::list<Listener> current;
    current.swap(invocationList_);
    for (Listener& listener : current) {
      if (listener) CallGuarded(listener, args...);
    }
  }

  void Clear() { invocationList_.clear(); }
  int Count() const { return static_cast<int>(invocationList_.size()); }
  std::vector<Listener> CopyToList() const {
    return {invocationList_.begin(), invocationList_.end()};
  }
  std::vector<Listener> GetInvocationList() const { return CopyToList(); }

  // Appends unless an equal listener is there already; null is ignored.
  SafeEvent& operator+=(Listener listener) {
    Add(std::move(listener));
    return *this;
  }
  // Removes the first equal listener.
  SafeEvent& operator-=(const Listener& listener) {
    for (auto it = invocationList_.begin(); it != invocationList_.end(); ++it) {
      if (*it == listener) {
        invocationList_.erase(it);
        break;
      }
    }
    return *this;
  }
  explicit operator bool() const { return !invocationList_.empty(); }
  bool Contains(const Listener& listener) const {
    for (const Listener& l : invocationList_) {
      if (l == listener) return true;
    }
    return false;
  }

 private:
  void Add(Listener listener) {
    if (!listener) return;
    for (const Listener& existing : invocationList_) {
      if (existing == listener) return;
    }
    invocationList_.push_back(std::move(listener));
  }
  template <class... Args>
  static bool CallGuarded(const Listener& listener, Args&... args) {
    try {
      listener(args...);
      return true;
    } catch (...) {
      CatchedException::Log("SafeEvent", std::current_exception());
      return false;
    }
  }

  std::list<Listener> invocationList_;
};

}  // namespace Kedo
