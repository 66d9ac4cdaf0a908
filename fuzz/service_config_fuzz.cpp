// Any bytes as the service config: applied or refused with a logged reason, never a crash, and
// the stand-ins stay within their ranges (the safe area within the screen).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/android/app_update_plugin.h"
#include "engine/sdk/service_config.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/static_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::StaticState::ResetAll();
  engine::Debug::SetStderrEnabled(false);
  engine::detail::ServiceConfig::LoadText(
      std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  const auto update = engine::detail::AppUpdatePlugin::settings();
  if (update.progressSteps < 1 || update.totalBytes < 1 || update.delaySeconds < 0) std::abort();
  const engine::Rect safeArea = engine::Screen::safeArea();
  if (engine::Screen::width() < 1 || engine::Screen::height() < 1 || safeArea.width < 0 ||
      safeArea.height < 0 || safeArea.xMax() > static_cast<float>(engine::Screen::width()) ||
      safeArea.yMax() > static_cast<float>(engine::Screen::height()))
    std::abort();
  return 0;
}
