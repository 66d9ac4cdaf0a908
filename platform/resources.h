// Packaged resources: files under <dataPath>/Resources (then the build's generated assets),
// loaded by path without extension.
//
//   auto* settings = Resources::Load<KedoSettingsData>("ProjectSettings");
//   auto* fade = Resources::Load<GameObject>("FadeScreen");   // a template
//   auto* table = Resources::Load<TextAsset>("LanguageText/Text_en");
//
// Each asset type has a loader that says which file extensions it reads; engine modules
// register theirs (sprites, audio clips, animator controllers...). Loaded assets are cached and
// live for the whole run. A missing or unreadable file gives null; an unreadable one is logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/objects/fields.h"
#include "platform/objects/object.h"

namespace engine {

class GameObject;

// A text or binary file (.txt, .json, .xml, .csv, .bytes).
class TextAsset final : public Object {
 public:
  TextAsset(std::string name, std::string bytes)
      : Object(std::move(name)), bytes_(std::move(bytes)) {}
  const std::string& text() const { return bytes_; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A record asset: a plain object with serialized fields, stored as "<path>.asset.json".
class ScriptableObject : public Object {
 public:
  virtual void Fields(FieldVisitor& /*visitor*/) {}

 protected:
  ScriptableObject() = default;
};

class Resources {
 public:
  // Turns a file into an asset; null when it cannot (after logging why).
  using Loader = std::function<Object*(const std::string& file, const std::string& name)>;

  // Registers the loader of an asset type, with the extensions it reads (".png", ...), tried in
  // order.
  static void RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                             Loader loader);

  template <class T>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(LoadUntyped(typeid(T), path, LoaderOf<T>()));
  }
  // Every asset of type T in the folder and below, in path order.
  template <class T>
  static std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> out;
    for (Object* o : LoadAllUntyped(typeid(T), folder, LoaderOf<T>())) {
      if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    }
    return out;
  }
  // Whether a file for an asset of type T exists at `path` (true when T has no loader yet, so
  // nobody can tell).
  template <class T>
  static bool Exists(std::string_view path) {
    return ExistsUntyped(typeid(T), path, LoaderOf<T>());
  }
  // <dataPath>/Resources
  static std::string folder();
  // The build tree's generated assets (sounds made at build time), searched after folder():
  // <generated assets>/Resources.
  static std::string generatedFolder();
  // Moves the generated assets elsewhere; empty goes back to the build tree's folder.
  static void SetGeneratedAssetsPath(const std::string& path);
  // Forgets every cached asset (templates included). Tests only: live objects may point at them.
  static void UnloadAll();
  // Destroys every cached asset of any type under `folder` ("Sounds/MultiLanguage/Russian"),
  // so that their memory goes; returns how many. Handles to them (Ref, AssetRef) turn null, a
  // clip still sounding plays to its end, and a later Load reads the file again. Raw pointers
  // to them must be dropped first.
  static int UnloadFolder(std::string_view folder);

 private:
  struct LoaderEntry {
    std::vector<std::string> extensions;
    Loader load;
  };
  static Object* LoadUntyped(const std::type_info& type, std::string_view path,
                             const LoaderEntry* fallback);
  static std::vector<Object*> LoadAllUntyped(const std::type_info& type, std::string_view folder,
                                             const LoaderEntry* fallback);
  static bool ExistsUntyped(const std::type_info& type, std::string_view path,
                            const LoaderEntry* fallback);
  static LoaderEntry RecordLoader(Object* (*create)(), void (*fields)(Object*, FieldVisitor&));

  template <class T>
  static const LoaderEntry* LoaderOf() {
    if constexpr (std::is_base_of_v<ScriptableObject, T> && !std::is_abstract_v<T>) {
      static const LoaderEntry entry =
          RecordLoader([]() -> Object* { return new T(); },
                       [](Object* o, FieldVisitor& v) { static_cast<T*>(o)->Fields(v); });
      return &entry;
    } else {
      return nullptr;
    }
  }
};

// A field that names a resource; the asset is loaded on first use.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  bool empty() const { return path_.empty(); }
  T* get() const {
    if (path_.empty()) return nullptr;
    if (!cached_ && !tried_) {
      tried_ = true;
      cached_ = Resources::Load<T>(path_);
    }
    return cached_.get();
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.path_ == b.path_; }

 private:
  std::string path_;
  mutable Ref<T> cached_;
  mutable bool tried_ = false;
};

template <class T>
struct FieldTraits<AssetRef<T>> {
  static const FieldType& Type() {
    static const FieldType type{"asset", &CopyByAssignment<AssetRef<T>>,
                                [](void* f, const FieldReader& v) {
                                  auto& field = *static_cast<AssetRef<T>*>(f);
                                  if (v.IsNull()) {
                                    field = AssetRef<T>();
                                    return true;
                                  }
                                  if (v.kind() != FieldReader::Kind::String) {
                                    v.Error("expected a resource path");
                                    return false;
                                  }
                                  field = AssetRef<T>(v.AsString());
                                  if (!Resources::Exists<T>(field.path())) {
                                    v.Error("no resource \"" + field.path() + "\"");
                                  }
                                  return true;
                                }};
    return type;
  }
};

}  // namespace engine
