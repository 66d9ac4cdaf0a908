// FieldReader over a parsed JSON value, with the file and object it came from.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/assets/json_document.h"
#include "platform/objects/fields.h"

namespace engine::detail {

// What every value of one file shares: its name for messages and how to resolve references.
struct JsonFileContext {
  std::string file;
  std::function<Object*(std::string_view reference, bool (*accepts)(Object*),
                        const std::string& wanted, const FieldReader& at)>
      resolve;
  int errors = 0;
};

// "base[index]", built without the temporary-string chain that trips g++ 12's -Wrestrict.
std::string IndexedKey(std::string_view base, size_t index);

// A value and where it is. Child readers point at their parent and build the key path
// ("Lamp.steps[1]") only when they report an error, so reading a file allocates little; a
// child must not outlive its parent.
class JsonFieldReader final : public FieldReader {
 public:
  // A top-level value: `object` is the object's path in the file, `key` where the value is.
  JsonFieldReader(JsonValue value, JsonFileContext& file, std::string object, std::string key)
      : value_(value), file_(file), object_(std::move(object)), topKey_(std::move(key)) {}

  Kind kind() const override;
  bool AsBool() const override { return BoolOf(value_); }
  double AsNumber() const override { return NumberOf(value_); }
  std::string AsString() const override { return std::string(StringOf(value_)); }
  size_t Size() const override { return SizeOf(value_); }
  std::unique_ptr<FieldReader> At(size_t index) const override;
  std::vector<std::string> Keys() const override;
  std::unique_ptr<FieldReader> Member(std::string_view key) const override;
  bool ReadMember(std::string_view key, void* field, const FieldType& type) const override;
  void ReadElement(size_t index, void* field, const FieldType& type) const override;
  void Error(std::string_view message) const override;
  Object* Resolve(std::string_view reference, bool (*accepts)(Object*),
                  const std::string& wanted) const override;

 private:
  static constexpr size_t kNoIndex = static_cast<size_t>(-1);
  JsonFieldReader(JsonValue value, const JsonFieldReader& parent, std::string_view key,
                  size_t index)
      : value_(value), file_(parent.file_), parent_(&parent), key_(key), index_(index) {}
  std::string KeyPath() const;
  const std::string& ObjectPath() const { return parent_ ? parent_->ObjectPath() : object_; }
  // Arrays are walked, not indexed: the elements are collected once, on first use.
  JsonValue Element(size_t index) const;

  JsonValue value_;
  JsonFileContext& file_;
  const JsonFieldReader* parent_ = nullptr;
  std::string object_;       // top level only
  std::string topKey_;       // top level only
  std::string_view key_;     // member name of a child
  size_t index_ = kNoIndex;  // element index of a child
  mutable std::vector<JsonValue> elements_;
};

}  // namespace engine::detail
