// Clip events: calls by name on the components of the animated object, in time order.
#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/clip_data.h"

namespace engine::detail {

// What a run of events needs besides the clip: where to send them, and the events already
// reported as having no receiver (each is reported once per animated object).
struct EventTarget {
  GameObject* object = nullptr;
  const Object* keeper = nullptr;  // the animating component: a call may destroy it
  std::string_view owner;          // for the report
  std::string_view clipName;       // for the report
  std::vector<const AnimationEvent*>* reported = nullptr;
};

// Fires the events with a time in (from, to], or [from, to] when `includeFrom`; `from` and
// `to` are times inside the clip. Returns false when a call destroyed the object (stop at once).
bool FireEventsBetween(const ClipData& clip, float from, float to, bool includeFrom,
                       const EventTarget& target);

// Fires the events passed while the play time went from `before` to `after` (seconds played,
// not wrapped), across loop ends for a looping clip. Same result as above.
bool FireEventsPlayed(const ClipData& clip, float before, float after, bool fromStart,
                      const EventTarget& target);

}  // namespace engine::detail
