/*
 * Asks for the record anew on each call; a missing one yields an empty code, which
 * AccessGateWindow::CheckValidPassword refuses.
 */
#include "devmenu/hidden_menu_settings.h"

#include "platform/log.h"

namespace Kedo {

std::string HiddenMenuSettings::PassValue() {
  const auto* record = engine::Resources::Load<HiddenMenuSettings>("HiddenMenuSettings");
  if (!record) {
    engine::Debug::LogWarning(
        "HiddenMenuSettings: the record is missing; the developer menu stays closed");
    return {};
  }
  return record->pass_value;
}

}  // namespace Kedo
