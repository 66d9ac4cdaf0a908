#include "app/screenshot_schedule.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/core/frame_hooks.h"
#include "engine/render/picture_target.h"
#include "platform/log.h"
#include "platform/time.h"

namespace app {

namespace {
ScreenshotSchedule* active = nullptr;
// Frame times are sums of 1/60 s steps: do not miss a frame by a rounding error.
constexpr double kSlack = 1e-6;
}  // namespace

bool ScreenshotSchedule::Start(std::vector<double> times, std::string folder) {
  std::sort(times.begin(), times.end());
  times_ = std::move(times);
  folder_ = folder.empty() ? std::string(".") : std::move(folder);
  if (times_.empty()) return true;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  std::error_code isFolder;  // a name the system refuses (too long) must not throw
  if (!std::filesystem::is_directory(folder_, isFolder)) {
    if (!error) error = isFolder ? isFolder : std::make_error_code(std::errc::not_a_directory);
    std::fprintf(stderr, "nightlight: cannot make the screenshot folder %s: %s\n", folder_.c_str(),
                 error.message().c_str());
    return false;
  }
  active = this;
  static const bool hooked = [] {
    // Layout comes before drawing in phase 10, so a picture asked for there is this frame's.
    engine::detail::FrameHooks::Set(engine::detail::FrameHook::kPictureOrders,
                                    &ScreenshotSchedule::AskWhenDue);
    return true;
  }();
  (void)hooked;
  return true;
}

std::string ScreenshotSchedule::FileName(size_t index, double seconds) {
  char name[64];
  std::snprintf(name, sizeof name, "screenshot-%02zu-at-%.2fs.png", index + 1, seconds);
  return name;
}

void ScreenshotSchedule::AskWhenDue() {
  if (active) active->AskForDuePictures();
}

void ScreenshotSchedule::AskForDuePictures() {
  const double now = engine::Time::unscaledTimeAsDouble();
  // Several times within one frame share its picture.
  while (next_ < times_.size() && times_[next_] <= now + kSlack) {
    const std::string path = folder_ + "/" + FileName(next_, times_[next_]);
    engine::detail::Pictures::Request([this, path](const engine::detail::Picture& picture) {
      if (picture.SavePng(path)) {
        ++written_;
        engine::Debug::Log("Screenshot: " + path);
      }
    });
    ++next_;
  }
}

}  // namespace app
