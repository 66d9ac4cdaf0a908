// Process-wide state that tests must be able to wipe.
//
// Engine and framework keep a lot of static state (facades, registries, caches). Every such
// piece registers a reset function here; engine::testing::World calls ResetAll() before and
// after each test so that tests start from a clean process state.
#pragma once

namespace engine {

class StaticState {
 public:
  using ResetFn = void (*)();

  // Adds a reset function; usually called from a static registrar (see NL_STATIC_RESET).
  static void RegisterReset(ResetFn fn);

  // Calls every registered reset, in reverse order of registration.
  static void ResetAll();
};

namespace detail {
struct StaticResetRegistrar {
  explicit StaticResetRegistrar(StaticState::ResetFn fn) { StaticState::RegisterReset(fn); }
};
}  // namespace detail

}  // namespace engine

#define NL_STATIC_RESET_CONCAT2(a, b) a##b
#define NL_STATIC_RESET_CONCAT(a, b) NL_STATIC_RESET_CONCAT2(a, b)
// Registers `fn` (a function or a captureless lambda) as a reset of this file's static state.
#define NL_STATIC_RESET(fn)                                                                    \
  static const ::engine::detail::StaticResetRegistrar NL_STATIC_RESET_CONCAT(nl_static_reset_, \
                                                                             __LINE__) {       \
    fn                                                                                         \
  }
