// Helpers of the finger tutorial: the lengths of the finger's clips, starting clips on a
// skeleton, ending tweens, and copies and shuffled copies of collections.
#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/random.h"
#include "platform/skeleton.h"
#include "platform/tween.h"

namespace Kedo_Tutorials {

class FingerUtils {
 public:
  // Long enough to stand for "until further notice" in a tween (seconds).
  static constexpr float INFINITY_VALUE = 1000.0f;

  // Reads the clip lengths from the finger's skeleton data (FingerManager::Init does this).
  static void Init(const engine::SkeletonData* data);
  // The clip's duration in seconds; 0 (with an error) without data or without such a clip.
  static float GetAnimLength(const engine::SkeletonData* data, std::string_view name);

  // Clip lengths in seconds. Read before Init, each logs that the manager is not initialised
  // and gives 0.
  static float SWIPE_ANIM_LEENGTH() { return Length(Clip::Swipe); }
  static float TAP_ANIM_LENGTH() { return Length(Clip::Tap); }
  static float TAP_DOWN_ANIM_LENGTH() { return Length(Clip::TapDown); }
  static float TAP_UP_ANIM_LENGTH() { return Length(Clip::TapUp); }
  static float SHAKE_ANIM_LENGTH() { return Length(Clip::Shake); }
  static float ZOOM_ANIM_LENGTH() { return Length(Clip::Zoom); }
  static float DOUBLE_TAP_ANIM_LENGTH() { return Length(Clip::DoubleTap); }
  static float TWIST_ANIM_LENGTH() { return Length(Clip::Twist); }
  static float POINT_ANIM_LENGTH() { return Length(Clip::Point); }
  static float WIPE_ANIM_LENGTH() { return Length(Clip::Wipe); }

  // Starts `clip1` on track 0 (looping only when `loop` and no `clip2`), then queues `clip2`
  // after it with `loop`. With `delay` it first waits a random time in [delayFrom, delayTo]
  // seconds of real time and then starts both clips once, without looping.
  static void SetSpineAnimation(engine::SkeletonAnimation* anim, std::string_view clip1,
                                std::string_view clip2, bool delay, float delayFrom, float delayTo,
                                bool loop);
  // Sets the clip and moves its play position to a random time within it.
  static void SetAnimationAtRandomFrame(engine::AnimationState* state, int track,
                                        std::string_view name, bool loop);

  // Kills an active tween where it is, without completing it, and forgets it.
  static void KillAndClear(engine::tween::Tween& tween);
  // Kills an active sequence after completing it, and forgets it.
  static void KillAndClear(engine::tween::Sequence& sequence);

  // Shallow copies.
  template <class T>
  static std::vector<T> CopyList(const std::vector<T>& list) {
    return list;
  }
  template <class T, size_t N>
  static std::array<T, N> CopyArray(const std::array<T, N>& array) {
    return array;
  }
  template <class T>
  static std::vector<T> Copy(const std::vector<T>& list) {
    return CopyList(list);
  }
  template <class T, size_t N>
  static std::array<T, N> Copy(const std::array<T, N>& array) {
    return CopyArray(array);
  }

  // A shuffled copy (Fisher-Yates from the end); the argument stays as it is.
  template <class T>
  static std::vector<T> Shuffle(const std::vector<T>& list) {
    std::vector<T> copy = CopyList(list);
    ShuffleInPlace(copy.data(), copy.size());
    return copy;
  }
  template <class T, size_t N>
  static std::array<T, N> Shuffle(const std::array<T, N>& array) {
    std::array<T, N> copy = CopyArray(array);
    ShuffleInPlace(copy.data(), copy.size());
    return copy;
  }

 private:
  enum class Clip { Swipe, Tap, TapDown, TapUp, Shake, Zoom, DoubleTap, Twist, Point, Wipe, Count };
  static float Length(Clip clip);

  template <class T>
  static void ShuffleInPlace(T* items, size_t count) {
    for (size_t i = count; i > 1; --i) {
      // Drawn among the entries not yet fixed: 0..i-1.
      const size_t j = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(i)));
      using std::swap;
      swap(items[i - 1], items[j]);
    }
  }
};

}  // namespace Kedo_Tutorials
