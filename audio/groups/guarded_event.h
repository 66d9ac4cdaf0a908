// The events of an audio group: listeners may be added and removed from any thread (the list is
// copy-on-write under a small lock), and a listener that throws is logged with the group's
// context while the others still run and the group's operation completes.
//
//   GuardedEvent<float> OnGroupVolumeChanged;
//   OnGroupVolumeChanged.Invoke("Audio group FX", 0.4f);
#pragma once

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/diagnostics/catched_exception.h"
#include "platform/delegate.h"

namespace Kedo::Audio {

template <class... Args>
class GuardedEvent {
 public:
  using Listener = engine::Delegate<void(Args...)>;

  GuardedEvent() = default;
  GuardedEvent(const GuardedEvent&) = delete;
  GuardedEvent& operator=(const GuardedEvent&) = delete;

  // Appends `listener`; duplicates are kept, as a multicast callback keeps them. Null is ignored.
  void Add(Listener listener) {
    if (!listener) return;
    std::shared_ptr<const List> old;  // freed after the lock
    std::lock_guard lock(mutex_);
    auto next = listeners_ ? std::make_shared<List>(*listeners_) : std::make_shared<List>();
    next->push_back(std::move(listener));
    old = std::exchange(listeners_, std::move(next));
  }
  // Removes the last equal listener, as a multicast callback does.
  void Remove(const Listener& listener) {
    std::shared_ptr<const List> old;
    std::lock_guard lock(mutex_);
    if (!listeners_) return;
    const auto found = std::find(listeners_->rbegin(), listeners_->rend(), listener);
    if (found == listeners_->rend()) return;
    auto next = std::make_shared<List>(*listeners_);
    next->erase(next->begin() + (std::distance(found, listeners_->rend()) - 1));
    old = std::exchange(listeners_, next->empty() ? nullptr : std::move(next));
  }
  bool empty() const { return Snapshot() == nullptr; }

  // Calls every listener of the moment in order; a failure is logged under `context`.
  template <class... CallArgs>
  void Invoke(std::string_view context, CallArgs&&... args) const {
    const std::shared_ptr<const List> list = Snapshot();
    if (!list) return;
    for (const Listener& listener : *list) {
      try {
        listener(args...);
      } catch (...) {
        CatchedException::Log(context, std::current_exception());
      }
    }
  }

 private:
  using List = std::vector<Listener>;
  std::shared_ptr<const List> Snapshot() const {
    std::lock_guard lock(mutex_);
    return listeners_;
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> listeners_;
};

}  // namespace Kedo::Audio
