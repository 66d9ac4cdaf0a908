// Tracks of a skeleton: what plays, what waits, when the next entry starts.
#include <cmath>

#include "engine/anim/clip_data.h"
#include "platform/exceptions.h"
#include "platform/log.h"
#include "platform/skeleton.h"

namespace engine {
namespace {

// Summed frame steps fall short of a clip's end by rounding errors; a hand-over that is due
// within this many seconds happens in this frame, not the next.
constexpr float kSlack = 1e-5f;

// The previous entry's track time at which one queued behind it starts: at the end of its
// play (of its current loop when looping), plus the delay, never before it started.
float StartAfter(const TrackEntry& previous, bool previousIsPlaying, float delay) {
  const float duration = previous.animation()->duration();
  float end = duration;
  if (previous.loop() && previousIsPlaying && duration > 0.0f) {
    // Rounds up to the end of the loop now playing: with duration 2 and track time 3, ceil(1.5) *
    // 2 = 4. At track time 0 the ceiling gives 0, so max keeps one full play.
    end = std::max(duration, std::ceil(previous.trackTime() / duration) * duration);
  }
  // A negative delay starts the next entry early, but the result stops at 0, the previous entry's
  // start.
  return std::max(0.0f, end + delay);
}

}  // namespace

TrackEntry::TrackEntry(const SkeletonClip& clip, int trackIndex, bool loop)
    : Object(clip.name()), clip_(&clip), trackIndex_(trackIndex), loop_(loop) {}

float TrackEntry::animationTime() const {
  const float duration = clip_->duration();
  // An empty clip stays at 0; fmod with a zero duration would give NaN.
  if (duration <= 0.0f) return 0.0f;
  if (!loop_) return std::min(trackTime_, duration);
  // Wraps the running time into the clip: 5 s of a 2 s loop shows 1 s, and exactly 4 s shows 0.
  return std::fmod(trackTime_, duration);
}

// Track time isn't wrapped, so a looping entry counts as complete from the end of its first pass
// onwards.
bool TrackEntry::IsComplete() const { return trackTime_ >= clip_->duration(); }

// Grows the list on demand, so index 3 on an empty list makes four tracks. The returned pointer is
// good until tracks_ next changes size.
AnimationState::Track* AnimationState::TrackAt(int trackIndex, const char* caller) {
  if (trackIndex < 0 || trackIndex >= kMaxTracks) {
    throw ArgumentException(std::string(caller) + ": track index " + std::to_string(trackIndex) +
                            " is outside 0.." + std::to_string(kMaxTracks - 1));
  }
  if (tracks_.size() <= static_cast<size_t>(trackIndex))
    tracks_.resize(static_cast<size_t>(trackIndex) + 1);
  return &tracks_[static_cast<size_t>(trackIndex)];
}

const SkeletonClip* AnimationState::ClipNamed(std::string_view name, const char* caller) const {
  SkeletonDataAsset* asset = owner_.skeletonDataAsset();
  const SkeletonClip* clip = asset ? asset->GetSkeletonData()->FindAnimation(name) : nullptr;
  if (!clip) {
    Debug::LogError(std::string(caller) + ": the skeleton of " + owner_.gameObject()->name() +
                    " has no animation \"" + std::string(name) + "\"");
  }
  return clip;
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view animationName,
                                         bool loop) {
  Track* track = TrackAt(trackIndex, "SetAnimation");
  const SkeletonClip* clip = ClipNamed(animationName, "SetAnimation");
  // An unknown animation returns before anything is replaced, so the track goes on with what it
  // was playing.
  if (!clip) return nullptr;
  track->queue.clear();
  track->waiting = 0.0f;
  // Destroys the previous current entry, so TrackEntry pointers handed out for it, or for the
  // queue cleared above, become invalid.
  track->current = std::make_unique<TrackEntry>(*clip, trackIndex, loop);
  return track->current.get();
}

TrackEntry* AnimationState::AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                         float delay) {
  Track* track = TrackAt(trackIndex, "AddAnimation");
  const SkeletonClip* clip = ClipNamed(animationName, "AddAnimation");
  if (!clip) return nullptr;
  auto entry = std::make_unique<TrackEntry>(*clip, trackIndex, loop);
  entry->delay_ = delay;
  TrackEntry* added = entry.get();
  // On an empty track the entry becomes current at once and is held back by waiting, so GetCurrent
  // returns it even before it starts.
  if (!track->current) {
    track->waiting = std::max(0.0f, delay);
    track->current = std::move(entry);
  } else if (track->queue.empty()) {
    entry->startAfter_ = StartAfter(*track->current, true, delay);
    track->queue.push_back(std::move(entry));
  } else {
    // The last queued entry hasn't started, so one play of it is counted even if it loops.
    entry->startAfter_ = StartAfter(*track->queue.back(), false, delay);
    track->queue.push_back(std::move(entry));
  }
  return added;
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(trackIndex)].current.get();
}

void AnimationState::ClearTrack(int trackIndex) {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return;
  // Drops the current entry, the queue and any wait, but keeps the slot so other tracks keep their
  // indices.
  tracks_[static_cast<size_t>(trackIndex)] = Track();
}

void AnimationState::ClearTracks() { tracks_.clear(); }

bool AnimationState::IsWaiting(int trackIndex) const {
  return trackIndex >= 0 && static_cast<size_t>(trackIndex) < tracks_.size() &&
         tracks_[static_cast<size_t>(trackIndex)].waiting > 0.0f;
}

void AnimationState::Update(float deltaTime) {
  const float step = deltaTime * timeScale_;
  for (Track& track : tracks_) {
    if (!track.current) continue;
    float left = step;
    if (track.waiting > 0.0f) {
      // Uses up the wait first and plays the rest: a 0.02 s wait in a 0.05 s step leaves 0.03 s
      // for the entry. The wait runs on the state's time scale, not the entry's.
      const float waited = std::min(track.waiting, left);
      track.waiting -= waited;
      left -= waited;
      if (track.waiting > kSlack) continue;
      track.waiting = 0.0f;
    }
    track.current->trackTime_ += left * track.current->timeScale_;
    // Hand over to queued entries that are due, carrying the time past the hand-over.
    while (!track.queue.empty() &&
           track.current->trackTime_ + kSlack >= track.queue.front()->startAfter_) {
      // Time past the hand-over goes to the next entry: track time 2.3 with a start at 2.0 carries
      // 0.3. The slack can let a hand-over happen slightly early, hence the floor of 0. Since the
      // loop checks again, one long step can pass through several short entries.
      const float carried =
          std::max(0.0f, track.current->trackTime_ - track.queue.front()->startAfter_);
      // The finished entry is destroyed here, so pointers to it must not be used after this
      // Update.
      track.current = std::move(track.queue.front());
      track.queue.erase(track.queue.begin());
      track.current->trackTime_ = carried;
    }
  }
}

}  // namespace engine
