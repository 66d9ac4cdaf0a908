// Reading animation assets through the fields machinery: the file, its one-line problem reports,
// and the kinds of value the asset formats use (stricter than scene fields: a flag is true or
// false, never a number; numbers stay within a sane size).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/assets/json_document.h"
#include "engine/core/assets/json_field_reader.h"
#include "platform/math.h"
#include "platform/objects/fields.h"

namespace engine::detail {

// One parsed asset file. Problems are "<file>: <key>: <what>" error lines.
class AssetFile {
 public:
  // The file, or nothing after reporting "<file>: malformed JSON: ..." or a root that is not an
  // object.
  static std::unique_ptr<AssetFile> Parse(std::string_view text, const std::string& file);

  JsonValue root() const { return document_->root(); }
  // A reader of `value` whose problems are reported under `key` ("states[2]").
  JsonFieldReader Reader(JsonValue value, std::string key) const;
  void Error(std::string_view key, std::string_view what) const;
  const std::string& file() const { return context_.file; }

 private:
  AssetFile(std::unique_ptr<JsonDocument> document, std::string file);
  std::unique_ptr<JsonDocument> document_;
  mutable JsonFileContext context_;
};

// Reads the fields of one asset item; a key that is not a field is "<key>: unknown key".
void ReadAssetFields(const FieldReader& item, const std::function<void(FieldVisitor&)>& fields);

// "curves[2]" and "states.A" style key paths.
std::string KeyAt(std::string_view parent, std::string_view member);
std::string KeyAt(std::string_view parent, size_t index);

// ---- Kinds of value --------------------------------------------------------------------------

// A finite number of reasonable size (|x| <= 1e9), read as a float.
struct AssetNumber {
  float value = 0.0f;
};
// Text and nothing else (null is not a text).
struct AssetText {
  std::string value;
};
// true or false.
struct AssetFlag {
  bool value = false;
};
// [x, y] or [x, y, z] of asset numbers.
struct AssetVector {
  Vector3 value;
};
// A 32-bit whole number.
struct AssetWholeNumber {
  int value = 0;
};
// A whole number in -32767..32767 (a sorting order).
struct AssetSortingOrder {
  int value = 0;
};
// Any value: the key is known, its content is read by the caller (lists of items).
struct AssetAnything {};

// One of a few names: ChoiceNames<E> gives the names and the "expected ..." text.
template <class E>
struct ChoiceNames;
template <class E>
struct AssetChoice {
  E value{};
};

// One member of an item: absent, present but unreadable (already reported), or read. With
// `nullIsAbsent`, a null value counts as absent.
template <class T, bool nullIsAbsent = false>
struct AssetMember {
  enum class State { Absent, Unreadable, Read };
  State state = State::Absent;
  T read;

  bool absent() const { return state == State::Absent; }
  bool unreadable() const { return state == State::Unreadable; }
  explicit operator bool() const { return state == State::Read; }
  const auto& operator*() const { return read.value; }
  template <class V>
  auto value_or(V fallback) const {
    return state == State::Read ? read.value : static_cast<decltype(read.value)>(fallback);
  }
};
template <bool nullIsAbsent>
struct AssetMember<AssetAnything, nullIsAbsent> {
  bool present = false;
};

bool ReadAssetNumber(const FieldReader& v, float& out);
bool ReadAssetVector(const FieldReader& v, Vector3& out);
bool ReadAssetWholeNumber(const FieldReader& v, int& out);
bool ReadAssetSortingOrder(const FieldReader& v, int& out);

}  // namespace engine::detail

