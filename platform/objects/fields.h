// Serialized fields of components.
//
// A component lists the fields that make up its saved state in Fields(visitor):
//
//   void Fields(FieldVisitor& v) override { Base::Fields(v); v("speed", speed); v("target", target); }
//
// Instantiate copies exactly these fields from the original to the clone (references into the
// cloned hierarchy are redirected to the clone's own objects); scene and template files are
// read through the same list.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/objects/object.h"

namespace engine {

// Maps an object of the original hierarchy to its clone (or returns it unchanged).
class ObjectRemap {
 public:
  virtual Object* Map(Object* original) const = 0;

 protected:
  ~ObjectRemap() = default;
};

// What the engine knows about the C++ type of one field.
struct FieldType {
  const char* kind;  // for diagnostics
  void (*copy)(void* destination, const void* source, const ObjectRemap* remap);
};

template <class T>
struct FieldTraits {
  static const FieldType& Type() {
    static const FieldType type{"value", [](void* d, const void* s, const ObjectRemap*) {
                                  *static_cast<T*>(d) = *static_cast<const T*>(s);
                                }};
    return type;
  }
};

template <class T>
struct FieldTraits<Ref<T>> {
  static const FieldType& Type() {
    static const FieldType type{"reference", [](void* d, const void* s, const ObjectRemap* remap) {
                                  *static_cast<Ref<T>*>(d) = Remapped(*static_cast<const Ref<T>*>(s), remap);
                                }};
    return type;
  }
  static Ref<T> Remapped(const Ref<T>& source, const ObjectRemap* remap) {
    T* original = source.get();
    if (!original || !remap) return source;
    Object* mapped;
    if constexpr (std::is_base_of_v<Object, T>) {
      mapped = remap->Map(original);
    } else {
      mapped = remap->Map(dynamic_cast<Object*>(original));
    }
    if constexpr (std::is_base_of_v<Object, T>) {
      return Ref<T>(static_cast<T*>(mapped));
    } else {
      return Ref<T>(dynamic_cast<T*>(mapped));
    }
  }
};

template <class T>
struct FieldTraits<std::vector<Ref<T>>> {
  static const FieldType& Type() {
    static const FieldType type{"reference list", [](void* d, const void* s, const ObjectRemap* remap) {
                                  auto& out = *static_cast<std::vector<Ref<T>>*>(d);
                                  const auto& in = *static_cast<const std::vector<Ref<T>>*>(s);
                                  out.clear();
                                  for (const auto& r : in) out.push_back(FieldTraits<Ref<T>>::Remapped(r, remap));
                                }};
    return type;
  }
};

class FieldVisitor {
 public:
  template <class T>
  void operator()(const char* name, T& field) {
    Visit(name, &field, FieldTraits<T>::Type());
  }

 protected:
  ~FieldVisitor() = default;
  virtual void Visit(const char* name, void* field, const FieldType& type) = 0;
};

}  // namespace engine
