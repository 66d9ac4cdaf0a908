#include "services/analytics/analytics_manager.h"

#include <string>

#include "foundation/diagnostics/kedo_debug.h"
#include "platform/static_state.h"

namespace Kedo {

namespace {
int g_gameMode = 0;
NL_STATIC_RESET([] { g_gameMode = 0; });
}  // namespace

int AnalyticsManager::game_mode() { return g_gameMode; }
void AnalyticsManager::SetGameMode(int mode) { g_gameMode = mode; }

void AnalyticsManager::Log(std::string_view event_name, std::string_view value) {
  // No analytics sink is connected yet: the event only shows under the Analytics tag.
  KedoDebugExtensions::Log(
      KedoDebug::Analytics,
      std::string(event_name) + (value.empty() ? "" : " message:") + std::string(value));
}

}  // namespace Kedo
