// Typed reads from one section of the service config, with a warning for every value of the
// wrong type or unknown key, so that a typo in the file shows in the log instead of silently
// doing nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::detail {

class ConfigReader {
 public:
  // `path` names the section in messages ("android.review"). A section that is not an object
  // is warned about and reads nothing.
  ConfigReader(const nlohmann::json& section, std::string path);

  // Each sets `target` when the key is there with the right type; returns whether it did.
  bool Bool(const char* key, bool& target);
  bool Number(const char* key, double& target);
  bool Integer(const char* key, std::int64_t& target);
  bool String(const char* key, std::string& target);
  // The same, refusing (with a warning, `target` keeps its value) a number outside min..max.
  bool Number(const char* key, double& target, double min, double max);
  bool Integer(const char* key, std::int64_t& target, std::int64_t min, std::int64_t max);
  // Calls `read` with the nested object's reader.
  bool Object(const char* key, const std::function<void(ConfigReader&)>& read);
  // Warns about every key not in `known`.
  void WarnUnknownKeys(std::initializer_list<const char*> known) const;

  // The section itself, for readers that walk it (a map of names).
  const nlohmann::json& json() const { return section_; }
  const std::string& path() const { return path_; }
  void Warn(const std::string& message) const;

 private:
  const nlohmann::json* Find(const char* key) const;
  const nlohmann::json& section_;
  std::string path_;
  bool valid_;
};

}  // namespace engine::detail
