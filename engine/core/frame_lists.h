// The behaviours each per-frame callback visits, in creation order.
//
// Lists may change while they are walked: new behaviours are appended (and are seen by the
// walk, which checks their state), removed ones leave a hole that is swept out once no walk of
// that list is running. Walks never allocate.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/objects/component.h"

namespace engine::detail {

struct FrameListEntries {
  std::vector<Behaviour*> entries;
  uint32_t holes = 0;
  int walking = 0;
};

class FrameLists {
 public:
  enum List : uint32_t {
    kFixedUpdate,
    kUpdate,
    kLateUpdate,
    kOnGUI,
    kApplicationPause,
    kApplicationFocus,
    kApplicationQuit,
    kListCount
  };

  // Adds a behaviour to the lists of the callbacks its type overrides.
  static void Register(Behaviour* behaviour);
  static void Unregister(Behaviour* behaviour);

  // Calls visit(behaviour) for each live entry of the list, in order.
  template <class Visit>
  static void ForEach(List list, Visit&& visit) {
    auto& l = lists_[list];
    ++l.walking;
    for (size_t i = 0; i < l.entries.size(); ++i) {
      if (Behaviour* b = l.entries[i]) visit(b);
    }
    --l.walking;
    if (l.walking == 0 && l.holes > 0) Sweep(list);
  }

  // Update for every live, started behaviour of the list, in order: runs of one type with a
  // direct caller (ComponentType::updateRun) go through it, the rest through the virtual table.
  static void RunUpdates();

  // Behaviours whose Start is due before their first Update.
  static void QueueStart(Behaviour* behaviour);
  // Runs Start for the behaviours queued before this call; later ones wait for the next frame.
  static void RunStarts();

  static size_t CountIn(List list) { return lists_[list].entries.size() - lists_[list].holes; }
  static void Clear();

 private:
  static void Sweep(List list);

  static inline FrameListEntries lists_[kListCount];
  static inline std::vector<Ref<Behaviour>> pendingStart_;
  static inline std::vector<Ref<Behaviour>> startingNow_;
};

}  // namespace engine::detail
