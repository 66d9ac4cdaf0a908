// The SQLite file behind Prefs: opening and checking it, reading it whole, writing changes.
//
// Schema: one STRICT table `prefs (key TEXT PRIMARY KEY, type INTEGER, value ANY)`, marked by
// the file's application id and user version so that a foreign database is told apart from a
// store of ours. `type` is 0 int, 1 float, 2 string; a float NaN is stored as NULL (SQLite
// turns NaN into NULL anyway), which is why the type has a column of its own.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/prefs/pref_value.h"

namespace engine::detail {

// What a database call came to.
struct PrefsDbResult {
  enum class Kind {
    kOk,
    kFailed,   // the file may be fine: locked, disk full, no permission, out of memory
    kIoError,  // reading or writing the file failed
    kCorrupt,  // not a database, damaged, or a database of another kind
  };
  Kind kind = Kind::kOk;
  std::string reason;  // SQLite's message, or what is wrong with the schema

  bool ok() const { return kind == Kind::kOk; }
};

class PrefsDatabase {
 public:
  PrefsDatabase() = default;
  ~PrefsDatabase() { Close(); }
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Opens the store at `path`, creating file and schema when there is none. On failure the
  // database stays closed.
  PrefsDbResult Open(const std::string& path);
  bool isOpen() const { return db_ != nullptr; }

  // Calls `row` for every stored value. `skipped` counts rows that hold no valid value.
  PrefsDbResult ReadAll(const std::function<void(std::string key, PrefValue value)>& row,
                        int& skipped);

  // One transaction: everything is deleted first when `deleteAll`; then each of `keys` is
  // written from `values`, or deleted when `values` has no such key.
  PrefsDbResult Write(bool deleteAll, const PrefKeys& keys, const PrefValues& values);

  // Closes the connection. With `leaveFilesAlone`, the write-ahead log is not folded into the
  // file first, so that a damaged store is kept exactly as it was found.
  void Close(bool leaveFilesAlone = false);

 private:
  struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

  PrefsDbResult UseWriteAheadLog();
  PrefsDbResult CheckOrCreateSchema();
  PrefsDbResult PrepareStatements();
  PrefsDbResult Prepare(const char* sql, Statement& statement);
  PrefsDbResult Exec(const char* sql);
  PrefsDbResult QueryInt(const char* sql, long long& value);
  PrefsDbResult WriteChanges(bool deleteAll, const PrefKeys& keys, const PrefValues& values);
  PrefsDbResult Upsert(const std::string& key, const PrefValue& value);
  PrefsDbResult Delete(const std::string& key);
  PrefsDbResult StepToDone(sqlite3_stmt* statement);
  PrefsDbResult Failure(int code) const;

  sqlite3* db_ = nullptr;
  Statement selectAll_;
  Statement upsert_;
  Statement deleteOne_;
  Statement deleteAll_;
};

}  // namespace engine::detail
