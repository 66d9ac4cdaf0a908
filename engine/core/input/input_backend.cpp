/*
 * Carries raw input events from the threads that report them to the main thread's InputState. Push
 * appends to `waiting` under the mutex; once per frame ApplyQueuedEvents swaps that vector out and
 * applies the events without holding the lock. Events that have to wait are collected in
 * `deferred`, and Requeue puts them back for the next frame. The frame reaches this code through
 * the hook that Registrar sets during static initialisation.
 */
#include "engine/core/input/input_backend.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/frame_hooks.h"
#include "engine/core/input/input_event.h"
#include "engine/core/input/input_journal.h"
#include "engine/core/input/input_state.h"
#include "platform/static_state.h"

namespace engine::detail {

namespace {

struct EventQueue {
  std::mutex mutex;
  std::vector<InputEvent> waiting;  // guarded by mutex
  // Whether `waiting` may hold events (set under the mutex): a quiet frame takes no lock.
  std::atomic<bool> anyWaiting{false};
  // Main thread only; kept between frames so that a quiet frame allocates nothing.
  std::vector<InputEvent> applying;
  std::vector<InputEvent> deferred;
  // Channels that already had an event held back in this frame.
  std::vector<InputChannel> blocked;
};
EventQueue queue;
std::atomic<bool> touchScreen{false};

NL_STATIC_RESET([] {
  {
    std::lock_guard lock(queue.mutex);
    queue.waiting.clear();
    queue.anyWaiting = false;
  }
  queue.applying.clear();
  queue.deferred.clear();
  queue.blocked.clear();
  touchScreen = false;
});

void Push(InputEvent event) {
  std::lock_guard lock(queue.mutex);
  queue.waiting.push_back(std::move(event));
  // Pairs with the acquire load in ApplyQueuedEvents.
  queue.anyWaiting.store(true, std::memory_order_release);
}

void Push(InputEvent::Kind kind, int id, Vector2 position) {
  Push(InputEvent{kind, id, position, {}});
}

// Mouse moves and text have no channel, so they are not held up by earlier events.
bool IsBlocked(const InputChannel& channel) {
  return channel.device != InputChannel::Device::None &&
         std::find(queue.blocked.begin(), queue.blocked.end(), channel) != queue.blocked.end();
}

// Events that had to wait go back to the front of the queue, ahead of anything that arrived
// meanwhile, so that every key, button and finger keeps its order.
void Requeue() {
  if (queue.deferred.empty()) return;
  std::lock_guard lock(queue.mutex);
  queue.waiting.insert(queue.waiting.begin(), std::make_move_iterator(queue.deferred.begin()),
                       std::make_move_iterator(queue.deferred.end()));
  queue.anyWaiting.store(true, std::memory_order_release);
  queue.deferred.clear();
}

struct Registrar {
  Registrar() { FrameHooks::Set(FrameHook::kInputEvents, &InputBackend::ApplyQueuedEvents); }
};
// Exists only for its constructor, which installs the frame hook.
const Registrar registrar;

}  // namespace

void InputBackend::PointerDown(int finger, Vector2 position) {
  Push(InputEvent::Kind::PointerDown, finger, position);
}
void InputBackend::PointerMove(int finger, Vector2 position) {
  Push(InputEvent::Kind::PointerMove, finger, position);
}
void InputBackend::PointerUp(int finger, Vector2 position) {
  Push(InputEvent::Kind::PointerUp, finger, position);
}
void InputBackend::PointerCancel(int finger, Vector2 position) {
  Push(InputEvent::Kind::PointerCancel, finger, position);
}
void InputBackend::MouseButtonDown(int button, Vector2 position) {
  Push(InputEvent::Kind::MouseButtonDown, button, position);
}
void InputBackend::MouseButtonUp(int button, Vector2 position) {
  Push(InputEvent::Kind::MouseButtonUp, button, position);
}
void InputBackend::MouseMove(Vector2 position) { Push(InputEvent::Kind::MouseMove, 0, position); }
void InputBackend::KeyDown(KeyCode key) {
  Push(InputEvent::Kind::KeyDown, static_cast<int>(key), {});
}
void InputBackend::KeyUp(KeyCode key) { Push(InputEvent::Kind::KeyUp, static_cast<int>(key), {}); }
void InputBackend::Text(std::string utf8) {
  if (!utf8.empty()) Push(InputEvent{InputEvent::Kind::Text, 0, {}, std::move(utf8)});
}
void InputBackend::Queue(InputEvent event) {
  if (event.kind == InputEvent::Kind::Text && event.text.empty()) return;
  Push(std::move(event));
}
void InputBackend::SetTouchSupported(bool supported) { touchScreen = supported; }
bool InputBackend::touchSupported() { return touchScreen; }

void InputBackend::ApplyQueuedEvents() {
  if (queue.anyWaiting.load(std::memory_order_acquire)) {
    std::lock_guard lock(queue.mutex);
    // `applying` was emptied at the end of the last call, so the queue gets back an empty vector
    // that still has its capacity.
    queue.applying.swap(queue.waiting);
    // Cleared under the lock, so no Push can fall between the swap and this store and have its
    // flag wiped.
    queue.anyWaiting.store(false, std::memory_order_relaxed);
  }
  InputState& state = InputState::Get();
  // Needed in quiet frames too, since it starts the new input frame.
  state.BeginFrame();
  queue.blocked.clear();
  InputJournal* journal = InputJournal::current();
  for (InputEvent& e : queue.applying) {
    const InputChannel channel = ChannelOf(e);
    // With down, up, down of one key queued, the first is applied, Apply refuses the up, and the
    // last down is held back by IsBlocked without asking Apply. Without that test a later event
    // could overtake an earlier one of its channel.
    if (IsBlocked(channel) || !state.Apply(e)) {
      queue.blocked.push_back(channel);
      queue.deferred.push_back(std::move(e));
    } else if (journal) {
      // Deferred events are reported in the frame that finally applies them.
      journal->OnInputApplied(e);
    }
  }
  queue.applying.clear();
  Requeue();
}

size_t InputBackend::PendingCount() {
  std::lock_guard lock(queue.mutex);
  return queue.waiting.size();
}

}  // namespace engine::detail
