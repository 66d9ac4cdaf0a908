/*
 * Holds one process-wide integer behind a getter and a setter; a static reset returns it to 0.
 */
#include "foundation/shared/analytics_interop.h"

#include "platform/static_state.h"

namespace Kedo {

namespace {
int g_gameMode = 0;
NL_STATIC_RESET([] { g_gameMode = 0; });
}  // namespace

int AnalyticsInterop::game_mode() { return g_gameMode; }
void AnalyticsInterop::SetGameMode(int mode) { g_gameMode = mode; }

}  // namespace Kedo
