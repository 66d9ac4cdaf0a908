#include "service_ui/warning_panel.h"

#include "platform/log.h"
#include "platform/static_state.h"
#include "scenes/loader/scene_services.h"

namespace Kedo {

namespace {
int g_requests = 0;
NL_STATIC_RESET([] { g_requests = 0; });

// A transition that cannot load even the first scene shows the no-connection warning.
[[maybe_unused]] const bool kConnected = [] {
  SceneServices::hooks().showNoConnection = &WarningPanel::ShowNoConnection;
  return true;
}();
}  // namespace

void WarningPanel::ShowNoConnection(bool /*layer_above_fade*/, bool /*isOrderedView*/) {
  ++g_requests;
  engine::Debug::LogWarning("WarningPanel: no connection");
}

int WarningPanel::noConnectionRequests() { return g_requests; }

}  // namespace Kedo
