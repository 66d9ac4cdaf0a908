// The preference store: typed values across restarts, deletes, what a save writes, failed saves.
#include "platform/prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

using testing::FileNames;
using testing::RawDatabase;

using Value = std::variant<int, float, std::string>;

// Sets preferences through the static Prefs calls, ends the session and starts another on the same
// folder, and checks what the disk kept. Store writes a variant through the setter of the type it
// holds and ExpectStored reads it back through all three getters, so the round-trip table needs
// only one row per case. Each test calls Restart before it touches Prefs, because the fixture
// starts without a world; a later Restart drops whatever was not saved. Where the file itself
// matters, a RawDatabase changes, reads or locks it from outside the session.
void Store(const std::string& key, const Value& value) {
  if (const int* i = std::get_if<int>(&value)) Prefs::SetInt(key, *i);
  if (const float* f = std::get_if<float>(&value)) Prefs::SetFloat(key, *f);
  if (const std::string* s = std::get_if<std::string>(&value)) Prefs::SetString(key, *s);
}

// The stored value comes back through its own getter, and every other getter gives its default.
void ExpectStored(const std::string& key, const Value& value) {
  SCOPED_TRACE("key \"" + key + "\"");
  EXPECT_TRUE(Prefs::HasKey(key));
  const int* i = std::get_if<int>(&value);
  const float* f = std::get_if<float>(&value);
  const std::string* s = std::get_if<std::string>(&value);
  // None of the defaults 4711, 0.5f and "fallback" occurs as a value in the table, so a getter
  // that converts is caught: for the int 3, GetFloat must give 0.5f and not 3.0f.
  EXPECT_EQ(Prefs::GetInt(key, 4711), i ? *i : 4711);
  // Bit for bit, so that NaN, -0 and denormals count too.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Prefs::GetFloat(key, 0.5f)),
            std::bit_cast<std::uint32_t>(f ? *f : 0.5f));
  EXPECT_EQ(Prefs::GetString(key, "fallback"), s ? *s : "fallback");
}

using PrefsTest = testing::PrefsSessionTest;

TEST_F(PrefsTest, TypedValuesSurviveARestart) {
  const struct {
    std::string key;
    Value value;
  } rows[] = {
      {"level", 3},
      {"best", std::numeric_limits<int>::max()},
      {"worst", std::numeric_limits<int>::min()},
      {"volume", 0.25f},
      {"negative zero", -0.0f},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"huge", -std::numeric_limits<float>::max()},
      {"endless", std::numeric_limits<float>::infinity()},
      {"not a number", std::numeric_limits<float>::quiet_NaN()},
      {"name", std::string("Łucja 🌙 夜")},
      {"empty", std::string()},
      {"with nul", std::string("a\0b", 3)},
      {"'); DROP TABLE prefs; --", std::string("' OR 1=1; --")},
      {"", 1},
      {"ночь", 0},
  };
  Restart();
  // First save another type under every key, so the restart shows each key retyped on disk.
  for (const auto& row : rows) Prefs::SetString(row.key, "old");
  // The "name" row ends as a string, so "old" alone would leave its type the same in both saves;
  // the int 5 makes it change type too.
  Prefs::SetInt("name", 5);
  Prefs::Save();
  for (const auto& row : rows) Store(row.key, row.value);
  Prefs::Save();

  Restart();
  for (const auto& row : rows) ExpectStored(row.key, row.value);
  EXPECT_FALSE(Prefs::HasKey("never set"));
  EXPECT_EQ(Prefs::GetInt("never set", 9), 9);
  EXPECT_EQ(Prefs::GetFloat("never set"), 0.0f);
  EXPECT_EQ(Prefs::GetString("never set"), "");
  EXPECT_FALSE(world().log.Contains(LogType::Warning, "Prefs")) << world().log.Dump();
}

