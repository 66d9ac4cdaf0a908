/*
 * Maps a gesture to its skeleton clip name, with None becoming empty.
 */
#include "hints/finger/finger_animations.h"

namespace Kedo_Tutorials {

std::string ClipName(FingerAnimations animation) {
  return animation == FingerAnimations::None ? std::string() : engine::EnumName(animation);
}

}  // namespace Kedo_Tutorials
