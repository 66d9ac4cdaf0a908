#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/startup.h"

namespace engine {
namespace {
struct Entry {
  StartupPhase phase;
  const char* name;
  StartupHooks::Hook hook;
};
// Filled by static registrars in any translation unit, so it must exist before them.
std::vector<Entry>& Hooks() {
  static std::vector<Entry> hooks;
  return hooks;
}

const char* PhaseText(StartupPhase phase) {
  return phase == StartupPhase::BeforeSceneLoad ? "before scene load" : "after scene load";
}
}  // namespace

void StartupHooks::Register(StartupPhase phase, const char* name, Hook hook) {
  if (hook) Hooks().push_back({phase, name, hook});
}

void StartupHooks::Run(StartupPhase phase) {
  // Copy: a hook may register another one.
  const std::vector<Entry> hooks = Hooks();
  for (const Entry& e : hooks) {
    if (e.phase != phase) continue;
    // One line per entry point, so a run's log shows what started the application.
    Debug::Log(std::string("Start-up (") + PhaseText(phase) + "): " + e.name);
    try {
      e.hook();
    } catch (const std::exception& error) {
      Debug::LogWarning(std::string("Start-up hook ") + e.name + " stopped: " + error.what());
      Debug::LogException(error);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }
}

}  // namespace engine
