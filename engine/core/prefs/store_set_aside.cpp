#include "engine/core/prefs/store_set_aside.h"

#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine::detail {
namespace {

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string UtcStamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// The first "<path>.corrupt-<stamp>[-n]" that no file uses yet, so an earlier set-aside store is
// never overwritten.
std::string FreeName(const std::string& path, const std::string& stamp) {
  const std::string base = path + ".corrupt-" + stamp;
  std::string candidate = base;
  std::error_code ignored;
  for (int n = 2; std::filesystem::exists(candidate, ignored); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  return candidate;
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

}  // namespace

SetAsideResult SetAsideStore(const std::string& path, std::chrono::system_clock::time_point now) {
  SetAsideResult result;
  result.newPath = FreeName(path, UtcStamp(now));
  // Companions first: a log left behind next to a fresh store would be replayed into it.
  std::error_code error;
  for (const char* suffix : kCompanionSuffixes) {
    if (!Exists(path + suffix)) continue;
    std::filesystem::rename(path + suffix, result.newPath + suffix, error);
    if (error) break;
  }
  if (!error && Exists(path)) std::filesystem::rename(path, result.newPath, error);
  result.ok = !error;
  if (error) result.error = error.message();
  return result;
}

}  // namespace engine::detail
