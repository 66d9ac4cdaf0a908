// A process-wide table from any key to any value, for handing small things between scenes.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

namespace Kedo {

class BufferManager {
 public:
  // The stored value when it exists and is a T, else `defVar`.
  template <class T>
  static T GetVar(const std::string& key, T defVar = T()) {
    if (!buffer()) return defVar;
    const auto found = buffer()->find(key);
    if (found == buffer()->end()) return defVar;
    if (const T* value = std::any_cast<T>(&found->second)) return *value;
    return defVar;
  }
  template <class T>
  static void SetVar(const std::string& key, T value) {
    if (!buffer()) buffer() = std::make_unique<std::map<std::string, std::any>>();
    (*buffer())[key] = std::move(value);
  }
  // Removes the entry; the table goes away with its last entry.
  static void RemoveVar(const std::string& key);
  static bool exists() { return buffer() != nullptr; }

 private:
  static std::unique_ptr<std::map<std::string, std::any>>& buffer();
};

}  // namespace Kedo
