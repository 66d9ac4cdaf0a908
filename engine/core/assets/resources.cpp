/*
 * Finds asset files by type and extensionless path, loads them and keeps the results. A single
 * request is normalised, looked up in the cache, checked to stay inside the resource roots,
 * matched to a file through the type's extensions and handed to a loader. The loader is the one
 * registered for the type or, failing that, the caller's fallback, so one of the two must exist
 * before the first load. All of this state sits in one static store, which owns the loaded
 * objects: a returned pointer is good until its entry is unloaded. Bulk loading only gathers paths
 * and then sends each through the single request.
 */
#include "platform/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/core/assets/file_text.h"
#include "engine/core/assets/json_field_reader.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Templates are object hierarchies: they go the way every object goes.
struct AssetDeleter {
  // unique_ptr skips its deleter for null, so remembered misses never get here.
  void operator()(Object* asset) const { Object::DestroyImmediate(asset); }
};

struct Store {
  // The order of a type's extensions is their priority within one root. RegisterLoader fills this
  // map and `loaders` together, and LoadUntyped relies on that.
  std::map<std::type_index, std::vector<std::string>> extensions;
  std::map<std::type_index, Resources::Loader> loaders;
  // Assets by type and path; a failed load is remembered as null so it is not logged again.
  std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Object, AssetDeleter>> cache;
  std::string generatedRoot;  // empty: the build tree's generated assets
};

// Built on first use, so a loader registered by a static initialiser in another source file finds
// the store ready, whatever order those files start in.
Store& S() {
  static Store store;
  return store;
}

// Loaders and extensions stay: they are registered from static initialisers, which run once.
NL_STATIC_RESET([] {
  Resources::UnloadAll();
  S().generatedRoot.clear();
});

#ifndef NIGHTLIGHT_GENERATED_ASSETS_DIR
#define NIGHTLIGHT_GENERATED_ASSETS_DIR ""
#endif

// Where a resource path may live: the assets folder first, then the generated assets.
std::vector<std::string> Roots() {
  std::vector<std::string> roots{Resources::folder()};
  const std::string generated = Resources::generatedFolder();
  // A bare "/Resources" means the generated root is empty; searching it would look at the top of
  // the file system. The second test avoids walking one folder twice when both settings name it.
  if (generated != "/Resources" && generated != roots.front()) roots.push_back(generated);
  return roots;
}

// Whether `file` is a regular file. Names come from data files, so the query must not throw:
// a name the file system refuses (too long, say) is one warning and counts as missing.
bool IsFile(const std::string& file, const std::string& path) {
  std::error_code error;
  const bool found = fs::is_regular_file(file, error);
  // A missing file is the normal answer while roots and extensions are being tried, so these two
  // codes stay silent.
  if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
    Debug::LogWarning("Resources: cannot look for \"" + path + "\": " + error.message());
  return found && !error;
}

// The first file for `path` with one of the extensions, the assets folder before the generated
// one; none or one element.
std::vector<std::string> FirstExisting(const std::string& path,
                                       const std::vector<std::string>& extensions) {
  // Roots are the outer loop, so the folder outranks the extension: with {".txt", ".json"},
  // "a.json" in the assets folder wins over a generated "a.txt".
  for (const auto& root : Roots()) {
    for (const auto& ext : extensions) {
      std::string file = root + "/" + path + ext;
      if (IsFile(file, path)) return {std::move(file)};
    }
  }
  return {};
}

// Gives the cache one spelling per asset: "\UI\Icon/" becomes "UI/Icon". Only outer slashes are
// stripped, so a doubled slash inside a path stays.
std::string Normalised(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  while (!p.empty() && p.front() == '/') p.erase(p.begin());
  while (!p.empty() && p.back() == '/') p.pop_back();
  return p;
}

