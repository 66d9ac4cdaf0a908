/*
 * Turns a stretch of a clip's playback into calls on the components of the animated object.
 * FireEventsPlayed splits the seconds played at the loop ends into spans inside the clip,
 * FireEventsBetween picks the events of one span in time order, and Send hands each to Deliver. A
 * false result travels back up through all of them, and the caller must then stop, because a call
 * has destroyed the object or the animating component.
 */
#include "engine/anim/clip_events.h"

#include <algorithm>
#include <cmath>

#include "engine/core/lifecycle.h"
#include "platform/log.h"

namespace engine::detail {
namespace {

// A frame after a long stall may cover many loops of a short clip; the events of more loops
// than this are not worth replaying.
constexpr int kMaxLoopsPerStep = 64;

// Calls the event's method on every component that lists it, like SendMessage, but stops as soon
// as a call destroys the object or the animating component.
bool Deliver(const AnimationEvent& event, const EventTarget& target, bool& received) {
  // These handles turn false once their object is destroyed, which the raw pointers in the target
  // cannot show.
  const Ref<GameObject> object(target.object);
  const Ref<Object> keeper(const_cast<Object*>(target.keeper));
  for (int i = 0; i < target.object->componentCount(); ++i) {
    Component* c = target.object->GetComponentAt(i);
    const auto* entry = c->type().Messages(*c).Find(event.functionName);
    if (!entry) continue;
    received = true;
    MessageResult result;
    Lifecycle::Guarded(c, [&] { result = entry->invoke(*c, event.argument); });
    // Must come before the loop reads target.object again. A null keeper means only the object
    // itself is watched.
    if (!object || (target.keeper && !keeper)) return false;
    if (!result.called && !result.error.empty()) {
      Debug::LogError(std::string(target.owner) + ": clip \"" + std::string(target.clipName) +
                      "\": " + event.functionName + ": " + result.error);
    }
  }
  return true;
}

bool Send(const AnimationEvent& event, const EventTarget& target) {
  bool received = false;
  if (!Deliver(event, target, received)) return false;
  // An event is remembered by its address, so the list holds good only while the clip's events
  // stay in place. A null list turns this report off.
  if (!received && target.reported &&
      std::find(target.reported->begin(), target.reported->end(), &event) ==
          target.reported->end()) {
    target.reported->push_back(&event);
    Debug::LogError(std::string(target.owner) + ": clip \"" + std::string(target.clipName) +
                    "\" has an event calling " + event.functionName + ", which no component of " +
                    target.object->name() + " has");
  }
  return true;
}

}  // namespace

bool FireEventsBetween(const ClipData& clip, float from, float to, bool includeFrom,
                       const EventTarget& target) {
  for (const AnimationEvent& event : clip.events) {
    if (event.time > to) break;
    // Leaving out the start keeps an event on the seam of two spans from firing twice: one at 0.5
    // fires in (0.2, 0.5] and is skipped in (0.5, 0.8].
    if (event.time < from || (event.time == from && !includeFrom)) continue;
    if (!Send(event, target)) return false;
  }
  return true;
}

bool FireEventsPlayed(const ClipData& clip, float before, float after, bool fromStart,
                      const EventTarget& target) {
  if (clip.events.empty() || after < before) return true;
  const float length = clip.length;
  if (!clip.loop || length <= 0.0f) {
    const float to = std::min(after, length);
    // The step that reaches the end has already fired the events there, so later steps stop here
    // unless this one starts on the end.
    if (before > length || (before == length && !fromStart)) return true;
    return FireEventsBetween(clip, std::min(before, length), to, fromStart, target);
  }
  const double firstLoop = std::floor(static_cast<double>(before) / length);
  const double lastLoop = std::floor(static_cast<double>(after) / length);
  const float from = static_cast<float>(before - firstLoop * length);
  if (firstLoop == lastLoop) {
    return FireEventsBetween(clip, from, static_cast<float>(after - lastLoop * length), fromStart,
                             target);
  }
  // With a length of 2, going from 1.5 to 6.5 fires (1.5, 2], then two whole loops [0, 2], then
  // [0, 0.5]. Later loops include their start, since an event at 0 is due again in each.
  if (!FireEventsBetween(clip, from, length, fromStart, target)) return false;
  const double loops = std::min(lastLoop - firstLoop - 1.0, static_cast<double>(kMaxLoopsPerStep));
  for (int i = 0; i < static_cast<int>(loops); ++i) {
    if (!FireEventsBetween(clip, 0.0f, length, true, target)) return false;
  }
  return FireEventsBetween(clip, 0.0f, static_cast<float>(after - lastLoop * length), true, target);
}

}  // namespace engine::detail
