// A thread-safe multicast event for the engine's notifications.
//
// The listener list is copy-on-write: Invoke takes a snapshot under the lock (a reference
// count, no allocation) and calls it outside the lock, in the order the listeners were added.
// So listeners may add or remove listeners, and other threads may do so during an invoke; the
// change shows from the next invoke on. A listener that throws is logged and the others still
// run. Duplicates are allowed; Remove takes out the first equal listener.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/delegate.h"

namespace engine {

namespace detail::logging {
// Logs an exception that escaped an event listener (Debug::LogException; see platform/log.h).
void ReportListenerFailure(std::exception_ptr failure) noexcept;
}  // namespace detail::logging

template <class... Args>
class Event {
 public:
  using Listener = Delegate<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Adds a listener at the end; a null delegate is ignored.
  void Add(Listener listener) {
    if (!listener) return;
    std::shared_ptr<const List> old;  // released after the lock, see Publish
    std::lock_guard lock(mutex_);
    auto next = listeners_ ? std::make_shared<List>(*listeners_) : std::make_shared<List>();
    next->push_back(std::move(listener));
    old = Publish(std::move(next));
  }
  Event& operator+=(Listener listener) {
    Add(std::move(listener));
    return *this;
  }

  // Removes the first listener equal to `listener`; nothing happens when there is none.
  void Remove(const Listener& listener) {
    std::shared_ptr<const List> old;
    std::lock_guard lock(mutex_);
    if (!listeners_) return;
    const auto found = std::find(listeners_->begin(), listeners_->end(), listener);
    if (found == listeners_->end()) return;
    auto next = std::make_shared<List>();
    next->reserve(listeners_->size() - 1);
    next->insert(next->end(), listeners_->begin(), found);
    next->insert(next->end(), found + 1, listeners_->end());
    old = Publish(std::move(next));
  }
  Event& operator-=(const Listener& listener) {
    Remove(listener);
    return *this;
  }

  bool Contains(const Listener& listener) const {
    const auto list = Snapshot();
    return list && std::find(list->begin(), list->end(), listener) != list->end();
  }

  std::size_t Count() const {
    const auto list = Snapshot();
    return list ? list->size() : 0;
  }

  void Clear() {
    std::shared_ptr<const List> old;  // released after the lock, see Publish
    std::lock_guard lock(mutex_);
    old = std::exchange(listeners_, nullptr);
  }

  // Calls every listener of the current list with `args`.
  void Invoke(Args... args) {
    const auto list = Snapshot();
    if (!list) return;
    for (const Listener& listener : *list) {
      try {
        listener(args...);
      } catch (...) {
        detail::logging::ReportListenerFailure(std::current_exception());
      }
    }
  }

 private:
  using List = std::vector<Listener>;

  std::shared_ptr<const List> Snapshot() const {
    std::lock_guard lock(mutex_);
    return listeners_;
  }

  // Makes `next` the current list (an empty one becomes null) and hands back the old one, for
  // the caller to release after its lock: dropping the last reference to a listener may run a
  // lambda capture's destructor, which must be free to use this event.
  std::shared_ptr<const List> Publish(std::shared_ptr<List> next) {
    if (next->empty()) next.reset();
    return std::exchange(listeners_, std::shared_ptr<const List>(std::move(next)));
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> listeners_;  // null when there are no listeners
};

}  // namespace engine
