/*
 * Walks a parsed JSON document for code that reads fields. Each step down, by index or by name,
 * makes a new reader that extends the key path and shares the same error list, so a problem found
 * deep inside is reported with its full location.
 */
#include "engine/net/records/json_record_reader.h"

namespace engine::detail {

FieldReader::Kind JsonRecordReader::kind() const {
  using V = nlohmann::json::value_t;
  switch (value_.type()) {
    case V::boolean:
      return Kind::Bool;
    case V::number_integer:
    case V::number_unsigned:
    case V::number_float:
      return Kind::Number;
    case V::string:
      return Kind::String;
    case V::array:
      return Kind::Array;
    case V::object:
      return Kind::Object;
    default:
      return Kind::Null;
  }
}

std::unique_ptr<FieldReader> JsonRecordReader::At(size_t index) const {
  // Static because the new reader keeps a reference to it. A bad index thus yields a null reader
  // whose path still names the index, not a null pointer.
  static const nlohmann::json null;
  const nlohmann::json& item = value_.is_array() && index < value_.size() ? value_[index] : null;
  return std::make_unique<JsonRecordReader>(item, errors_,
                                            path_ + "[" + std::to_string(index) + "]");
}

std::vector<std::string> JsonRecordReader::Keys() const {
  std::vector<std::string> keys;
  if (!value_.is_object()) return keys;
  for (const auto& item : value_.items()) keys.push_back(item.key());
  return keys;
}

std::unique_ptr<FieldReader> JsonRecordReader::Member(std::string_view key) const {
  if (!value_.is_object()) return nullptr;
  const auto found = value_.find(key);
  // An absent member gives a null pointer; one present with the value null gives a reader of
  // Kind::Null.
  if (found == value_.end()) return nullptr;
  // "hp" inside "stats" becomes "stats.hp"; at the root, where the path is empty, it stays "hp".
  return std::make_unique<JsonRecordReader>(
      *found, errors_, path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

void JsonRecordReader::Error(std::string_view message) const {
  errors_.messages.push_back((path_.empty() ? std::string() : path_ + ": ") + std::string(message));
}

Object* JsonRecordReader::Resolve(std::string_view, bool (*)(Object*), const std::string&) const {
  Error("references cannot be read from a data record");
  return nullptr;
}

}  // namespace engine::detail