// A path inside the resources folder only: "..", absolute paths and the like are refused.
bool IsSafeResourcePath(const std::string& path) {
  if (path.empty()) return false;
  // Compares whole path components, so "a..b" passes while "a/../b" is refused. The root name test
  // catches a Windows drive such as "C:", which stripping slashes leaves in place.
  for (const auto& part : fs::path(path)) {
    if (part == ".." || part == "." || part.has_root_name() || part.has_root_directory())
      return false;
  }
  return true;
}

}  // namespace

// Registering a type again replaces its loader and extensions; assets already cached stay as they
// are.
void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions,
                               Loader loader) {
  S().extensions[type] = std::move(extensions);
  S().loaders[type] = std::move(loader);
}

std::string Resources::folder() { return Application::dataPath() + "/Resources"; }

std::string Resources::generatedFolder() {
  const std::string& root = S().generatedRoot;
  return (root.empty() ? std::string(NIGHTLIGHT_GENERATED_ASSETS_DIR) : root) + "/Resources";
}

// Cached answers, misses included, are not revisited: a path asked for before the change keeps its
// result until it is unloaded.
void Resources::SetGeneratedAssetsPath(const std::string& path) { S().generatedRoot = path; }

void Resources::UnloadAll() { S().cache.clear(); }

int Resources::UnloadFolder(std::string_view rawFolder) {
  const std::string base = Normalised(rawFolder);
  if (base.empty()) return 0;
  int unloaded = 0;
  // Keys sort by type before path, so one folder's entries are scattered and the whole map is
  // walked. `path` refers into the entry and must not be used after the erase.
  for (auto it = S().cache.begin(); it != S().cache.end();) {
    const std::string& path = it->first.second;
    // The slash test keeps "UI" from matching "UIExtra/Icon"; the size test makes sure there is a
    // character to look at.
    const bool inside = path.size() > base.size() && path.compare(0, base.size(), base) == 0 &&
                        path[base.size()] == '/';
    if (inside || path == base) {
      // Remembered misses are erased too, so they can be tried again, but only real assets are
      // counted.
      unloaded += it->second ? 1 : 0;
      it = S().cache.erase(it);
    } else {
      ++it;
    }
  }
  return unloaded;
}

bool Resources::ExistsUntyped(const std::type_info& type, std::string_view rawPath,
                              const LoaderEntry* fallback) {
  const auto known = S().extensions.find(type);
  const std::vector<std::string>* extensions =
      known != S().extensions.end() ? &known->second : (fallback ? &fallback->extensions : nullptr);
  // With no extensions there is nothing to look for, and the answer is true before the path is
  // checked. True therefore does not promise that a load will succeed.
  if (!extensions) return true;
  const std::string path = Normalised(rawPath);
  if (!IsSafeResourcePath(path)) return false;
  return !FirstExisting(path, *extensions).empty();
}

Object* Resources::LoadUntyped(const std::type_info& type, std::string_view rawPath,
                               const LoaderEntry* fallback) {
  const std::string path = Normalised(rawPath);
  auto key = std::make_pair(std::type_index(type), path);
  // A hit may be null, which is a remembered miss.
  if (auto it = S().cache.find(key); it != S().cache.end()) return it->second.get();
  if (!IsSafeResourcePath(path)) {
    Debug::LogWarning("Resources: refused the path \"" + std::string(rawPath) + "\"");
    return nullptr;
  }

  // Both point into map nodes or the fallback. Map nodes stay in place when other types are added,
  // so a loader may itself load further assets.
  const std::vector<std::string>* extensions = nullptr;
  const Loader* load = nullptr;
  if (auto it = S().loaders.find(type); it != S().loaders.end()) {
    load = &it->second;
    extensions = &S().extensions[type];
  } else if (fallback) {
    load = &fallback->load;
    extensions = &fallback->extensions;
  } else {
    Debug::LogError("Resources: no loader for the asset type " + TypeNameOf(type) + " (\"" + path +
                    "\")");
    return nullptr;
  }

  const std::string name = fs::path(path).filename().string();
  Object* asset = nullptr;
  // Runs at most once, since FirstExisting gives no more than one file; with none, `asset` stays
  // null.
  for (const auto& file : FirstExisting(path, *extensions)) asset = (*load)(file, name);
  // Misses are cached too: asking again gives the same null without touching the disk.
  S().cache[key].reset(asset);
  return asset;
}

