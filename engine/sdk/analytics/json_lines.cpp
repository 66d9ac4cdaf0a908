/*
 * Turns a set of fields into one stamped JSON line and appends it to a file in the analytics
 * folder. The file is opened and closed for each line under one mutex shared by all file names, so
 * lines from different threads don't mix.
 */
#include "engine/sdk/analytics/json_lines.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/application.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/time.h"

namespace engine::detail {
namespace {

std::mutex mutex;

std::string UtcTimestamp() {
  const DateTime now = Clock::UtcNow();
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", now.Year(), now.Month(),
                now.Day(), now.Hour(), now.Minute(), now.Second(), now.Millisecond());
  return text;
}

}  // namespace

std::string AnalyticsFilePath(const std::string& fileName) {
  return Application::persistentDataPath() + "/analytics/" + fileName;
}

void AppendAnalyticsLine(const std::string& fileName, const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json line = {{"time", UtcTimestamp()}, {"frame", Time::frameCount()}};
  // The stamp goes in first because ordered_json keeps insertion order. A field named "time" or
  // "frame" would replace the stamp's value.
  line.update(fields);
  const std::string text =
      line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  const std::string path = AnalyticsFilePath(fileName);
  std::lock_guard lock(mutex);
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << text;
  // Flushing brings a buffered write error out before the check below. A folder that couldn't be
  // made shows up there too, as a file that failed to open.
  out.flush();
  if (!out) Debug::LogWarning("Analytics: cannot write " + path);
}

double ShortestDouble(float value) {
  char text[32];
  // to_chars writes no terminator, so one byte is held back for the one strtod needs.
  const auto result = std::to_chars(text, text + sizeof text - 1, value);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

}  // namespace engine::detail
