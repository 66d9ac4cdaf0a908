/*
 * Keeps typed key/value pairs in a SQLite table over one connection. Open checks or creates the
 * schema, turns on the write-ahead log and prepares four statements that ReadAll and Write reuse
 * until Close finalizes them, so both need a successful Open first. Write wraps its changes in a
 * single transaction. SQLite codes become a PrefsDbResult through Failure, whose kind lets the
 * caller tell a damaged file from a passing fault.
 */
#include "engine/core/prefs/prefs_database.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine::detail {
namespace {

// Tells our stores from other SQLite files ("NLpf").
constexpr long long kApplicationId = 0x4E4C7066;
// Raising this makes Open report files with the old number as kCorrupt, since nothing here
// migrates them.
constexpr long long kSchemaVersion = 1;
// Long enough to ride out another connection's checkpoint, short enough not to stall a frame
// noticeably when another process holds the store.
constexpr int kBusyTimeoutMs = 100;

// These numbers are stored in the type column and bounded by its CHECK, so renumbering them would
// misread existing rows.
enum ValueType : int { kIntType = 0, kFloatType = 1, kStringType = 2 };

// Table and marks are committed together, so a file never carries the marks without the table. In
// a STRICT table an ANY column keeps the storage class it was given: the string "12" stays text,
// which DecodeValue relies on.
std::string CreateSchemaSql() {
  return "BEGIN IMMEDIATE;"
         "CREATE TABLE IF NOT EXISTS prefs ("
         "  key TEXT PRIMARY KEY NOT NULL,"
         "  type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2),"
         "  value ANY"
         ") STRICT, WITHOUT ROWID;"
         "PRAGMA application_id = " +
         std::to_string(kApplicationId) +
         ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  // The byte count, not a terminating zero, sets the length, so text with embedded zeros survives.
  // It is asked for after the text call, which may convert the value.
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// The value of the current row of `SELECT key, type, value`; nothing for a row that another
// program wrote in a shape we never write.
std::optional<PrefValue> DecodeValue(sqlite3_stmt* statement) {
  const int storage = sqlite3_column_type(statement, 2);
  switch (sqlite3_column_int(statement, 1)) {
    case kIntType: {
      if (storage != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
      // A stored 2147483648 is one past the int range and is rejected here instead of wrapping in
      // the cast.
      if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
      }
      return PrefValue(static_cast<int>(value));
    }
    case kFloatType: {
      if (storage == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
      // Integers are accepted too: ANY does not convert them, so a 3 written under the float type
      // reads as 3.0f.
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
      const double value = sqlite3_column_double(statement, 2);
      // Infinity passes and stays infinity; a finite 1e39 has no float counterpart and is
      // rejected.
      if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
      }
      return PrefValue(static_cast<float>(value));
    }
    case kStringType:
      if (storage != SQLITE_TEXT) return std::nullopt;
      return PrefValue(ColumnText(statement, 2));
    default:
      return std::nullopt;
  }
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // The strings outlive the step: they belong to the store's maps, which a save never changes.
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

PrefsDbResult PrefsDatabase::Open(const std::string& path) {
  Close();
  const int code =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands out a connection even when opening fails, so the failure path still has a
  // handle to close.
  if (code == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  }
  // The schema first: a file that is not ours is set aside as found, not switched to WAL.
  PrefsDbResult result = code == SQLITE_OK ? CheckOrCreateSchema() : Failure(code);
  if (result.ok()) result = UseWriteAheadLog();
  if (result.ok()) result = PrepareStatements();
  // The reason was copied into result beforehand, so closing the connection that produced the
  // message does not lose it.
  if (!result.ok()) Close(/*leaveFilesAlone=*/true);
  return result;
}

void PrefsDatabase::Close(bool leaveFilesAlone) {
  // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones, and
  // clearing db_ would then leak it.
  selectAll_.reset();
  upsert_.reset();
  deleteOne_.reset();
  deleteAll_.reset();
  if (db_ == nullptr) return;
  if (leaveFilesAlone) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close(db_);
  db_ = nullptr;
}

PrefsDbResult PrefsDatabase::ReadAll(
    const std::function<void(std::string key, PrefValue value)>& row, int& skipped) {
  // Rows are handed over as they are read, so on a failure `row` may already have run for earlier
  // ones; the caller must be ready to discard them. `skipped` is added to, not zeroed.
  sqlite3_stmt* statement = selectAll_.get();
  PrefsDbResult result;
  for (;;) {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) break;
    if (code != SQLITE_ROW) {
      result = Failure(code);
      break;
    }
    std::optional<PrefValue> value = DecodeValue(statement);
    if (!value) {
      ++skipped;
      continue;
    }
    row(ColumnText(statement, 0), std::move(*value));
  }
  // Ends the read on both the finished and the failed path, and readies the statement for another
  // pass.
  sqlite3_reset(statement);
  return result;
}

PrefsDbResult PrefsDatabase::Write(bool deleteAll, const PrefKeys& keys, const PrefValues& values) {
  // IMMEDIATE takes the write lock at once, so a store held by another connection fails here,
  // after the busy timeout, before anything is changed.
  PrefsDbResult result = Exec("BEGIN IMMEDIATE");
  if (!result.ok()) return result;
  result = WriteChanges(deleteAll, keys, values);
  if (result.ok()) result = Exec("COMMIT");
  // A failed statement or COMMIT may leave the transaction open; nothing of it may stay.
  if (!result.ok() && !sqlite3_get_autocommit(db_)) {
    // The outcome of the rollback is ignored so that the caller gets the failure that caused it.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return result;
}

// The wipe must precede the keys, or it would remove what was just written. With deleteAll, keys
// {a, b} and values {a: 1, c: 2}, only a remains: b has no value to write, and c is not written
// because it is not among the keys.
PrefsDbResult PrefsDatabase::WriteChanges(bool deleteAll, const PrefKeys& keys,
                                          const PrefValues& values) {
  if (deleteAll) {
    if (PrefsDbResult result = StepToDone(deleteAll_.get()); !result.ok()) return result;
  }
  for (const std::string& key : keys) {
    const auto found = values.find(key);
    PrefsDbResult result = found == values.end() ? Delete(key) : Upsert(key, found->second);
    if (!result.ok()) return result;
  }
  return {};
}

PrefsDbResult PrefsDatabase::Upsert(const std::string& key, const PrefValue& value) {
  sqlite3_stmt* statement = upsert_.get();
  BindText(statement, 1, key);
  // The active alternative picks both the type number and the matching bind call, so the two
  // columns agree when DecodeValue reads them back.
  std::visit(
      [statement](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) {
          sqlite3_bind_int(statement, 2, kIntType);
          sqlite3_bind_int(statement, 3, v);
        } else if constexpr (std::is_same_v<T, float>) {
          sqlite3_bind_int(statement, 2, kFloatType);
          if (std::isnan(v)) {
            sqlite3_bind_null(statement, 3);
          } else {
            // Widening a float to double is exact, so the cast on reading returns the same number.
            sqlite3_bind_double(statement, 3, static_cast<double>(v));
          }
        } else {
          sqlite3_bind_int(statement, 2, kStringType);
          BindText(statement, 3, v);
        }
      },
      value);
  return StepToDone(statement);
}

PrefsDbResult PrefsDatabase::Delete(const std::string& key) {
  BindText(deleteOne_.get(), 1, key);
  return StepToDone(deleteOne_.get());
}

// Runs a statement that returns no rows and leaves it ready for reuse, whether it succeeded or
// not.
PrefsDbResult PrefsDatabase::StepToDone(sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  // Failure reads the connection's current message, so it runs before the reset and clearing calls
  // can replace it.
  const PrefsDbResult result = code == SQLITE_DONE ? PrefsDbResult{} : Failure(code);
  sqlite3_reset(statement);
  // Drops the bound pointers, which refer to strings the statement does not own.
  sqlite3_clear_bindings(statement);
  return result;
}

PrefsDbResult PrefsDatabase::UseWriteAheadLog() {
  // WAL: a commit is one append to the log, so a crash mid-save leaves the last commit intact.
  // NORMAL skips the sync per commit; a killed process still keeps every commit, only a power
  // cut may lose the last few, never the store's consistency.
  PrefsDbResult result = Exec("PRAGMA journal_mode=WAL");
  if (result.ok()) result = Exec("PRAGMA synchronous=NORMAL");
  return result;
}

// Sorts the file into three cases: both marks match and it is accepted; both marks are zero with
// no schema objects, so it is new and gets the schema; anything else is refused untouched. A file
// with zero marks but three tables is therefore kCorrupt.
PrefsDbResult PrefsDatabase::CheckOrCreateSchema() {
  long long applicationId = 0;
  long long version = 0;
  long long objects = 0;
  // SQLite opens files lazily, so this is where a file that is not a database first shows up.
  PrefsDbResult result = QueryInt("PRAGMA application_id", applicationId);
  if (result.ok()) result = QueryInt("PRAGMA user_version", version);
  if (result.ok()) result = QueryInt("SELECT count(*) FROM sqlite_schema", objects);
  if (!result.ok()) return result;
  if (applicationId == kApplicationId && version == kSchemaVersion) return {};
  if (applicationId != 0 || version != 0 || objects != 0) {
    return {PrefsDbResult::Kind::kCorrupt,
            "another schema: application id " + std::to_string(applicationId) + ", version " +
                std::to_string(version) + ", " + std::to_string(objects) + " schema objects"};
  }
  result = Exec(CreateSchemaSql().c_str());
  // A statement failing midway stops the script before its COMMIT and can leave the transaction
  // open.
  if (!result.ok() && !sqlite3_get_autocommit(db_)) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return result;
}

// Compiling the statements also checks that the table and the named columns exist.
PrefsDbResult PrefsDatabase::PrepareStatements() {
  PrefsDbResult result = Prepare("SELECT key, type, value FROM prefs", selectAll_);
  if (result.ok()) {
    result = Prepare(
        "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
        upsert_);
  }
  if (result.ok()) result = Prepare("DELETE FROM prefs WHERE key = ?1", deleteOne_);
  if (result.ok()) result = Prepare("DELETE FROM prefs", deleteAll_);
  // Our marks on a file whose table does not fit the statements: a damaged or foreign store.
  if (!result.ok() && (sqlite3_errcode(db_) & 0xff) == SQLITE_ERROR) {
    result = {PrefsDbResult::Kind::kCorrupt, "another schema: " + result.reason};
  }
  return result;
}

PrefsDbResult PrefsDatabase::Prepare(const char* sql, Statement& statement) {
  sqlite3_stmt* prepared = nullptr;
  const int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
  // On failure `prepared` is null, so the holder ends up empty rather than keeping an earlier
  // statement.
  statement.reset(prepared);
  return code == SQLITE_OK ? PrefsDbResult{} : Failure(code);
}

PrefsDbResult PrefsDatabase::Exec(const char* sql) {
  const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  return code == SQLITE_OK ? PrefsDbResult{} : Failure(code);
}

// Reads the first column of the first row. A query that yields no row counts as a failure, and
// `value` is then left as it was.
PrefsDbResult PrefsDatabase::QueryInt(const char* sql, long long& value) {
  Statement statement;
  if (PrefsDbResult result = Prepare(sql, statement); !result.ok()) return result;
  const int code = sqlite3_step(statement.get());
  if (code != SQLITE_ROW) return Failure(code);
  value = sqlite3_column_int64(statement.get(), 0);
  return {};
}

PrefsDbResult PrefsDatabase::Failure(int code) const {
  PrefsDbResult result;
  // Extended codes keep the primary code in the low byte: 266, a read error, masks to 10,
  // SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      result.kind = PrefsDbResult::Kind::kCorrupt;
      break;
    case SQLITE_IOERR:
      result.kind = PrefsDbResult::Kind::kIoError;
      break;
    default:
      result.kind = PrefsDbResult::Kind::kFailed;
      break;
  }
  // Without a connection there is no message to ask for, so the general text for the code is used.
  result.reason = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  return result;
}

}  // namespace engine::detail
