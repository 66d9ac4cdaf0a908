// Records as data: plain structs (or components) with Fields(FieldVisitor&) written to and read
// from JSON, read from XML, and free-form JSON read into a dictionary of values.
//
//   struct Entry { std::string key, text; void Fields(FieldVisitor& v) { v("key", key); v("text",
//   text); } }; std::string json = engine::JsonRecord::ToJson(entry);        //
//   {"key":"...","text":"..."} auto back = engine::JsonRecord::FromJson<Entry>(json);       //
//   std::nullopt on bad input
//
// Readers never crash on outside input: malformed, truncated, wrongly typed, too deep or too
// large input gives false (or no value), one log line naming what was wrong, and `error` (when
// given) with the same text. Members a record does not know are ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/objects/fields.h"
#include "platform/type_name.h"

namespace engine {

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
  t.Fields(v);
};

// Limits of every record reader: texts beyond them are refused before they are parsed.
struct RecordLimits {
  static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;
  static constexpr int kMaxDepth = 128;
};

class JsonRecord {
 public:
  using ListFields = std::function<void(FieldVisitor&)>;

  // The record's fields as a JSON object, in declaration order; indented with 4 spaces when
  // `prettyPrint`. Fields that cannot be data (references, assets) are written as null.
  template <HasFields T>
  static std::string ToJson(const T& record, bool prettyPrint = false) {
    // Listing fields does not change them; Fields() is simply not const.
    T& fields = const_cast<T&>(record);
    return Write([&fields](FieldVisitor& v) { fields.Fields(v); }, prettyPrint);
  }
  // Reads `json` over `record`: members present replace fields, absent ones keep their value.
  template <HasFields T>
  static bool FromJsonOverwrite(std::string_view json, T& record, std::string* error = nullptr) {
    return Read(
        json, [&record](FieldVisitor& v) { record.Fields(v); }, ShortTypeName<T>(), error);
  }
  // A new record read from `json`; no value on any error.
  template <HasFields T>
  static std::optional<T> FromJson(std::string_view json, std::string* error = nullptr) {
    T record{};
    if (!FromJsonOverwrite(json, record, error)) return std::nullopt;
    return record;
  }

  static std::string Write(const ListFields& fields, bool prettyPrint);
  static bool Read(std::string_view json, const ListFields& fields, std::string_view typeName,
                   std::string* error);
};

// Records from XML, by the usual object-serializer rules: the root element is named after the
// record type; a field is an attribute or a child element of the same name (names are
// case-sensitive); a list is an element whose child elements are the items; scalars are text.
// No DTDs or entities beyond the five predefined ones are ever loaded.
class XmlRecord {
 public:
  template <HasFields T>
  static bool FromXmlOverwrite(std::string_view xml, T& record, std::string* error = nullptr) {
    return Read(
        xml, [&record](FieldVisitor& v) { record.Fields(v); }, ShortTypeName<T>(), error);
  }
  template <HasFields T>
  static std::optional<T> FromXml(std::string_view xml, std::string* error = nullptr) {
    T record{};
    if (!FromXmlOverwrite(xml, record, error)) return std::nullopt;
    return record;
  }

  // `rootName` is the element the document must start with.
  static bool Read(std::string_view xml, const JsonRecord::ListFields& fields,
                   std::string_view rootName, std::string* error);
};

// One value of a free-form JSON document. Integers that fit 64 bits stay integers; other
// numbers are doubles. A dictionary keeps the document's member order.
class JsonData {
 public:
  enum class Kind { Null, Bool, Integer, Double, String, List, Dictionary };
  using List = std::vector<JsonData>;
  using Dictionary = std::vector<std::pair<std::string, JsonData>>;

  JsonData() = default;
  static JsonData FromBool(bool value);
  static JsonData FromInteger(std::int64_t value);
  static JsonData FromDouble(double value);
  static JsonData FromString(std::string value);
  static JsonData FromList(List items);
  static JsonData FromDictionary(Dictionary members);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  // Each gives its kind's value, or the empty value of that kind for another kind.
  bool boolValue() const { return kind_ == Kind::Bool && integer_ != 0; }
  std::int64_t integerValue() const { return kind_ == Kind::Integer ? integer_ : 0; }
  // Integers read as doubles too.
  double doubleValue() const;
  const std::string& stringValue() const;
  const List& list() const;
  const Dictionary& dictionary() const;
  // The member `key` of a dictionary, or null.
  const JsonData* Find(std::string_view key) const;

 private:
  Kind kind_ = Kind::Null;
  std::int64_t integer_ = 0;
  double double_ = 0.0;
  std::string string_;
  List list_;
  Dictionary dictionary_;
};

class Json {
 public:
  // The value of a JSON text; no value (with a log line) on any error.
  static std::optional<JsonData> Deserialize(std::string_view json, std::string* error = nullptr);
  // The members of a JSON object text; no value when the text is not an object.
  static std::optional<JsonData::Dictionary> DeserializeObject(std::string_view json,
                                                               std::string* error = nullptr);
  // Compact JSON text of a value.
  static std::string Serialize(const JsonData& value);
};

}  // namespace engine
