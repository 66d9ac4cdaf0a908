/*
 * Keeps editor preferences and the play flag in memory for the running process; nothing here is
 * written to disk. The EditorPrefs calls forward to one shared store that remembers the type of
 * each value and guards its map with a mutex. The play flag stands apart as an atomic. A static
 * reset handler empties the store and clears the flag.
 */
#include "platform/editor.h"

#include <atomic>
#include <map>
#include <mutex>
#include <variant>

#include "platform/static_state.h"

namespace engine {
namespace {

using PrefValue = std::variant<int, float, std::string, bool>;

class PrefStore {
 public:
  // A key that holds another type counts as unset: after SetInt("a", 1), GetFloat("a", 2.0f) gives
  // 2.0f. Default is a type of its own so that a string_view default becomes a std::string only
  // when it is returned.
  template <class T, class Default>
  T Get(std::string_view key, Default defaultValue) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return T(defaultValue);
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : T(defaultValue);
  }

  template <class T>
  void Set(std::string_view key, T value) {
    // Built before the lock is taken, so the variant's construction does not hold up other
    // threads.
    PrefValue stored(std::in_place_type<T>, std::move(value));
    std::lock_guard lock(mutex_);
    // Replaces the old value together with its type, so a key can change from int to string.
    values_.insert_or_assign(std::string(key), std::move(stored));
  }

  bool Has(std::string_view key) {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
  }

  void Delete(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    values_.clear();
  }

 private:
  std::mutex mutex_;
  // std::less<> lets find take a string_view without building a std::string.
  std::map<std::string, PrefValue, std::less<>> values_;
};

PrefStore& Prefs() {
  static PrefStore prefs;
  return prefs;
}

std::atomic<bool> g_isPlaying{false};

NL_STATIC_RESET([] {
  Prefs().Clear();
  g_isPlaying = false;
});

}  // namespace

int EditorPrefs::GetInt(std::string_view key, int defaultValue) {
  return Prefs().Get<int>(key, defaultValue);
}
void EditorPrefs::SetInt(std::string_view key, int value) { Prefs().Set<int>(key, value); }

float EditorPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Prefs().Get<float>(key, defaultValue);
}
void EditorPrefs::SetFloat(std::string_view key, float value) { Prefs().Set<float>(key, value); }

std::string EditorPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Prefs().Get<std::string>(key, defaultValue);
}
void EditorPrefs::SetString(std::string_view key, std::string_view value) {
  Prefs().Set<std::string>(key, std::string(value));
}

bool EditorPrefs::GetBool(std::string_view key, bool defaultValue) {
  return Prefs().Get<bool>(key, defaultValue);
}
void EditorPrefs::SetBool(std::string_view key, bool value) { Prefs().Set<bool>(key, value); }

bool EditorPrefs::HasKey(std::string_view key) { return Prefs().Has(key); }
void EditorPrefs::DeleteKey(std::string_view key) { Prefs().Delete(key); }
void EditorPrefs::DeleteAll() { Prefs().Clear(); }

bool EditorApplication::isPlaying() { return g_isPlaying; }
void EditorApplication::SetIsPlaying(bool playing) { g_isPlaying = playing; }

}  // namespace engine
