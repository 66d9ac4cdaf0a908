// Serialized fields of components and records.
//
// A component lists the fields that make up its saved state in Fields(visitor):
//
//   void Fields(FieldVisitor& v) override { Base::Fields(v); v("speed", speed); v("target",
//   target); }
//
// Instantiate copies exactly these fields from the original to the clone (references into the
// cloned hierarchy are redirected to the clone's own objects); scene and template files are
// read through the same list (see docs/scene-format.md). A plain struct with a Fields member
// is a record: it can be a field itself, or a list element.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math.h"
#include "platform/objects/enum_names.h"
#include "platform/objects/object.h"
#include "platform/type_name.h"

namespace engine {

// Maps an object of the original hierarchy to its clone (or returns it unchanged).
class ObjectRemap {
 public:
  virtual Object* Map(Object* original) const = 0;

 protected:
  ~ObjectRemap() = default;
};

// One value of a scene, template or record file, with the context to report a problem
// ("file: object: key: what is wrong") and to resolve references.
class FieldReader {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  virtual ~FieldReader() = default;

  virtual Kind kind() const = 0;
  virtual bool AsBool() const = 0;
  virtual double AsNumber() const = 0;
  virtual std::string AsString() const = 0;
  virtual size_t Size() const = 0;  // elements of an array, members of an object
  virtual std::unique_ptr<FieldReader> At(size_t index) const = 0;              // arrays
  virtual std::vector<std::string> Keys() const = 0;                            // objects
  virtual std::unique_ptr<FieldReader> Member(std::string_view key) const = 0;  // null if absent
  // Logs a load error with the file, object and key of this value.
  virtual void Error(std::string_view message) const = 0;
  // The object named by "@Root/Child", or its component "@Root/Child#Type", that `accepts`;
  // without "#Type", the object itself or else its first accepted component. Null (with an
  // error naming `wanted`) when there is none.
  virtual Object* Resolve(std::string_view reference, bool (*accepts)(Object*),
                          const std::string& wanted) const = 0;

  // Reads the member `key` (false when absent) or the element `index` into a field of `type`;
  // readers may do this without making a child reader on the heap.
  virtual bool ReadMember(std::string_view key, void* field, const struct FieldType& type) const;
  virtual void ReadElement(size_t index, void* field, const struct FieldType& type) const;

  bool IsNull() const { return kind() == Kind::Null; }
  // Data records (JSON and XML records) skip members they do not know; scene files report them.
  virtual bool ignoresUnknownKeys() const { return false; }
  // Untyped documents (XML) give every scalar as text; numbers and booleans are read from it.
  virtual bool scalarsAreText() const { return false; }
};

// Writes one value of a record (JSON records): the counterpart of FieldReader.
class FieldWriter {
 public:
  virtual void Null() = 0;
  virtual void Bool(bool value) = 0;
  virtual void Integer(long long value) = 0;
  virtual void Unsigned(unsigned long long value) = 0;
  virtual void Number(double value) = 0;
  virtual void String(std::string_view value) = 0;
  virtual void BeginList() = 0;
  virtual void EndList() = 0;
  virtual void BeginObject() = 0;
  virtual void Key(std::string_view name) = 0;
  virtual void EndObject() = 0;

 protected:
  ~FieldWriter() = default;
};

// What the engine knows about the C++ type of one field.
struct FieldType {
  const char* kind;  // for diagnostics
  void (*copy)(void* destination, const void* source, const ObjectRemap* remap);
  // Reads a value from a file; false (after an error on the reader) leaves the field as it was.
  bool (*read)(void* field, const FieldReader& value);
  // Writes the value; null for types that cannot be saved as data (references, assets), which
  // writers store as null.
  void (*write)(const void* field, FieldWriter& out) = nullptr;
};

class FieldVisitor {
 public:
  template <class T>
  void operator()(const char* name, T& field);

