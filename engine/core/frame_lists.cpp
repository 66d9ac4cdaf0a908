/*
 * Keeps one vector of behaviour pointers per callback, while each behaviour stores its slot in
 * those vectors, so removal writes a null and needs no search. Nulls left during a walk are closed
 * up by Sweep once the list's walking count is back at zero. Start calls pass through two vectors
 * of Ref handles, so a behaviour gone between queueing and running reads as null.
 */
#include "engine/core/frame_lists.h"

#include "engine/core/lifecycle.h"
#include "platform/objects/game_object.h"
#include "platform/static_state.h"

namespace engine::detail {

namespace {
// Indexed by List, so the order must match that enum.
constexpr uint32_t kBitOf[FrameLists::kListCount] = {
    kCallFixedUpdate,      kCallUpdate,           kCallLateUpdate,      kCallOnGUI,
    kCallApplicationPause, kCallApplicationFocus, kCallApplicationQuit,
};
constexpr uint32_t kNotListed = ~0u;

NL_STATIC_RESET([] { FrameLists::Clear(); });
}  // namespace

void FrameLists::Register(Behaviour* behaviour) {
  const uint32_t mask = behaviour->type().callbacks;
  for (uint32_t l = 0; l < kListCount; ++l) {
    if (!(mask & kBitOf[l]) || behaviour->listIndex_[l] != kNotListed) continue;
    behaviour->listIndex_[l] = static_cast<uint32_t>(lists_[l].entries.size());
    lists_[l].entries.push_back(behaviour);
  }
}

void FrameLists::Unregister(Behaviour* behaviour) {
  for (uint32_t l = 0; l < kListCount; ++l) {
    uint32_t& index = behaviour->listIndex_[l];
    if (index == kNotListed) continue;
    // Erasing here would shift later entries and invalidate their stored slots and the index of a
    // running walk.
    lists_[l].entries[index] = nullptr;
    ++lists_[l].holes;
    index = kNotListed;
    if (lists_[l].walking == 0) Sweep(static_cast<List>(l));
  }
}

void FrameLists::Sweep(List list) {
  auto& l = lists_[list];
  size_t out = 0;
  for (size_t i = 0; i < l.entries.size(); ++i) {
    Behaviour* b = l.entries[i];
    if (!b) continue;
    // Order is kept: {A, null, C} becomes {A, C}, and C's slot changes from 2 to 1.
    b->listIndex_[list] = static_cast<uint32_t>(out);
    l.entries[out++] = b;
  }
  l.entries.resize(out);
  l.holes = 0;
}

void FrameLists::RunUpdates() {
  auto& l = lists_[kUpdate];
  ++l.walking;
  for (size_t i = 0; i < l.entries.size();) {
    Behaviour* b = l.entries[i];
    if (!b) {
      ++i;
      continue;
    }
    const ComponentType& type = b->type();
    if (type.updateRun) {
      // The direct caller returns the index to continue from, so it has to move past i for the
      // loop to end.
      i = type.updateRun(l.entries, i, type);
      continue;
    }
    if (b->isActiveAndEnabled() && !b->isDying() && b->hasStarted()) {
      Lifecycle::Guarded(b, [b] { b->Update(); });
    }
    ++i;
  }
  --l.walking;
  if (l.walking == 0 && l.holes > 0) Sweep(kUpdate);
}

void FrameLists::QueueStart(Behaviour* behaviour) {
  if (behaviour->started_ || behaviour->startQueued_) return;
  behaviour->startQueued_ = true;
  pendingStart_.push_back(behaviour);
}

void FrameLists::RunStarts() {
  if (pendingStart_.empty()) return;
  // Behaviours queued by these Start calls wait for the next frame.
  startingNow_.swap(pendingStart_);
  for (auto& ref : startingNow_) {
    Behaviour* b = ref.get();
    if (!b) continue;
    // Cleared before the checks, so a behaviour skipped below can be queued again.
    b->startQueued_ = false;
    if (b->started_ || b->isDying() || !b->isActiveAndEnabled())
      continue;  // queued again on enable
    // Set before the call, so QueueStart does nothing for a behaviour whose Start is running.
    b->started_ = true;
    Lifecycle::Guarded(b, [b] { b->Start(); });
  }
  startingNow_.clear();
}

void FrameLists::Clear() {
  for (auto& l : lists_) {
    l.entries.clear();
    l.holes = 0;
    l.walking = 0;
  }
  pendingStart_.clear();
  startingNow_.clear();
}

}  // namespace engine::detail
