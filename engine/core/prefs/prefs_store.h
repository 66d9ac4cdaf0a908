// The preference store's state and rules: values in memory, what changed since the last save,
// and what happens when the file cannot be read or written. Not thread-safe (Prefs locks), and
// it never logs itself: messages are collected and logged by Prefs once its lock is released,
// so that a log listener may use Prefs.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/prefs/pref_value.h"
#include "engine/core/prefs/prefs_database.h"
#include "platform/log.h"

namespace engine::detail {

struct PrefsNote {
  LogType type;
  std::string text;
};

class PrefsStore {
 public:
  // Reads the store in `folder` when there is one; an unreadable file is set aside.
  explicit PrefsStore(const std::string& folder);

  // The value under `key` when it holds a T, else `fallback`.
  template <class T>
  T Get(std::string_view key, T fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : fallback;
  }
  bool HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

  void Set(std::string_view key, PrefValue value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  void Save();

  // The messages collected since the last call.
  std::vector<PrefsNote> TakeNotes();

 private:
  // Opens the store unless it is open; an unreadable file is set aside for a fresh one, and
  // the warning ends with `consequence`.
  PrefsDbResult EnsureOpen(const char* consequence);
  PrefsDbResult OpenAndLoad();
  // Closes and renames the store; false (logged) when the rename failed.
  bool SetAside(const std::string& reason, const char* consequence);
  void Note(LogType type, std::string text);

  std::string path_;
  PrefsDatabase db_;
  PrefValues values_;
  PrefKeys changed_;        // keys set or deleted since the last save
  bool deleteAll_ = false;  // DeleteAll since the last save
  // Whether values_ holds everything on disk; false while the file could not be read for a
  // reason that is not its fault (locked, no permission), until a save opens it.
  bool loaded_ = false;
  std::vector<PrefsNote> notes_;
};

}  // namespace engine::detail