std::vector<Object*> Resources::LoadAllUntyped(const std::type_info& type,
                                               std::string_view rawFolder,
                                               const LoaderEntry* fallback) {
  std::vector<Object*> out;
  const std::string base = Normalised(rawFolder);
  // An empty folder is allowed here and means everything under each root.
  if (!base.empty() && !IsSafeResourcePath(base)) return out;
  std::error_code error;

  const std::vector<std::string>* extensions = nullptr;
  if (auto it = S().extensions.find(type); it != S().extensions.end()) {
    extensions = &it->second;
  } else if (fallback) {
    extensions = &fallback->extensions;
  } else {
    return out;
  }

  std::vector<std::string> paths;
  for (const auto& top : Roots()) {
    const fs::path dir = fs::path(top) / base;
    error.clear();
    // The error_code overloads keep this from throwing: a root without the folder sets `error` and
    // simply adds no paths.
    for (auto it = fs::recursive_directory_iterator(dir, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      std::error_code notAFile;
      if (!it->is_regular_file(notAFile)) continue;
      // Relative to the root, not to the folder asked for, so the path gives the same cache key as
      // a single load.
      const std::string file = it->path().lexically_relative(top).generic_string();
      for (const auto& ext : *extensions) {
        // Compares the text's end because an extension may hold two dots: "Items/Sword.asset.json"
        // becomes "Items/Sword". The first match wins.
        if (file.size() > ext.size() && file.ends_with(ext)) {
          paths.push_back(file.substr(0, file.size() - ext.size()));
          break;
        }
      }
    }
  }
  // Directory order is unspecified, so sorting makes the result repeatable. A path found in both
  // roots or under two extensions is then loaded once.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  for (const auto& p : paths) {
    if (Object* o = LoadUntyped(type, p, fallback)) out.push_back(o);
  }
  return out;
}

Resources::LoaderEntry Resources::RecordLoader(Object* (*create)(),
                                               void (*fields)(Object*, FieldVisitor&)) {
  return LoaderEntry{{".asset.json"},
                     [create, fields](const std::string& file, const std::string& name) -> Object* {
                       auto text = detail::ReadFileText(file);
                       if (!text) return nullptr;
                       auto document = detail::JsonDocument::Parse(*text, file);
                       if (!document) return nullptr;
                       if (!document->root().is_object()) {
                         Debug::LogError(file + ": a record is a JSON object of fields");
                         return nullptr;
                       }
                       // Created only once the document is known to be usable, so the failure
                       // returns above have no object to destroy.
                       Object* record = create();
                       record->SetName(name);
                       // No resolver is set, as a record file has no hierarchy of named objects to
                       // search.
                       detail::JsonFileContext context{file, nullptr};
                       detail::JsonFieldReader reader(document->root(), context, "", "");
                       ReadFields(
                           reader, [&](FieldVisitor& v) { fields(record, v); },
                           TypeNameOf(typeid(*record)));
                       return record;
                     }};
}

namespace {
// Text assets: any of the usual text and data extensions.
const bool textLoaderRegistered = [] {
  // Extension order matters when files share a name: "a.txt" is taken before "a.json" in the same
  // root.
  Resources::RegisterLoader(typeid(TextAsset),
                            {".txt", ".json", ".xml", ".csv", ".bytes", ".html", ".md"},
                            [](const std::string& file, const std::string& name) -> Object* {
                              auto text = detail::ReadFileText(file);
                              return text ? new TextAsset(name, std::move(*text)) : nullptr;
                            });
  return true;
}();
}  // namespace

}  // namespace engine
