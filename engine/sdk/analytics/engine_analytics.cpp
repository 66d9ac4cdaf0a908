// Analytics (the engine's own service): custom events as lines of engine-events.jsonl, with the
// installation's id unless tracking is limited, and one device line per run unless device
// statistics are off.
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

#include "engine/sdk/analytics/json_lines.h"
#include "platform/analytics.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/hex.h"
#include "platform/static_state.h"

namespace engine {
namespace {

constexpr const char* kFile = "engine-events.jsonl";
constexpr const char* kUserIdFile = "installation-id";

std::atomic<bool> serviceEnabled{true};
std::atomic<bool> limitTracking{false};
std::atomic<bool> deviceStats{true};
// Guards deviceLineWritten and userId. The three switches above are atomics and can be read or set
// without it.
std::mutex mutex;
bool deviceLineWritten = false;  // per run (per test world)
std::string userId;              // read or made on first use

NL_STATIC_RESET([] {
  serviceEnabled = true;
  limitTracking = false;
  deviceStats = true;
  std::lock_guard lock(mutex);
  deviceLineWritten = false;
  userId.clear();
});

// A random id kept next to the analytics files, so events of one installation can be told
// apart from another's. Caller holds the mutex.
const std::string& UserId() {
  if (!userId.empty()) return userId;
  const std::string path = detail::AnalyticsFilePath(kUserIdFile);
  // A missing file leaves userId empty, which fails the length check below and leads to a new id.
  std::ifstream(path) >> userId;
  // 16 bytes in hex make 32 characters. A stored word of another length is treated as damaged and
  // overwritten.
  if (userId.size() == 32) return userId;
  std::random_device device;
  std::array<std::uint8_t, 16> bytes;
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(device());
  userId = Hex::Encode(bytes);
  // If the folder or file can't be written, the id still serves from memory for this run, and a
  // later run makes a new one.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::ofstream(path) << userId << "\n";
  return userId;
}

nlohmann::ordered_json DeviceLine() {
  return {{"event", "deviceStats"},
          {"device",
           {{"os", SystemInfo::operatingSystem()},
            {"processorCount", SystemInfo::processorCount()},
            {"processorFrequency", SystemInfo::processorFrequency()},
            {"systemMemorySize", SystemInfo::systemMemorySize()},
            {"language", EnumName(SystemInfo::systemLanguage())},
            {"platform", Application::isMobilePlatform() ? "mobile" : "desktop"}}}};
}

nlohmann::ordered_json Value(const AnalyticsValue& value) {
  // Floats take the shortest decimal form. Widening 0.1f directly would write 0.10000000149011612
  // into the file.
  if (const auto* f = std::get_if<float>(&value)) return detail::ShortestDouble(*f);
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

}  // namespace

AnalyticsResult Analytics::CustomEvent(std::string_view name) { return CustomEvent(name, {}); }

// Returns Ok once the line has been handed over for writing. A failed write is logged as a warning
// by AppendAnalyticsLine and isn't visible in the result.
AnalyticsResult Analytics::CustomEvent(std::string_view name, const AnalyticsValues& values) {
  if (!serviceEnabled.load()) return AnalyticsResult::AnalyticsDisabled;
  if (name.empty()) return AnalyticsResult::InvalidData;
  nlohmann::ordered_json line = {{"event", std::string(name)}};
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) fields[key] = Value(value);
  line["values"] = fields;
  bool writeDeviceLine = false;
  {
    // The id and the device line decision share one lock, so two threads sending their first
    // events can't both claim the device line or make different ids. The file writes come after it
    // is released, so a slow disk doesn't hold this mutex.
    std::lock_guard lock(mutex);
    // With tracking limited UserId() isn't called at all, so no id is read or created on disk for
    // the event.
    if (!limitTracking.load()) line["user"] = UserId();
    writeDeviceLine = deviceStats.load() && !deviceLineWritten;
    deviceLineWritten = true;
  }
  // Written ahead of the event that triggered it, as a separate line in the same file.
  if (writeDeviceLine) detail::AppendAnalyticsLine(kFile, DeviceLine());
  detail::AppendAnalyticsLine(kFile, line);
  return AnalyticsResult::Ok;
}

void Analytics::SetEnabled(bool enabled) { serviceEnabled = enabled; }
bool Analytics::enabled() { return serviceEnabled.load(); }
void Analytics::SetLimitUserTracking(bool limit) { limitTracking = limit; }
bool Analytics::limitUserTracking() { return limitTracking.load(); }
void Analytics::SetDeviceStatsEnabled(bool enabled) { deviceStats = enabled; }
bool Analytics::deviceStatsEnabled() { return deviceStats.load(); }
std::string Analytics::logPath() { return detail::AnalyticsFilePath(kFile); }

}  // namespace engine
