/*
 * Hands out creation numbers from one shared counter, from 1 upwards, restarting after a static
 * reset.
 */
#include "engine/core/physics/creation_ordered_list.h"
#include "platform/static_state.h"

namespace engine::detail {

namespace {
uint64_t lastCreationOrder = 0;
NL_STATIC_RESET([] { lastCreationOrder = 0; });
}  // namespace

uint64_t NextCreationOrder() { return ++lastCreationOrder; }

}  // namespace engine::detail
