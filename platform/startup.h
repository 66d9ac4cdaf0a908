// Start-up hooks: functions the engine runs once when the application starts.
//
//   static void Init() { ... }
//   NL_RUNTIME_INITIALIZE(engine::StartupPhase::AfterSceneLoad, Init);
//
// A hook that throws is reported in the log; the other hooks of the phase still run.
#pragma once

namespace engine {

enum class StartupPhase {
  BeforeSceneLoad,  // before the first scene loads
  AfterSceneLoad,   // after the first scene's objects woke, before their first frame
};

class StartupHooks {
 public:
  using Hook = void (*)();
  // Registers a hook; `name` identifies it in the log.
  static void Register(StartupPhase phase, const char* name, Hook hook);
  // Runs every hook of a phase in registration order. Called by the engine.
  static void Run(StartupPhase phase);
};

namespace detail {
struct StartupRegistrar {
  StartupRegistrar(StartupPhase phase, const char* name, StartupHooks::Hook hook) {
    StartupHooks::Register(phase, name, hook);
  }
};
}  // namespace detail

}  // namespace engine

#define NL_STARTUP_CONCAT2(a, b) a##b
#define NL_STARTUP_CONCAT(a, b) NL_STARTUP_CONCAT2(a, b)
#define NL_RUNTIME_INITIALIZE(phase, fn)                                                     \
  static const ::engine::detail::StartupRegistrar NL_STARTUP_CONCAT(nl_startup_, __LINE__) { \
    phase, #fn, fn                                                                           \
  }
