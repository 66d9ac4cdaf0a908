#include "foundation/bootstrap/awake_static.h"

#include <atomic>

#include "foundation/settings/kedo_settings.h"
#include "platform/static_state.h"

namespace Kedo {

namespace {
std::atomic<bool> g_enabled{true};
NL_STATIC_RESET([] { g_enabled = true; });
}  // namespace

bool AwakeStatic::enabled() { return g_enabled; }
void AwakeStatic::SetEnabled(bool on) { g_enabled = on; }

void AwakeStatic::Done(const std::type_info& /*target*/) {
  // The switch comes from the project settings: make sure they have been read, whichever entry
  // point runs first.
  KedoSettings::settings();
  if (!g_enabled) throw SkipAwakeStatic();
}

}  // namespace Kedo
