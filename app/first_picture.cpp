#include "app/first_picture.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/picture_target.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/time.h"

namespace app {

double MillisecondsSinceProcessStart() {
  // Field 22 of /proc/self/stat: the start time in clock ticks since boot. The command name
  // (field 2) may hold spaces, so the fields are counted after its closing parenthesis.
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return -1.0;
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
  const double ticksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
  const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + now.tv_nsec / 1e6;
  return nowMs - static_cast<double>(startTicks) * 1000.0 / ticksPerSecond;
}

void FirstPictureLog::AfterFrame() {
  if (written_ || engine::detail::Pictures::drawnCount() == 0) return;
  written_ = true;
  // The frame may have gone on after the picture (a screenshot's file): count up to the picture.
  const auto since = std::chrono::steady_clock::now() - engine::detail::Pictures::firstFinished();
  const double uptime = MillisecondsSinceProcessStart();
  if (uptime < 0.0) return;  // no /proc: no figure
  const double ms = uptime - std::chrono::duration<double, std::milli>(since).count();
  char line[160];
  std::snprintf(line, sizeof line,
                "Nightlight: first picture %.0f ms after the process started (frame %d, %s)", ms,
                engine::Time::frameCount(), engine::SceneManager::GetActiveScene().name().c_str());
  engine::Debug::Log(line);
}

}  // namespace app