 protected:
  ~FieldVisitor() = default;
  virtual void Visit(const char* name, void* field, const FieldType& type) = 0;
};

// How a key that is no field is reported: "<owner> has no field "<key>"" on the object (scene
// files), or "unknown key" on the key itself (asset formats).
enum class UnknownKeys { ReportOnOwner, ReportAtKey };

// Reads the fields listed by `listFields` from a file object; unknown keys are reported.
void ReadFields(const FieldReader& object, const std::function<void(FieldVisitor&)>& listFields,
                std::string_view owner, UnknownKeys unknownKeys = UnknownKeys::ReportOnOwner);

// Writes the fields listed by `listFields` as one object, in the order they are listed.
void WriteFields(FieldWriter& out, const std::function<void(FieldVisitor&)>& listFields);

// ---- Field traits ----------------------------------------------------------------------------

template <class T>
struct FieldTraits;

template <class T>
void CopyByAssignment(void* d, const void* s, const ObjectRemap*) {
  *static_cast<T*>(d) = *static_cast<const T*>(s);
}

namespace detail {
bool ReadNumber(const FieldReader& v, double& out);
// A number that a field of an integer type with `digits` value bits (and a sign when `isSigned`)
// holds exactly; otherwise the error "expected a whole number in range".
bool ReadWholeNumber(const FieldReader& v, int digits, bool isSigned, double& out);
// A finite number, within the float range when `toFloat`; otherwise an error.
bool ReadFiniteNumber(const FieldReader& v, bool toFloat, double& out);
bool ReadFloats(const FieldReader& v, float* out, size_t minCount, size_t maxCount, size_t& count);
bool ReadColor(const FieldReader& v, Color& out);
bool ReadBoolText(const FieldReader& v, bool& out);
// The double whose shortest text equals the float's ("0.1", not "0.10000000149011612").
double WidenForText(float value);
void WriteFloats(FieldWriter& out, std::initializer_list<float> values);

// Reads and writes a field through FieldTraits<T>::Read and ::Write.
template <class T>
const FieldType& ValueFieldType(const char* kind) {
  static const FieldType type{
      kind, &CopyByAssignment<T>,
      [](void* f, const FieldReader& v) { return FieldTraits<T>::Read(*static_cast<T*>(f), v); },
      [](const void* f, FieldWriter& out) {
        FieldTraits<T>::Write(*static_cast<const T*>(f), out);
      }};
  return type;
}
}  // namespace detail

template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) {
  t.Fields(v);
}
&&!std::is_base_of_v<Object, T>;

template <class T>
concept WholeNumberField = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// One specialisation per kind of field. A type without one cannot be a field.
template <class T>
struct FieldTraits {
  static_assert(sizeof(T) == 0,
                "this field type cannot be read from a file: add a FieldTraits specialisation");
};

template <>
struct FieldTraits<bool> {
  static bool Read(bool& field, const FieldReader& v) {
    if (v.kind() == FieldReader::Kind::Bool) {
      field = v.AsBool();
      return true;
    }
    double n;
    if (v.kind() == FieldReader::Kind::Number && detail::ReadNumber(v, n)) {
      field = n != 0.0;
      return true;
    }
    if (v.scalarsAreText() && v.kind() == FieldReader::Kind::String)
      return detail::ReadBoolText(v, field);
    v.Error("expected true or false");
    return false;
  }
  static void Write(const bool& field, FieldWriter& out) { out.Bool(field); }
  static const FieldType& Type() { return detail::ValueFieldType<bool>("value"); }
};

template <WholeNumberField T>
struct FieldTraits<T> {
  static bool Read(T& field, const FieldReader& v) {
    double n;
    if (!detail::ReadWholeNumber(v, std::numeric_limits<T>::digits, std::is_signed_v<T>, n))
      return false;
    field = static_cast<T>(n);
    return true;
  }
  static void Write(const T& field, FieldWriter& out) {
    if constexpr (std::is_signed_v<T>) {
      out.Integer(static_cast<long long>(field));
    } else {
      out.Unsigned(static_cast<unsigned long long>(field));
    }
  }
  static const FieldType& Type() { return detail::ValueFieldType<T>("value"); }
};

