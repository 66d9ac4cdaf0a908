// The animated components the frame advances in phase 7.
#pragma once

#include "engine/anim/active_list.h"

namespace engine {
class Animator;
class SkeletonAnimation;
}  // namespace engine

namespace engine::detail {

ActiveList<Animator>& EnabledAnimators();
ActiveList<SkeletonAnimation>& EnabledSkeletons();
uint64_t NextAnimatedOrder();

}  // namespace engine::detail
