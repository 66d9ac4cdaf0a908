/*
 * Reads optional settings out of one JSON object without ever failing the caller. A getter returns
 * true and writes its target when the key holds a usable value; otherwise the target keeps the
 * default the caller put there. Missing keys pass silently, while wrong types and values out of
 * range are logged with the path of the key. Object hands a nested section to a callback through a
 * reader of its own, which extends that path.
 */
#include "engine/sdk/config_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/log.h"

namespace engine::detail {

ConfigReader::ConfigReader(const nlohmann::json& section, std::string path)
    : section_(section), path_(std::move(path)), valid_(section.is_object()) {
  if (!valid_) Warn("must be a JSON object; ignored");
}

void ConfigReader::Warn(const std::string& message) const {
  // ".key ..." continues the path; anything else is a sentence about the section.
  const char* separator = !message.empty() && message.front() == '.' ? "" : " ";
  Debug::LogWarning("Service config: " + path_ + separator + message);
}

// A key set to JSON null counts as found, so it gets a type warning from the getters instead of
// passing as missing.
const nlohmann::json* ConfigReader::Find(const char* key) const {
  if (!valid_) return nullptr;
  const auto found = section_.find(key);
  return found == section_.end() ? nullptr : &*found;
}

bool ConfigReader::Bool(const char* key, bool& target) {
  const nlohmann::json* value = Find(key);
  if (!value) return false;
  if (!value->is_boolean()) {
    Warn(std::string(".") + key + " must be true or false; ignored");
    return false;
  }
  target = value->get<bool>();
  return true;
}

bool ConfigReader::Number(const char* key, double& target) {
  const nlohmann::json* value = Find(key);
  if (!value) return false;
  // Whole numbers are accepted as well, so 3 is read as 3.0.
  if (!value->is_number()) {
    Warn(std::string(".") + key + " must be a number; ignored");
    return false;
  }
  target = value->get<double>();
  return true;
}

bool ConfigReader::Integer(const char* key, std::int64_t& target) {
  const nlohmann::json* value = Find(key);
  if (!value) return false;
  // 3.0 is refused because JSON stores it as a floating-point number. An unsigned value above
  // INT64_MAX is refused too, since the conversion below would turn it negative.
  if (!value->is_number_integer() ||
      (value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX)) {
    Warn(std::string(".") + key + " must be a whole number; ignored");
    return false;
  }
  target = value->get<std::int64_t>();
  return true;
}

namespace {
std::string NumberText(double value) {
  char buffer[32];
  // "%g" keeps six significant digits and drops trailing zeros: 0.5 prints as "0.5" and 1000000 as
  // "1e+06".
  std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}
}  // namespace

bool ConfigReader::Number(const char* key, double& target, double min, double max) {
  // Read into a local first, so a number of the right type but out of range doesn't reach the
  // target.
  double value = target;
  if (!Number(key, value)) return false;
  // Both limits are allowed values: with 0 and 1, 1 passes and 1.5 is refused. Written as a
  // negation so that NaN, which fails both comparisons, is refused as well.
  if (!(value >= min && value <= max)) {
    Warn(std::string(".") + key + " must be between " + NumberText(min) + " and " +
         NumberText(max) + "; ignored");
    return false;
  }
  target = value;
  return true;
}

bool ConfigReader::Integer(const char* key, std::int64_t& target, std::int64_t min,
                           std::int64_t max) {
  std::int64_t value = target;
  // A missing key or wrong type has been dealt with by the two-argument overload, so one bad value
  // gives one warning.
  if (!Integer(key, value)) return false;
  if (value < min || value > max) {
    Warn(std::string(".") + key + " must be between " + std::to_string(min) + " and " +
         std::to_string(max) + "; ignored");
    return false;
  }
  target = value;
  return true;
}

bool ConfigReader::String(const char* key, std::string& target) {
  const nlohmann::json* value = Find(key);
  if (!value) return false;
  if (!value->is_string()) {
    Warn(std::string(".") + key + " must be text; ignored");
    return false;
  }
  target = value->get<std::string>();
  return true;
}

bool ConfigReader::Object(const char* key, const std::function<void(ConfigReader&)>& read) {
  const nlohmann::json* value = Find(key);
  if (!value) return false;
  ConfigReader nested(*value, path_ + "." + key);
  // The nested constructor has already warned about a value that isn't an object, so nothing more
  // is logged. For path "a" and key "b" that warning names "a.b".
  if (!nested.valid_) return false;
  read(nested);
  return true;
}

// Compares against the list passed in, not the keys that were read, so a new setting must be added
// to its caller's list or it is reported as unknown. It only warns and changes no values.
void ConfigReader::WarnUnknownKeys(std::initializer_list<const char*> known) const {
  if (!valid_) return;
  for (const auto& item : section_.items()) {
    const std::string& key = item.key();
    const bool isKnown =
        std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
    if (!isKnown) Warn("has an unknown key \"" + key + "\"; ignored");
  }
}

}  // namespace engine::detail