// Enumerations are read as names (NL_ENUM_NAMES) or numbers, and written as numbers, as the
// platform's JSON utility writes them.
template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
  using Underlying = std::underlying_type_t<E>;
  static bool Read(E& field, const FieldReader& v) {
    if (v.kind() == FieldReader::Kind::Number) {
      double n;
      if (!detail::ReadWholeNumber(v, std::numeric_limits<Underlying>::digits,
                                   std::is_signed_v<Underlying>, n))
        return false;
      field = static_cast<E>(static_cast<Underlying>(n));
      return true;
    }
    if constexpr (NamedEnum<E>) {
      if (v.kind() == FieldReader::Kind::String) {
        if (auto parsed = ParseEnum<E>(v.AsString())) {
          field = *parsed;
          return true;
        }
        v.Error("unknown value \"" + v.AsString() + "\"");
        return false;
      }
    }
    v.Error("expected an enumeration value");
    return false;
  }
  static void Write(const E& field, FieldWriter& out) {
    out.Integer(static_cast<long long>(field));
  }
  static const FieldType& Type() { return detail::ValueFieldType<E>("value"); }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldTraits<T> {
  static bool Read(T& field, const FieldReader& v) {
    double n;
    if (!detail::ReadFiniteNumber(v, std::is_same_v<T, float>, n)) return false;
    field = static_cast<T>(n);
    return true;
  }
  static void Write(const T& field, FieldWriter& out) {
    if constexpr (std::is_same_v<T, float>) {
      out.Number(detail::WidenForText(field));
    } else {
      out.Number(static_cast<double>(field));
    }
  }
  static const FieldType& Type() { return detail::ValueFieldType<T>("value"); }
};

template <>
struct FieldTraits<std::string> {
  static bool Read(std::string& field, const FieldReader& v) {
    if (v.kind() == FieldReader::Kind::String) {
      field = v.AsString();
      return true;
    }
    if (v.IsNull()) {
      field.clear();
      return true;
    }
    v.Error("expected a text");
    return false;
  }
  static void Write(const std::string& field, FieldWriter& out) { out.String(field); }
  static const FieldType& Type() { return detail::ValueFieldType<std::string>("value"); }
};

// Vectors are lists of two up to their own count of numbers; missing ones are 0.
template <class T>
requires(std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
         std::is_same_v<T, Vector4>) struct FieldTraits<T> {
  static constexpr size_t kCount = sizeof(T) / sizeof(float);
  static bool Read(T& field, const FieldReader& v) {
    float values[4] = {};
    size_t count = 0;
    if (!detail::ReadFloats(v, values, 2, kCount, count)) return false;
    for (size_t i = 0; i < kCount; ++i) field[static_cast<int>(i)] = i < count ? values[i] : 0.0f;
    return true;
  }
  static void Write(const T& field, FieldWriter& out) {
    if constexpr (kCount == 2) {
      detail::WriteFloats(out, {field.x, field.y});
    } else if constexpr (kCount == 3) {
      detail::WriteFloats(out, {field.x, field.y, field.z});
    } else {
      detail::WriteFloats(out, {field.x, field.y, field.z, field.w});
    }
  }
  static const FieldType& Type() { return detail::ValueFieldType<T>("value"); }
};

template <>
struct FieldTraits<Quaternion> {
  // Three numbers are Euler angles in degrees; four are the quaternion itself.
  static bool Read(Quaternion& field, const FieldReader& v) {
    float values[4] = {};
    size_t count = 0;
    if (!detail::ReadFloats(v, values, 3, 4, count)) return false;
    field = count == 3 ? Quaternion::Euler(values[0], values[1], values[2])
                       : Quaternion(values[0], values[1], values[2], values[3]);
    return true;
  }
  static void Write(const Quaternion& field, FieldWriter& out) {
    detail::WriteFloats(out, {field.x, field.y, field.z, field.w});
  }
  static const FieldType& Type() { return detail::ValueFieldType<Quaternion>("value"); }
};

template <>
struct FieldTraits<Color> {
  static bool Read(Color& field, const FieldReader& v) { return detail::ReadColor(v, field); }
  static void Write(const Color& field, FieldWriter& out) {
    detail::WriteFloats(out, {field.r, field.g, field.b, field.a});
  }
  static const FieldType& Type() { return detail::ValueFieldType<Color>("value"); }
};

