/*
 * Checks a sidecar's text for syntax, then shape, then range, and stops at the first failure with
 * its reason in `error`. On success `error` is left untouched.
 */
#include "engine/core/device/video_sidecar.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine::detail {

std::optional<double> ParseVideoSidecar(std::string_view text, std::string& error) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  // The order matters: operator[] on a const object requires the key to exist.
  if (!json.is_object() || !json.contains("duration") || !json["duration"].is_number()) {
    error = "no number \"duration\"";
    return std::nullopt;
  }
  const double seconds = json["duration"].get<double>();
  if (!std::isfinite(seconds) || seconds < 0.0 || seconds > 3600.0) {
    error = "\"duration\" must be between 0 and 3600 seconds";
    return std::nullopt;
  }
  return seconds;
}

}  // namespace engine::detail
