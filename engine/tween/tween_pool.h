// Storage of every tween: a slot array with generations, the list of top-level tweens that
// advance each frame, and deferred freeing.
//
// Records live in fixed blocks that never move, so a reference to one stays valid while
// callbacks create more tweens, and finding a slot's record is a shift and a mask. A killed record
// only turns Dead; its slot is freed (and may be reused) once no pass or callback is running, so
// code that holds a record across a callback can always tell by its generation whether the tween
// was ended meanwhile.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween_record.h"
#include "platform/tween/tweens.h"

namespace engine::tween::detail {

class TweenPool {
 public:
  static TweenPool& Get() {
    static TweenPool pool;
    return pool;
  }

  // A new live record of `kind` with the settings' defaults, on the update list unless it is
  // made a part of a sequence later.
  Tween Create(TweenKind kind);
  // The live record of `handle`, or null when the handle is inert.
  TweenRecord* Find(Tween handle) { return FindSlot(handle.slot(), handle.generation()); }
  TweenRecord* FindSlot(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot >= slotCount_) return nullptr;
    TweenRecord& r = At(slot);
    return r.alive() && r.generation == generation ? &r : nullptr;
  }
  TweenRecord& At(uint32_t slot) { return blocks_[slot >> kBlockBits][slot & (kBlockSize - 1)]; }

  // Ends the record (and the parts of a sequence); its handles turn inert at once.
  void MarkDead(uint32_t slot);
  // Takes a record off the update list: it became a sequence's part (set its parent first).
  void Detach();

  // While a guard lives, dead slots are kept, not freed.
  struct Guard {
    Guard() { ++Get().guardDepth_; }
    ~Guard() {
      if (--Get().guardDepth_ == 0) Get().Sweep();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
  };

  const std::vector<uint32_t>& topLevel() const { return topLevel_; }
  TweenSettings& settings() { return settings_; }
  bool initialised() const { return initialised_; }
  void SetInitialised() { initialised_ = true; }
  void Reserve(int tweeners, int sequences);
  void Reset();

 private:
  void Sweep();
  void Free(uint32_t slot);
  uint32_t TakeSlot();
  void GrowTo(size_t capacity);

  static constexpr uint32_t kBlockBits = 5;
  static constexpr uint32_t kBlockSize = 1u << kBlockBits;
  std::vector<std::unique_ptr<TweenRecord[]>> blocks_;
  uint32_t slotCount_ = 1;  // slot 0 is never handed out
  std::vector<uint32_t> free_;
  std::vector<uint32_t> topLevel_;
  std::vector<uint32_t> dead_;
  TweenSettings settings_;
  int guardDepth_ = 0;
  bool initialised_ = false;
  bool detachedSince_ = false;
  bool sweeping_ = false;  // a record joined a sequence since the last sweep
};

// Logs `message` as a warning unless the log behaviour is ErrorsOnly; Verbose-only notes use
// LogVerbose.
void LogWarning(const char* message);
void LogVerbose(const char* message);

}  // namespace engine::tween::detail