namespace engine {

template <>
struct FieldTraits<detail::AssetNumber> {
  static bool Read(detail::AssetNumber& field, const FieldReader& v) {
    return detail::ReadAssetNumber(v, field.value);
  }
  static void Write(const detail::AssetNumber& field, FieldWriter& out) { out.Number(field.value); }
  static const FieldType& Type() { return detail::ValueFieldType<detail::AssetNumber>("number"); }
};

template <>
struct FieldTraits<detail::AssetText> {
  static bool Read(detail::AssetText& field, const FieldReader& v) {
    if (v.kind() != FieldReader::Kind::String) {
      v.Error("expected a text");
      return false;
    }
    field.value = v.AsString();
    return true;
  }
  static void Write(const detail::AssetText& field, FieldWriter& out) { out.String(field.value); }
  static const FieldType& Type() { return detail::ValueFieldType<detail::AssetText>("text"); }
};

template <>
struct FieldTraits<detail::AssetFlag> {
  static bool Read(detail::AssetFlag& field, const FieldReader& v) {
    if (v.kind() != FieldReader::Kind::Bool) {
      v.Error("expected true or false");
      return false;
    }
    field.value = v.AsBool();
    return true;
  }
  static void Write(const detail::AssetFlag& field, FieldWriter& out) { out.Bool(field.value); }
  static const FieldType& Type() { return detail::ValueFieldType<detail::AssetFlag>("flag"); }
};

template <>
struct FieldTraits<detail::AssetVector> {
  static bool Read(detail::AssetVector& field, const FieldReader& v) {
    return detail::ReadAssetVector(v, field.value);
  }
  static void Write(const detail::AssetVector& field, FieldWriter& out) {
    detail::WriteFloats(out, {field.value.x, field.value.y, field.value.z});
  }
  static const FieldType& Type() { return detail::ValueFieldType<detail::AssetVector>("vector"); }
};

template <>
struct FieldTraits<detail::AssetWholeNumber> {
  static bool Read(detail::AssetWholeNumber& field, const FieldReader& v) {
    return detail::ReadAssetWholeNumber(v, field.value);
  }
  static void Write(const detail::AssetWholeNumber& field, FieldWriter& out) {
    out.Integer(field.value);
  }
  static const FieldType& Type() {
    return detail::ValueFieldType<detail::AssetWholeNumber>("whole number");
  }
};

template <>
struct FieldTraits<detail::AssetSortingOrder> {
  static bool Read(detail::AssetSortingOrder& field, const FieldReader& v) {
    return detail::ReadAssetSortingOrder(v, field.value);
  }
  static void Write(const detail::AssetSortingOrder& field, FieldWriter& out) {
    out.Integer(field.value);
  }
  static const FieldType& Type() {
    return detail::ValueFieldType<detail::AssetSortingOrder>("sorting order");
  }
};

template <class E>
struct FieldTraits<detail::AssetChoice<E>> {
  static bool Read(detail::AssetChoice<E>& field, const FieldReader& v) {
    if (v.kind() == FieldReader::Kind::String) {
      const std::string text = v.AsString();
      for (const auto& [name, value] : detail::ChoiceNames<E>::kNames) {
        if (name == text) {
          field.value = value;
          return true;
        }
      }
    }
    v.Error(detail::ChoiceNames<E>::kExpected);
    return false;
  }
  static void Write(const detail::AssetChoice<E>&, FieldWriter& out) { out.Null(); }
  static const FieldType& Type() { return detail::ValueFieldType<detail::AssetChoice<E>>("name"); }
};

template <class T, bool nullIsAbsent>
struct FieldTraits<detail::AssetMember<T, nullIsAbsent>> {
  using Member = detail::AssetMember<T, nullIsAbsent>;
  static bool Read(Member& field, const FieldReader& v) {
    if (nullIsAbsent && v.IsNull()) {
      field.state = Member::State::Absent;
      return true;
    }
    const bool read = FieldTraits<T>::Read(field.read, v);
    field.state = read ? Member::State::Read : Member::State::Unreadable;
    return read;
  }
  static void Write(const Member& field, FieldWriter& out) {
    if (field) {
      FieldTraits<T>::Write(field.read, out);
    } else {
      out.Null();
    }
  }
  static const FieldType& Type() { return detail::ValueFieldType<Member>("member"); }
};

template <bool nullIsAbsent>
struct FieldTraits<detail::AssetMember<detail::AssetAnything, nullIsAbsent>> {
  using Member = detail::AssetMember<detail::AssetAnything, nullIsAbsent>;
  static bool Read(Member& field, const FieldReader& v) {
    field.present = !(nullIsAbsent && v.IsNull());
    return true;
  }
  static void Write(const Member&, FieldWriter& out) { out.Null(); }
  static const FieldType& Type() { return detail::ValueFieldType<Member>("anything"); }
};

}  // namespace engine
