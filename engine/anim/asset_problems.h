// Reading animation assets: JSON parsing and the one-line problem reports they share.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace engine::detail {

// Reports "<file>: <key>: <what>" as a load error; every reader of an asset goes through one.
class AssetProblems {
 public:
  explicit AssetProblems(std::string file) : file_(std::move(file)) {}
  void Error(std::string_view key, std::string_view what) const;
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// The document, or nothing after reporting "<file>: malformed JSON: ..." (or a root that is not
// an object).
std::optional<nlohmann::json> ParseAssetJson(std::string_view text, const AssetProblems& problems);

// Small readers: each reports a value of the wrong kind under `key` and gives nothing.
std::optional<float> ReadFiniteNumber(const nlohmann::json& value, std::string_view key,
                                      const AssetProblems& problems);
std::optional<Vector3> ReadVector3(const nlohmann::json& value, std::string_view key,
                                   const AssetProblems& problems);
std::optional<std::string> ReadText(const nlohmann::json& value, std::string_view key,
                                    const AssetProblems& problems);
std::optional<bool> ReadFlag(const nlohmann::json& value, std::string_view key,
                             const AssetProblems& problems);
// Reports every member of `object` that is not one of `known`.
void ReportUnknownKeys(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                       std::string_view where, const AssetProblems& problems);
// "curves[2]" style key paths.
std::string KeyAt(std::string_view parent, std::string_view member);
std::string KeyAt(std::string_view parent, size_t index);

}  // namespace engine::detail
