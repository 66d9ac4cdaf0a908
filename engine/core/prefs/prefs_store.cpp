#include "engine/core/prefs/prefs_store.h"

#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/prefs/store_set_aside.h"

namespace engine::detail {
namespace {

constexpr const char* kFileName = "prefs.sqlite";

// Equal values need no write. Floats compare by bits, so that -0 replaces 0 and NaN replaces
// itself without a write.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  const float* x = std::get_if<float>(&a);
  const float* y = std::get_if<float>(&b);
  if (x != nullptr && y != nullptr) {
    return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y);
  }
  return a == b;
}

// Faults of the file itself; anything else (a lock, a full disk) may pass and leaves it alone.
bool IsUnreadable(const PrefsDbResult& result) {
  return result.kind == PrefsDbResult::Kind::kCorrupt ||
         result.kind == PrefsDbResult::Kind::kIoError;
}

}  // namespace

PrefsStore::PrefsStore(const std::string& folder) : path_(folder + "/" + kFileName) {
  std::error_code ignored;
  if (!std::filesystem::exists(path_, ignored)) {
    loaded_ = true;  // nothing saved yet; the first save creates the file
    return;
  }
  const PrefsDbResult result = EnsureOpen("going on with defaults");
  if (!result.ok()) {
    Note(LogType::Warning, "Prefs: cannot open " + path_ + " (" + result.reason +
                               "); values are kept in memory until a save succeeds");
  }
}

void PrefsStore::Set(std::string_view key, PrefValue value) {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (SameValue(found->second, value)) {
    return;
  } else {
    found->second = std::move(value);
  }
  if (!changed_.contains(key)) changed_.emplace(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
  const auto found = values_.find(key);
  if (found != values_.end()) {
    values_.erase(found);
  } else if (loaded_) {
    return;  // not on disk either
  }
  if (!changed_.contains(key)) changed_.emplace(key);
}

void PrefsStore::DeleteAll() {
  values_.clear();
  changed_.clear();
  deleteAll_ = true;
  loaded_ = true;  // whatever is on disk goes, so memory is the whole truth now
}

void PrefsStore::Save() {
  if (changed_.empty() && !deleteAll_) return;
  constexpr const char* kConsequence = "saving the current values to a fresh store";
  PrefsDbResult result = EnsureOpen(kConsequence);
  if (result.ok()) {
    result = db_.Write(deleteAll_, changed_, values_);
    // Damage found while writing: the values in memory are whole, so they go to a fresh store.
    if (result.kind == PrefsDbResult::Kind::kCorrupt && SetAside(result.reason, kConsequence)) {
      result = EnsureOpen(kConsequence);
      if (result.ok()) result = db_.Write(deleteAll_, changed_, values_);
    }
  }
  if (!result.ok()) {
    Note(LogType::Error, "Prefs: saving " + path_ + " failed (" + result.reason +
                             "); the values are kept and the next save tries again");
    return;
  }
  changed_.clear();
  deleteAll_ = false;
}

std::vector<PrefsNote> PrefsStore::TakeNotes() { return std::exchange(notes_, {}); }

PrefsDbResult PrefsStore::EnsureOpen(const char* consequence) {
  if (db_.isOpen()) return {};
  PrefsDbResult result = OpenAndLoad();
  if (!IsUnreadable(result) || !SetAside(result.reason, consequence)) return result;
  return OpenAndLoad();
}

PrefsDbResult PrefsStore::OpenAndLoad() {
  PrefsDbResult result = db_.Open(path_);
  if (!result.ok()) return result;
  // Read whole before taking anything: a store that breaks halfway is set aside, not mixed in.
  PrefValues stored;
  int skipped = 0;
  const auto keep = [&stored](std::string key, PrefValue value) {
    stored.emplace(std::move(key), std::move(value));
  };
  result = db_.ReadAll(keep, skipped);
  if (!result.ok()) {
    db_.Close(/*leaveFilesAlone=*/true);
    return result;
  }
  if (skipped > 0) {
    Note(LogType::Warning, "Prefs: ignored " + std::to_string(skipped) + " entries of " + path_ +
                               " that hold no valid value");
  }
  // Changes made while the file could not be read are newer than what it holds.
  for (auto& [key, value] : stored) {
    if (!deleteAll_ && !changed_.contains(key)) values_.emplace(key, std::move(value));
  }
  loaded_ = true;
  return result;
}

bool PrefsStore::SetAside(const std::string& reason, const char* consequence) {
  db_.Close(/*leaveFilesAlone=*/true);
  const SetAsideResult moved = SetAsideStore(path_, std::chrono::system_clock::now());
  if (!moved.ok) {
    Note(LogType::Error, "Prefs: " + path_ + " cannot be read (" + reason +
                             ") and could not be set aside (" + moved.error + ")");
    return false;
  }
  Note(LogType::Warning, "Prefs: set aside the unreadable store " + path_ + " as " +
                             std::filesystem::path(moved.newPath).filename().string() + " (" +
                             reason + "); " + consequence);
  // Nothing readable is left on disk, so a fresh store needs every value held in memory.
  loaded_ = true;
  for (const auto& [key, value] : values_) changed_.insert(key);
  return true;
}

void PrefsStore::Note(LogType type, std::string text) { notes_.push_back({type, std::move(text)}); }

}  // namespace engine::detail