TEST_F(PrefsTest, UnsavedChangesAreGoneAfterARestart) {
  Restart();
  Prefs::SetInt("level", 1);
  Prefs::SetInt("kept", 1);
  Prefs::Save();
  // Three kinds of unsaved change follow the save: an overwrite, a new key and a delete. Each must
  // be undone by the restart.
  Prefs::SetInt("level", 2);
  Prefs::SetString("name", "Mia");
  Prefs::DeleteKey("kept");
  EXPECT_EQ(Prefs::GetInt("level"), 2) << "changes show at once";
  EXPECT_FALSE(Prefs::HasKey("kept"));

  Restart();
  EXPECT_EQ(Prefs::GetInt("level"), 1);
  EXPECT_FALSE(Prefs::HasKey("name"));
  EXPECT_TRUE(Prefs::HasKey("kept"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("level"));

  Restart();
  EXPECT_EQ(Prefs::GetInt("level"), 1) << "an unsaved DeleteAll leaves the disk alone";
}

TEST_F(PrefsTest, DeletesReachTheDiskWithTheNextSave) {
  Restart();
  for (const char* key : {"a", "b", "c"}) Prefs::SetInt(key, 1);
  Prefs::Save();
  Prefs::DeleteKey("b");
  // A delete of a key that was never set shares the save with a real one and must not keep it from
  // the disk.
  Prefs::DeleteKey("never set");
  Prefs::Save();

  Restart();
  EXPECT_TRUE(Prefs::HasKey("a"));
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_TRUE(Prefs::HasKey("c"));
  Prefs::DeleteAll();
  Prefs::SetInt("a", 5);  // set again after DeleteAll in the same save: the set must win
  Prefs::SetInt("d", 4);
  Prefs::Save();

  Restart();
  EXPECT_EQ(Prefs::GetInt("a"), 5);
  // "c" was on disk and is not set again, so its absence shows that DeleteAll reached the file
  // along with the later sets.
  EXPECT_FALSE(Prefs::HasKey("c"));
  EXPECT_EQ(Prefs::GetInt("d"), 4);
}

TEST_F(PrefsTest, EachSessionReadsTheStoreOfItsDataFolder) {
  Restart();
  Prefs::SetInt("level", 1);
  Prefs::Save();
  // Ends the first session before the second world is built, so the two never overlap. The fixture
  // keeps the folder, which lets the last Restart find level 1 again.
  EndSession();
  {
    testing::World elsewhere;  // a fresh data folder of its own
    EXPECT_FALSE(Prefs::HasKey("level"));
    Prefs::SetInt("level", 2);
    Prefs::Save();
  }
  Restart();
  EXPECT_EQ(Prefs::GetInt("level"), 1);
}

TEST_F(PrefsTest, ReadingAndSavingNothingCreatesNoFile) {
  Restart();
  EXPECT_EQ(Prefs::GetInt("level", 2), 2);
  EXPECT_FALSE(Prefs::HasKey("level"));
  // Deleting a key that does not exist leaves nothing to write, so the save after it must not
  // create the database either.
  Prefs::DeleteKey("level");
  Prefs::Save();
  EXPECT_TRUE(FileNames(folder().path()).empty());
}

TEST_F(PrefsTest, ASaveWritesOnlyWhatChangedSinceTheLastSave) {
  Restart();
  Prefs::SetInt("x", 1);
  Prefs::SetInt("y", 1);
  Prefs::Save();
  // Opened only after the first save: sqlite3_open creates a missing file, and the UPDATE needs
  // the table to exist.
  RawDatabase other(folder() / "prefs.sqlite");
  // Another writer changes x behind the game's back; a save that rewrote x would undo that.
  other.Exec("UPDATE prefs SET value = 5 WHERE key = 'x'");
  Prefs::SetInt("y", 2);
  Prefs::Save();
  EXPECT_EQ(other.QueryInt("SELECT value FROM prefs WHERE key = 'x'"), 5);
  EXPECT_EQ(other.QueryInt("SELECT value FROM prefs WHERE key = 'y'"), 2);
}

TEST_F(PrefsTest, AFailedSaveKeepsTheValuesAndTheNextSaveWritesThem) {
  testing::World& world = Restart();
  Prefs::SetInt("level", 1);
  Prefs::Save();
  {
    RawDatabase other(folder() / "prefs.sqlite");
    other.Exec("BEGIN IMMEDIATE");  // holds the write lock, as another process might

    Prefs::Save();
    EXPECT_FALSE(world.log.Contains("Prefs")) << "with nothing to write a save takes no lock";

    Prefs::SetInt("level", 2);
    Prefs::Save();
    EXPECT_TRUE(world.log.Contains(LogType::Error, "database is locked")) << world.log.Dump();
    EXPECT_TRUE(world.log.Contains(LogType::Error, folder() / "prefs.sqlite"));
    EXPECT_EQ(Prefs::GetInt("level"), 2);
    // Releases the write lock. Nothing is set between here and the next save, so that save writes
    // level 2 only if the failed one left it marked as unsaved.
    other.Exec("COMMIT");
  }
  // Drops the lock error logged above, so that the next check sees only the second save.
  world.log.Clear();
  Prefs::Save();
  EXPECT_FALSE(world.log.Contains("Prefs")) << world.log.Dump();

  Restart();
  EXPECT_EQ(Prefs::GetInt("level"), 2);
}

}  // namespace
}  // namespace engine
