#include "platform/static_state.h"

#include <vector>

namespace engine {
namespace {
// Function-local so that registrars in other translation units may run first.
std::vector<StaticState::ResetFn>& Resets() {
  static std::vector<StaticState::ResetFn> resets;
  return resets;
}
}  // namespace

void StaticState::RegisterReset(ResetFn fn) { Resets().push_back(fn); }

void StaticState::ResetAll() {
  auto& resets = Resets();
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace engine
