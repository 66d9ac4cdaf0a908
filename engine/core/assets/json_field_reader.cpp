/*
 * Presents a simdjson value as a FieldReader and remembers how it was reached. Each child reader
 * links to its parent by key or by index, and KeyPath follows these links back to name the place
 * in an error. A parent must therefore outlive its children. Errors are counted in the shared file
 * record as well as logged.
 */
#include "engine/core/assets/json_field_reader.h"

#include "platform/log.h"

namespace engine::detail {

std::string IndexedKey(std::string_view base, size_t index) {
  std::string key(base);
  key.push_back('[');
  key.append(std::to_string(index));
  key.push_back(']');
  return key;
}

FieldReader::Kind JsonFieldReader::kind() const {
  using T = simdjson::dom::element_type;
  switch (value_.type()) {
    case T::BOOL:
      return Kind::Bool;
    // The three number types become one kind; range and wholeness are left to the callers.
    case T::INT64:
    case T::UINT64:
    case T::DOUBLE:
      return Kind::Number;
    case T::STRING:
      return Kind::String;
    case T::ARRAY:
      return Kind::Array;
    case T::OBJECT:
      return Kind::Object;
    default:
      return Kind::Null;
  }
}

JsonValue JsonFieldReader::Element(size_t index) const {
  // simdjson arrays are walked from the start for each index, so the first request copies the
  // elements into a vector and later ones are direct. An index past the end, or a value that is
  // not an array, makes at() throw.
  if (elements_.empty() && value_.is_array()) {
    for (JsonValue e : ArrayOf(value_)) elements_.push_back(e);
  }
  return elements_.at(index);
}

std::unique_ptr<FieldReader> JsonFieldReader::At(size_t index) const {
  return std::unique_ptr<FieldReader>(new JsonFieldReader(Element(index), *this, {}, index));
}

std::vector<std::string> JsonFieldReader::Keys() const {
  std::vector<std::string> keys;
  if (!value_.is_object()) return keys;
  for (auto field : ObjectOf(value_)) keys.emplace_back(field.key);
  return keys;
}

std::unique_ptr<FieldReader> JsonFieldReader::Member(std::string_view key) const {
  auto value = MemberOf(value_, key);
  if (!value) return nullptr;
  return std::unique_ptr<FieldReader>(new JsonFieldReader(*value, *this, key, kNoIndex));
}

// Does the work of Member, but with the child on the stack, which saves a heap allocation per
// field.
bool JsonFieldReader::ReadMember(std::string_view key, void* field, const FieldType& type) const {
  auto value = MemberOf(value_, key);
  if (!value) return false;
  const JsonFieldReader child(*value, *this, key, kNoIndex);
  type.read(field, child);
  return true;
}

void JsonFieldReader::ReadElement(size_t index, void* field, const FieldType& type) const {
  const JsonFieldReader child(Element(index), *this, {}, index);
  type.read(field, child);
}

// Under an empty topKey_, member "items", element 2, member "name" grows as "items", "items[2]",
// "items[2].name". The dot is left out while the path is still empty.
std::string JsonFieldReader::KeyPath() const {
  if (!parent_) return topKey_;
  std::string path = parent_->KeyPath();
  if (index_ != kNoIndex) return IndexedKey(path, index_);
  if (!path.empty()) path.push_back('.');
  path.append(key_);
  return path;
}

void JsonFieldReader::Error(std::string_view message) const {
  ++file_.errors;
  std::string line = file_.file;
  const std::string& object = ObjectPath();
  const std::string key = KeyPath();
  // Empty parts are skipped, so no doubled separators appear.
  if (!object.empty()) line += ": " + object;
  if (!key.empty()) line += ": " + key;
  Debug::LogError(line + ": " + std::string(message));
}

Object* JsonFieldReader::Resolve(std::string_view reference, bool (*accepts)(Object*),
                                 const std::string& wanted) const {
  if (!file_.resolve) {
    Error("references cannot be used here");
    return nullptr;
  }
  // Passes this reader along, so the resolver knows where the reference stands.
  return file_.resolve(reference, accepts, wanted, *this);
}

}  // namespace engine::detail
