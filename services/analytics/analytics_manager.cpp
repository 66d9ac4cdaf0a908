#include "services/analytics/analytics_manager.h"

#include <string>

#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/shared/analytics_interop.h"
#include "scenes/loader/scene_services.h"

namespace Kedo {

namespace {
// Scene changes log their screens through this service.
[[maybe_unused]] const bool kConnected = [] {
  SceneServices::hooks().logEvent = &AnalyticsManager::Log;
  return true;
}();
}  // namespace

int AnalyticsManager::game_mode() { return AnalyticsInterop::game_mode(); }
void AnalyticsManager::SetGameMode(int mode) { AnalyticsInterop::SetGameMode(mode); }

void AnalyticsManager::Log(std::string_view event_name, std::string_view value) {
  // No analytics sink is connected yet: the event only shows under the Analytics tag.
  KedoDebugExtensions::Log(
      KedoDebug::Analytics,
      std::string(event_name) + (value.empty() ? "" : " message:") + std::string(value));
}

}  // namespace Kedo
