/*
 * Caches the durations of the finger's clips and offers helpers that start clips and end tweens.
 * Init fills the cache from skeleton data, and the length getters read it through Length. Starting
 * a clip goes straight to track 0 or, when delayed, through a timed call back into the same
 * function.
 */
#include "hints/finger/finger_utils.h"

#include <string>

#include "platform/log.h"
#include "platform/static_state.h"

namespace Kedo_Tutorials {

namespace {

constexpr std::string_view kNotInitialised =
    "Finger Manager Is Not Initialised. Call  \"FingerManager.Init()\" in the main thread once";

// The clip each length is read from, in the order of FingerUtils::Clip.
constexpr std::string_view kLengthClips[] = {"Swipe_Up", "Tap",     "Tap_Down",   "Tap_Up",
                                             "Shake",    "Zoom_In", "Double_Tap", "Twist_ClockWise",
                                             "Point_Up", "Wipe"};

struct Lengths {
  // Kept apart from the numbers because 0 is also what a missing clip leaves: after Init such a
  // clip reads 0 without logging again.
  bool initialised = false;
  float seconds[std::size(kLengthClips)] = {};
};
Lengths lengths;

NL_STATIC_RESET([] { lengths = Lengths(); });

}  // namespace

void FingerUtils::Init(const engine::SkeletonData* data) {
  if (!data) {
    engine::Debug::LogError(kNotInitialised);
    return;
  }
  for (size_t i = 0; i < std::size(kLengthClips); ++i) {
    lengths.seconds[i] = GetAnimLength(data, kLengthClips[i]);
  }
  lengths.initialised = true;
}

float FingerUtils::GetAnimLength(const engine::SkeletonData* data, std::string_view name) {
  if (!data) {
    engine::Debug::LogError(kNotInitialised);
    return 0.0f;
  }
  const engine::SkeletonClip* clip = data->FindAnimation(name);
  if (!clip) {
    engine::Debug::LogError("FingerUtils: the finger's skeleton has no clip \"" +
                            std::string(name) + "\"");
    return 0.0f;
  }
  return clip->duration();
}

float FingerUtils::Length(Clip clip) {
  const auto index = static_cast<size_t>(clip);
  // The null data takes GetAnimLength's error path, which logs and returns 0.
  if (!lengths.initialised) return GetAnimLength(nullptr, kLengthClips[index]);
  return lengths.seconds[index];
}

void FingerUtils::SetSpineAnimation(engine::SkeletonAnimation* anim, std::string_view clip1,
                                    std::string_view clip2, bool delay, float delayFrom,
                                    float delayTo, bool loop) {
  if (!engine::IsAlive(anim)) {
    engine::Debug::LogError("SetAnimation: Anim is null");
    return;
  }
  if (delay) {
    // A reference instead of the raw pointer, since the skeleton can be destroyed during the wait.
    const engine::Ref<engine::SkeletonAnimation> target(anim);
    // The names are kept: the callers' views need not outlive the wait.
    engine::tween::DOVirtual::DelayedCall(
        engine::Random::Range(delayFrom, delayTo),
        [target, first = std::string(clip1), second = std::string(clip2)] {
          SetSpineAnimation(target.get(), first, second, false, 0.0f, 0.0f, false);
        })
        .SetTarget(anim);  // a skeleton that dies meanwhile takes the call with it
    return;
  }
  if (clip1.empty()) return;
  // The first clip loops only when nothing follows. Tap_Down then Idle with loop true plays
  // Tap_Down once and Idle repeatedly; an empty second clip would make Tap_Down itself loop.
  anim->state()->SetAnimation(0, clip1, loop && clip2.empty());
  if (!clip2.empty()) anim->state()->AddAnimation(0, clip2, loop, 0.0f);
}

void FingerUtils::SetAnimationAtRandomFrame(engine::AnimationState* state, int track,
                                            std::string_view name, bool loop) {
  if (!state) return;
  engine::TrackEntry* entry = state->SetAnimation(track, name, loop);
  if (!entry) return;
  entry->SetTrackTime(engine::Random::Range(0.0f, entry->animation()->duration()));
}

void FingerUtils::KillAndClear(engine::tween::Tween& tween) {
  // The check covers a handle that never started, as on a tutorial's first Play.
  if (tween.IsActive()) tween.Kill(false);
  tween = engine::tween::Tween();
}

void FingerUtils::KillAndClear(engine::tween::Sequence& sequence) {
  // Unlike the single tween, a sequence is finished before it is dropped, so its end values are
  // applied.
  if (sequence.IsActive()) sequence.Kill(true);
  sequence = engine::tween::Sequence();
}

}  // namespace Kedo_Tutorials
