// The tween library as a whole: set-up options, sequences and operations on many tweens.
#pragma once

#include <vector>

#include "platform/objects/object.h"
#include "platform/tween/tween_handle.h"

namespace engine::tween {

struct TweenSettings {
  // Keep the buffers (path points, sequence parts) of ended tweens for the next ones.
  bool recycleAllByDefault = false;
  // A tween whose target was destroyed is dropped silently; without safe mode that is warned.
  bool useSafeMode = true;
  // Default: warnings and errors; Verbose adds notes (capacity growth, calls that did nothing).
  LogBehaviour logBehaviour = LogBehaviour::Default;
  Ease defaultEaseType = Ease::OutQuad;
  // Room reserved up front; more tweens still work, the room then grows.
  int tweenersCapacity = 200;
  int sequencesCapacity = 50;
};

class Tweens {
 public:
  // Sets the library up. The first tween sets it up with the defaults when nobody did.
  static void Init(const TweenSettings& settings = {});
  static void Init(bool recycleAllByDefault, bool useSafeMode, LogBehaviour logBehaviour);
  // Reserves room for this many tweens and sequences.
  static void SetCapacity(int tweenersCapacity, int sequencesCapacity);
  static const TweenSettings& settings();
  static void SetDefaultEaseType(Ease ease);

  // A new, empty sequence.
  static tween::Sequence Sequence();

  // Kills every tween whose target is `target` (parts of sequences excepted); with `complete`
  // they complete first. Returns how many were killed.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  // Pauses every playing tween; returns those it paused.
  static std::vector<Tween> PauseAll();
  // Plays every paused tween; returns those it played.
  static std::vector<Tween> PlayAll();

  // Active tweens and sequences (parts of sequences excepted), and how many of them play.
  static int TotalActiveTweens();
  static int TotalPlayingTweens();
};

}  // namespace engine::tween