template <>
struct FieldTraits<Rect> {
  static bool Read(Rect& field, const FieldReader& v) {
    float values[4] = {};
    size_t count = 0;
    if (!detail::ReadFloats(v, values, 4, 4, count)) return false;
    field = Rect(values[0], values[1], values[2], values[3]);
    return true;
  }
  static void Write(const Rect& field, FieldWriter& out) {
    detail::WriteFloats(out, {field.x, field.y, field.width, field.height});
  }
  static const FieldType& Type() { return detail::ValueFieldType<Rect>("value"); }
};

// A plain struct with a Fields member: an object of its fields.
template <FieldRecord T>
struct FieldTraits<T> {
  static bool Read(T& field, const FieldReader& v) {
    if (v.kind() != FieldReader::Kind::Object) {
      v.Error("expected an object");
      return false;
    }
    ReadFields(
        v, [&field](FieldVisitor& visitor) { field.Fields(visitor); }, "record");
    return true;
  }
  static void Write(const T& field, FieldWriter& out) {
    // Listing fields does not change them; Fields() is simply not const.
    T& record = const_cast<T&>(field);
    WriteFields(out, [&record](FieldVisitor& visitor) { record.Fields(visitor); });
  }
  static const FieldType& Type() { return detail::ValueFieldType<T>("value"); }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static const FieldType& Type() {
    static const FieldType type{
        "reference",
        [](void* d, const void* s, const ObjectRemap* remap) {
          *static_cast<Ref<T>*>(d) = Remapped(*static_cast<const Ref<T>*>(s), remap);
        },
        [](void* f, const FieldReader& v) { return Read(*static_cast<Ref<T>*>(f), v); }};
    return type;
  }
  static bool Read(Ref<T>& field, const FieldReader& v) {
    if (v.IsNull()) {
      field = nullptr;
      return true;
    }
    if (v.kind() != FieldReader::Kind::String) {
      v.Error("expected a reference such as \"@Root/Child#Type\"");
      return false;
    }
    Object* found = v.Resolve(
        v.AsString(), [](Object* o) { return dynamic_cast<T*>(o) != nullptr; },
        TypeNameOf(typeid(T)));
    if (!found) return false;
    field = dynamic_cast<T*>(found);
    return true;
  }
  static Ref<T> Remapped(const Ref<T>& source, const ObjectRemap* remap) {
    T* original = source.get();
    if (!original || !remap) return source;
    Object* mapped;
    if constexpr (std::is_base_of_v<Object, T>) {
      mapped = remap->Map(original);
      return Ref<T>(static_cast<T*>(mapped));
    } else {
      mapped = remap->Map(dynamic_cast<Object*>(original));
      return Ref<T>(dynamic_cast<T*>(mapped));
    }
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static const FieldType& Type() {
    static const FieldType type{
        "list",
        [](void* d, const void* s, const ObjectRemap* remap) {
          auto& out = *static_cast<std::vector<T>*>(d);
          const auto& in = *static_cast<const std::vector<T>*>(s);
          out.clear();
          out.reserve(in.size());
          for (const auto& item : in) {
            out.emplace_back();
            FieldTraits<T>::Type().copy(&out.back(), &item, remap);
          }
        },
        [](void* f, const FieldReader& v) { return Read(*static_cast<std::vector<T>*>(f), v); },
        [](const void* f, FieldWriter& out) {
          const auto& items = *static_cast<const std::vector<T>*>(f);
          const FieldType& item = FieldTraits<T>::Type();
          out.BeginList();
          for (const auto& value : items) {
            if (item.write) {
              item.write(&value, out);
            } else {
              out.Null();
            }
          }
          out.EndList();
        }};
    return type;
  }
  static bool Read(std::vector<T>& field, const FieldReader& v) {
    if (v.IsNull()) {
      field.clear();
      return true;
    }
    if (v.kind() != FieldReader::Kind::Array) {
      v.Error("expected a list");
      return false;
    }
    std::vector<T> items(v.Size());
    // An element that cannot be read keeps its default; the error names it.
    for (size_t i = 0; i < items.size(); ++i) v.ReadElement(i, &items[i], FieldTraits<T>::Type());
    field = std::move(items);
    return true;
  }
};

template <class T>
void FieldVisitor::operator()(const char* name, T& field) {
  Visit(name, &field, FieldTraits<T>::Type());
}

}  // namespace engine
