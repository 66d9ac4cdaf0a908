/*
 * Parses an asset's JSON text and reads single values from it, sending each problem through an
 * AssetProblems that knows the file name. ParseAssetJson comes first and accepts only an object as
 * root; the readers then take one value together with the key path to report it under. A reader
 * that meets a bad value logs one line and returns nothing, so callers test the result and need
 * not report again. KeyAt builds the nested paths.
 */
#include "engine/anim/asset_problems.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace engine::detail {

void AssetProblems::Error(std::string_view key, std::string_view what) const {
  std::string line = file_;
  if (!key.empty()) line.append(": ").append(key);
  line.append(": ").append(what);
  Debug::LogError(line);
}

std::optional<nlohmann::json> ParseAssetJson(std::string_view text, const AssetProblems& problems) {
  nlohmann::json document;
  try {
    // The library throws on malformed text; the exception is turned into a report here, so it does
    // not reach the caller.
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    problems.Error("", std::string("malformed JSON: ") + e.what());
    return std::nullopt;
  }
  if (!document.is_object()) {
    problems.Error("", "expected a JSON object");
    return std::nullopt;
  }
  return document;
}

std::optional<float> ReadFiniteNumber(const nlohmann::json& value, std::string_view key,
                                      const AssetProblems& problems) {
  if (!value.is_number()) {
    problems.Error(key, "expected a number");
    return std::nullopt;
  }
  // Whole numbers are converted to double as well. The size test runs before narrowing to float
  // and lets exactly 1e9 through.
  const double number = value.get<double>();
  if (!std::isfinite(number) || std::fabs(number) > 1e9) {
    problems.Error(key, "expected a finite number of reasonable size");
    return std::nullopt;
  }
  return static_cast<float>(number);
}

std::optional<Vector3> ReadVector3(const nlohmann::json& value, std::string_view key,
                                   const AssetProblems& problems) {
  if (!value.is_array() || value.size() < 2 || value.size() > 3) {
    problems.Error(key, "expected [x, y] or [x, y, z]");
    return std::nullopt;
  }
  // The third part stays zero when only two are given, so [4, 5] becomes (4, 5, 0).
  float parts[3] = {0.0f, 0.0f, 0.0f};
  for (size_t i = 0; i < value.size(); ++i) {
    auto part = ReadFiniteNumber(value[i], KeyAt(key, i), problems);
    // Stops at the first bad part, which has already been reported under its own key, such as
    // "value[1]".
    if (!part) return std::nullopt;
    parts[i] = *part;
  }
  return Vector3(parts[0], parts[1], parts[2]);
}

std::optional<std::string> ReadText(const nlohmann::json& value, std::string_view key,
                                    const AssetProblems& problems) {
  if (!value.is_string()) {
    problems.Error(key, "expected a text");
    return std::nullopt;
  }
  return value.get<std::string>();
}

std::optional<bool> ReadFlag(const nlohmann::json& value, std::string_view key,
                             const AssetProblems& problems) {
  if (!value.is_boolean()) {
    problems.Error(key, "expected true or false");
    return std::nullopt;
  }
  return value.get<bool>();
}

void ReportUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                       std::string_view where, const AssetProblems& problems) {
  // Goes through every member and does not stop at the first unknown one, so each gets its own
  // line. Key comparison is exact, including case.
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool isKnown = false;
    for (std::string_view k : known) isKnown = isKnown || it.key() == k;
    if (!isKnown) problems.Error(KeyAt(where, it.key()), "unknown key");
  }
}

std::string KeyAt(std::string_view parent, std::string_view member) {
  if (parent.empty()) return std::string(member);
  std::string key(parent);
  key.append(".").append(member);
  return key;
}

std::string KeyAt(std::string_view parent, size_t index) {
  // An empty parent is not special here: index 2 gives "[2]".
  std::string key(parent);
  key.append("[").append(std::to_string(index)).append("]");
  return key;
}

}  // namespace engine::detail
