// Skeleton animation: a figure of sprite parts whose clips play on numbered tracks.
//
//   auto* skeleton = finger->GetComponent<SkeletonAnimation>();
//   skeleton->state()->SetAnimation(0, "Tap_Down", false);
//   skeleton->state()->AddAnimation(0, "Tap", true, 0.0f);   // after "Tap_Down" ends
//   float tap = skeleton->skeletonDataAsset()->GetSkeletonData()->FindAnimation("Tap")->duration();
//
// Skeletons are "<path>.skeleton.json" under Resources (docs/animation-format.md): the parts
// (each drawn by a SpriteRenderer on a child object made when the skeleton wakes) and the clips,
// keyframed like animator clips. The data of a template's skeleton can be read without making
// an instance. Skeletons advance in phase 7, after the animators.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objects.h"
#include "platform/rendering.h"
#include "platform/resources.h"

namespace engine {

namespace detail {
struct ClipData;
struct ClipBindings;
}  // namespace detail

class SkeletonAnimation;

// One clip of a skeleton.
class SkeletonClip {
 public:
  SkeletonClip(std::string name, std::shared_ptr<const detail::ClipData> data);
  const std::string& name() const { return name_; }
  // Seconds.
  float duration() const;
  const detail::ClipData& data() const { return *data_; }

 private:
  std::string name_;
  std::shared_ptr<const detail::ClipData> data_;
};

// A part of the figure at rest; its object is a child named `name` (under `parent`'s object).
struct SkeletonPart {
  std::string name;
  std::string parent;  // "" for a part right under the skeleton's object
  AssetRef<Sprite> sprite;
  Vector3 position;
  Vector3 rotation;  // Euler degrees
  Vector3 scale{1.0f, 1.0f, 1.0f};
  int sortingOrder = 0;
};

class SkeletonData {
 public:
  // The clip named so, or null.
  const SkeletonClip* FindAnimation(std::string_view name) const;
  const std::vector<SkeletonClip>& animations() const { return animations_; }
  const std::vector<SkeletonPart>& parts() const { return parts_; }

  std::vector<SkeletonClip>& mutableAnimations() { return animations_; }
  std::vector<SkeletonPart>& mutableParts() { return parts_; }

 private:
  std::vector<SkeletonPart> parts_;
  std::vector<SkeletonClip> animations_;
};

// The asset of a skeleton ("<path>.skeleton.json").
class SkeletonDataAsset final : public Object {
 public:
  SkeletonDataAsset(std::string name, std::unique_ptr<SkeletonData> data);
  ~SkeletonDataAsset() override;
  SkeletonData* GetSkeletonData() const { return data_.get(); }

 private:
  std::unique_ptr<SkeletonData> data_;
};

// A clip playing (or waiting to play) on a track. Lives until it leaves its track: keep a
// Ref<TrackEntry> to hold on to one.
class TrackEntry final : public Object {
 public:
  TrackEntry(const SkeletonClip& clip, int trackIndex, bool loop);

  const SkeletonClip* animation() const { return clip_; }
  int trackIndex() const { return trackIndex_; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Seconds played since the entry started (its own time scale applied).
  float trackTime() const { return trackTime_; }
  void SetTrackTime(float seconds) { trackTime_ = seconds < 0.0f ? 0.0f : seconds; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  // For a queued entry: the delay it was queued with (seconds after the previous one's end).
  float delay() const { return delay_; }
  // The time inside the clip: wrapped when looping, else held at the end.
  float animationTime() const;
  // Played through at least once.
  bool IsComplete() const;

 private:
  friend class AnimationState;
  const SkeletonClip* clip_;
  int trackIndex_;
  bool loop_;
  float trackTime_ = 0.0f;
  float timeScale_ = 1.0f;
  float delay_ = 0.0f;
  float startAfter_ = 0.0f;  // queued: the previous entry's track time at which this one starts
};

// The tracks of one skeleton. Higher tracks are posed over lower ones.
class AnimationState {
 public:
  static constexpr int kMaxTracks = 16;

  explicit AnimationState(SkeletonAnimation& owner) : owner_(owner) {}
  // Plays `animationName` on the track now, dropping what played or waited there. Null (with
  // an error) when the skeleton has no such clip. Track indices are 0..kMaxTracks-1.
  TrackEntry* SetAnimation(int trackIndex, std::string_view animationName, bool loop);
  // Queues `animationName` to start `delay` seconds after the track's last entry ends (a
  // looping one ends with its current loop); on an empty track it starts after `delay`.
  TrackEntry* AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay);
  // The entry playing on the track (or waiting out its delay on an empty one), or null.
  TrackEntry* GetCurrent(int trackIndex) const;
  // The track's first entry is still waiting out its delay: nothing is posed yet.
  bool IsWaiting(int trackIndex) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }
  void ClearTrack(int trackIndex);
  void ClearTracks();
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  // Moves every track on by `deltaTime` seconds and starts queued entries that are due.
  void Update(float deltaTime);

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    float waiting = 0.0f;  // a first entry queued with a delay waits this long before it starts
    std::vector<std::unique_ptr<TrackEntry>> queue;
  };
  Track* TrackAt(int trackIndex, const char* caller);
  const SkeletonClip* ClipNamed(std::string_view name, const char* caller) const;

  SkeletonAnimation& owner_;
  std::vector<Track> tracks_;
  float timeScale_ = 1.0f;
};

class SkeletonAnimation final : public Behaviour {
 public:
  SkeletonAnimation();
  ~SkeletonAnimation() override;

  SkeletonDataAsset* skeletonDataAsset() const;
  // Changes the figure: builds the parts that are missing and clears the tracks.
  void SetSkeletonDataAsset(SkeletonDataAsset* asset);
  AnimationState* state() { return &state_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  // Animate on unscaled time (keeps moving while the game's time scale is 0).
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  void Awake() override;
  void OnEnable() final;
  void OnDisable() final;
  void Fields(FieldVisitor& v) override;

  // The frame's step (phase 7): tracks on, pose on the parts.
  void Advance(float deltaTime);

 private:
  void BuildParts();

  AssetRef<SkeletonDataAsset> skeletonDataAsset_;
  Ref<SkeletonDataAsset> direct_;
  float timeScale_ = 1.0f;
  bool unscaledTime_ = false;
  uint64_t creationOrder_;
  AnimationState state_{*this};
  std::vector<detail::ClipBindings> bindings_;
  std::string label_;
};

}  // namespace engine
