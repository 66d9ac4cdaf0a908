#include "engine/anim/clip_events.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace engine::detail {
namespace {

// A frame after a long stall may cover many loops of a short clip; the events of more loops
// than this are not worth replaying.
constexpr int kMaxLoopsPerStep = 64;

bool Send(const AnimationEvent& event, const EventTarget& target) {
  const Ref<GameObject> object(target.object);
  const Ref<Object> keeper(const_cast<Object*>(target.keeper));
  const bool received = target.object->SendMessage(event.functionName, event.argument, false);
  if (!object || (target.keeper && !keeper)) return false;
  if (!received && target.reported &&
      std::find(target.reported->begin(), target.reported->end(), &event) == target.reported->end()) {
    target.reported->push_back(&event);
    Debug::LogError(std::string(target.owner) + ": clip \"" + std::string(target.clipName) +
                    "\" has an event calling " + event.functionName + ", which no component of " +
                    target.object->name() + " has");
  }
  return true;
}

}  // namespace

bool FireEventsBetween(const ClipData& clip, float from, float to, bool includeFrom, const EventTarget& target) {
  for (const AnimationEvent& event : clip.events) {
    if (event.time > to) break;
    if (event.time < from || (event.time == from && !includeFrom)) continue;
    if (!Send(event, target)) return false;
  }
  return true;
}

bool FireEventsPlayed(const ClipData& clip, float before, float after, bool fromStart, const EventTarget& target) {
  if (clip.events.empty() || after < before) return true;
  const float length = clip.length;
  if (!clip.loop || length <= 0.0f) {
    const float to = std::min(after, length);
    if (before > length || (before == length && !fromStart)) return true;
    return FireEventsBetween(clip, std::min(before, length), to, fromStart, target);
  }
  const double firstLoop = std::floor(static_cast<double>(before) / length);
  const double lastLoop = std::floor(static_cast<double>(after) / length);
  const float from = static_cast<float>(before - firstLoop * length);
  if (firstLoop == lastLoop) {
    return FireEventsBetween(clip, from, static_cast<float>(after - lastLoop * length), fromStart, target);
  }
  if (!FireEventsBetween(clip, from, length, fromStart, target)) return false;
  const double loops = std::min(lastLoop - firstLoop - 1.0, static_cast<double>(kMaxLoopsPerStep));
  for (int i = 0; i < static_cast<int>(loops); ++i) {
    if (!FireEventsBetween(clip, 0.0f, length, true, target)) return false;
  }
  return FireEventsBetween(clip, 0.0f, static_cast<float>(after - lastLoop * length), true, target);
}

}  // namespace engine::detail
