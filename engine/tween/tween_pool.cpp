#include "engine/tween/tween_pool.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/static_state.h"

namespace engine::tween::detail {

namespace {
NL_STATIC_RESET([] { TweenPool::Get().Reset(); });
}  // namespace

Tween TweenPool::Create(TweenKind kind) {
  if (!initialised_) Tweens::Init();
  const uint32_t slot = TakeSlot();
  TweenRecord& r = At(slot);
  r.state = SlotState::Alive;
  r.kind = kind;
  r.ease = kind == TweenKind::Sequence ? Ease::Linear : Ease::Unset;
  topLevel_.push_back(slot);
  return Tween(slot, r.generation);
}

void TweenPool::MarkDead(uint32_t slot) {
  TweenRecord& r = At(slot);
  if (!r.alive()) return;
  r.state = SlotState::Dead;
  ++r.generation;  // every handle to it turns inert now
  dead_.push_back(slot);
  for (const SequenceEntry& e : r.entries) {
    if (e.slot != 0 && FindSlot(e.slot, e.generation)) MarkDead(e.slot);
  }
  if (guardDepth_ == 0) Sweep();
}

void TweenPool::Detach() {
  // Left in topLevel_ until the next sweep, so that a pass walking the list is not shifted;
  // the pass skips records that have a parent.
  detachedSince_ = true;
  if (guardDepth_ == 0) Sweep();
}

void TweenPool::Sweep() {
  if (sweeping_ || (dead_.empty() && !detachedSince_)) return;
  sweeping_ = true;
  // Freeing drops callbacks, whose captures may in turn end tweens: those join dead_ and are
  // taken in the next round, after the update list has let go of them.
  while (!dead_.empty() || detachedSince_) {
    detachedSince_ = false;
    std::erase_if(topLevel_, [this](uint32_t s) { return !At(s).alive() || At(s).parent != 0; });
    const size_t count = dead_.size();
    for (size_t i = 0; i < count; ++i) Free(dead_[i]);
    dead_.erase(dead_.begin(), dead_.begin() + static_cast<std::ptrdiff_t>(count));
  }
  sweeping_ = false;
}

void TweenPool::Free(uint32_t slot) {
  TweenRecord& r = At(slot);
  const uint32_t generation = r.generation;
  PathData path = std::move(r.path);
  std::vector<SequenceEntry> entries = std::move(r.entries);
  if (settings_.recycleAllByDefault) {
    path.waypoints.clear();
    path.samples.clear();
    path.sampleLengths.clear();
    path.sampleSegment.clear();
    entries.clear();
  } else {
    path = PathData();
    entries = {};
  }
  {
    // The callbacks are dropped once the record is blank again: a capture's destructor may end
    // or make tweens. Rebuilding the record in place costs a third of assigning a blank one.
    const TweenCallbacks callbacks = std::move(r.callbacks);
    std::destroy_at(&r);
    std::construct_at(&r);
    r.generation = generation;
    r.path = std::move(path);
    r.path.type = PathType::Linear;
    r.entries = std::move(entries);
  }
  free_.push_back(slot);
}

uint32_t TweenPool::TakeSlot() {
  if (free_.empty()) {
    // Out of room: double it, so that a busy scene grows a few times, not once per tween.
    const size_t capacity = std::max<size_t>(8, 2 * (slotCount_ - 1));
    LogVerbose(
        ("Tweens: more tweens than the capacity; it grows to " + std::to_string(capacity)).c_str());
    GrowTo(capacity);
  }
  const uint32_t slot = free_.back();
  free_.pop_back();
  return slot;
}

void TweenPool::GrowTo(size_t capacity) {
  topLevel_.reserve(capacity);
  dead_.reserve(capacity);
  free_.reserve(capacity);
  const uint32_t first = slotCount_;
  const auto wanted = static_cast<uint32_t>(capacity + 1);
  while (blocks_.size() * kBlockSize < wanted) {
    blocks_.push_back(std::make_unique<TweenRecord[]>(kBlockSize));
  }
  slotCount_ = std::max(slotCount_, wanted);
  // Hand out the lowest new slots first.
  for (uint32_t slot = slotCount_ - 1; slot >= first; --slot) free_.push_back(slot);
}

void TweenPool::Reserve(int tweeners, int sequences) {
  const size_t wanted = static_cast<size_t>(std::max(0, tweeners) + std::max(0, sequences));
  if (wanted > slotCount_ - 1) GrowTo(wanted);
}

void TweenPool::Reset() {
  // Move everything out first: dropping callbacks must not find a half-cleared pool.
  std::vector<std::unique_ptr<TweenRecord[]>> blocks = std::move(blocks_);
  blocks_.clear();
  slotCount_ = 1;
  free_.clear();
  topLevel_.clear();
  dead_.clear();
  settings_ = TweenSettings();
  guardDepth_ = 0;
  initialised_ = false;
  detachedSince_ = false;
  sweeping_ = false;
}

void LogWarning(const char* message) {
  if (TweenPool::Get().settings().logBehaviour != LogBehaviour::ErrorsOnly) {
    Debug::LogWarning(message);
  }
}

void LogVerbose(const char* message) {
  if (TweenPool::Get().settings().logBehaviour == LogBehaviour::Verbose) Debug::Log(message);
}

}  // namespace engine::tween::detail
