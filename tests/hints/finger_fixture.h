// A headless world with the game's assets and the finger library set up.
#pragma once

#include <string>

#include "engine/testing/world.h"
#include "hints/finger/finger_tutorials.h"

namespace Kedo_Tutorials::testing {

inline engine::testing::WorldOptions FingerWorld() {
  engine::testing::WorldOptions options;
  options.sceneName = "FingerScene";
  return options;
}

// The clip playing on the finger's track 0, "" when none.
inline std::string CurrentClip(const Finger* finger) {
  if (!finger || !finger->skeleton) return "";
  const engine::TrackEntry* entry = finger->skeleton->state()->GetCurrent(0);
  return entry ? entry->animation()->name() : "";
}

}  // namespace Kedo_Tutorials::testing
