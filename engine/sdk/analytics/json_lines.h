// Appending JSON lines to the analytics files, one writer at a time.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine::detail {

// "<persistent data>/analytics/<fileName>".
std::string AnalyticsFilePath(const std::string& fileName);

// Adds "time" (UTC, ms) and "frame" in front of `fields` and appends it as one line to the file;
// a failed write is logged as a warning (analytics never stops the game).
void AppendAnalyticsLine(const std::string& fileName, const nlohmann::ordered_json& fields);

// A float as the shortest decimal that reads back as the same float (0.1f is 0.1, not
// 0.100000001490116).
double ShortestDouble(float value);

}  // namespace engine::detail
