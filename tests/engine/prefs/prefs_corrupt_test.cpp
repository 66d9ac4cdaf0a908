// An unreadable store is set aside under a dated name, and the game goes on with defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/prefs.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

using testing::FileNames;
using testing::RawDatabase;
using testing::ReadFile;
using testing::WriteFile;

// Damages the store on disk, opens it again and checks that the game gets usable values, that the
// old file survives under a dated name and that its replacement works. RawDatabase and WriteFile
// change the file behind the store's back, Restart begins a new session, and SetAsideNames finds
// what was moved away. The stamps made here bracket that moment: they run from year down to second
// with fixed widths, so comparing them as text compares them as times.
std::string UtcStampNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// The same size and seed give the same bytes, so a test can make the expected contents again
// instead of keeping a copy.
std::string Garbage(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    seed = seed * 1103515245u + 12345u;
    // Takes bits 16 to 23, because the lowest bits of such a generator repeat after a few steps.
    // The unsigned arithmetic may wrap freely.
    c = static_cast<char>(seed >> 16);
  }
  return bytes;
}

// The names of set-aside stores in `folder`, oldest first.
std::vector<std::string> SetAsideNames(const std::string& folder) {
  // The last group allows a counter after the stamp, for a name that is already taken. The match
  // covers the whole name, so a companion ending in "-wal" is not counted as a second store.
  static const std::regex kName(R"(prefs\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::vector<std::string> names;
  for (const std::string& name : FileNames(folder)) {
    if (std::regex_match(name, kName)) names.push_back(name);
  }
  return names;
}

using PrefsCorruptTest = testing::PrefsSessionTest;

TEST_F(PrefsCorruptTest, AnUnreadableStoreIsSetAsideAndAFreshOneTakesOver) {
  // The damage is made by functions because each has to work in the fresh folder that the loop
  // moves to first.
  const struct {
    const char* what;
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {"garbage bytes, with a garbage log",
       [this] {
         WriteFile(folder() / "prefs.sqlite", Garbage(3000, 1));
         WriteFile(folder() / "prefs.sqlite-wal", Garbage(500, 2));
       },
       "file is not a database"},
      {"another program's database",
       [this] {
         RawDatabase other(folder() / "prefs.sqlite");
         other.Exec(
             "CREATE TABLE scores (player TEXT, points INTEGER);"
             "INSERT INTO scores VALUES ('mia', 3)");
       },
       "another schema"},
      {"a table named prefs of another shape",
       [this] {
         // The table has the right name but other columns, so a check of the name alone would
         // accept it.
         RawDatabase other(folder() / "prefs.sqlite");
         other.Exec("CREATE TABLE prefs (k, v)");
       },
       "another schema"},
      {"a store cut short",
       [this] {
         Restart();
         // 200 values of 100 characters make over 20000 bytes. Half of the file still begins with
         // an intact header, so it passes for a database and the damage shows only further in.
         for (int i = 0; i < 200; ++i) {
           Prefs::SetString("key " + std::to_string(i), std::string(100, 'x'));
         }
         Prefs::Save();
         EndSession();  // folds the log into the file
         const std::string path = folder() / "prefs.sqlite";
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
       },
       "malformed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MoveToFreshFolder();
    c.make();
    // Both files are read before the restart, which may move them away.
    const std::string original = ReadFile(folder() / "prefs.sqlite");
    const std::string originalLog = ReadFile(folder() / "prefs.sqlite-wal");
    const std::string before = UtcStampNow();

    testing::World& world = Restart();
    EXPECT_EQ(Prefs::GetInt("level", 7), 7);
    EXPECT_FALSE(Prefs::HasKey("key 1"));
    // Taken after the first reads, so the bracket holds whether the store is opened by the restart
    // or by a read.
    const std::string after = UtcStampNow();

    const std::vector<std::string> setAside = SetAsideNames(folder().path());
    ASSERT_EQ(setAside.size(), 1u) << ::testing::PrintToString(FileNames(folder().path()));
    // What remains starts with 15 characters of stamp, eight digits, a dash and six digits; a
    // counter may follow, which the comparisons cut off.
    const std::string stamp = setAside[0].substr(std::string("prefs.sqlite.corrupt-").size());
    EXPECT_LE(before, stamp.substr(0, 15)) << "named by UTC time";
    EXPECT_GE(after, stamp.substr(0, 15));
    EXPECT_EQ(ReadFile(folder() / setAside[0]), original) << "kept exactly as found";
    EXPECT_EQ(ReadFile(folder() / (setAside[0] + "-wal")), originalLog);

    // Two reads have been made by now, but the store is set aside and reported once.
    EXPECT_EQ(world.log.Count("set aside"), 1) << world.log.Dump();
    const std::string expected = "set aside the unreadable store " + (folder() / "prefs.sqlite") +
                                 " as " + setAside[0] + " (";
    EXPECT_TRUE(world.log.Contains(LogType::Warning, expected)) << world.log.Dump();
    EXPECT_TRUE(world.log.Contains(LogType::Warning, c.reason)) << world.log.Dump();

    // The replacement has to keep values across a session, and the next start must have nothing to
    // report about it.
    Prefs::SetInt("level", 3);
    Prefs::Save();
    testing::World& restarted = Restart();
    EXPECT_EQ(Prefs::GetInt("level"), 3);
    EXPECT_FALSE(restarted.log.Contains("Prefs")) << restarted.log.Dump();
  }
}

TEST_F(PrefsCorruptTest, DamageFoundWhileSavingMovesEveryValueToAFreshStore) {
  testing::World& world = Restart();
  Prefs::SetInt("level", 1);
  Prefs::SetString("name", "Mia");
  Prefs::Save();
  {
    // Another writer breaks the file under the open store: the table now starts past its end.
    RawDatabase other(folder() / "prefs.sqlite");
    // The raised schema version tells the open connection that its cached schema is out of date.
    // Without it, that connection could go on using the old root page and miss the damage.
    const long long version = other.QueryInt("PRAGMA schema_version");
    other.Exec(
        "PRAGMA writable_schema = ON;"
        "UPDATE sqlite_schema SET rootpage = 9999 WHERE name = 'prefs';"
        "PRAGMA schema_version = " +
        std::to_string(version + 1));
  }
  Prefs::SetInt("level", 2);
  Prefs::Save();
  EXPECT_EQ(SetAsideNames(folder().path()).size(), 1u);
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "saving the current values to a fresh store"))
      << world.log.Dump();
  // The save succeeded in the end, so the log holds a warning and no error.
  EXPECT_FALSE(world.log.Contains(LogType::Error, "Prefs")) << world.log.Dump();

  Restart();
  EXPECT_EQ(Prefs::GetInt("level"), 2);
  EXPECT_EQ(Prefs::GetString("name"), "Mia") << "unchanged values move over too";
}

TEST_F(PrefsCorruptTest, EntriesOfAShapeNeverWrittenAreSkippedWithAWarning) {
  Restart();
  Prefs::SetInt("level", 4);
  Prefs::Save();
  {
    RawDatabase other(folder() / "prefs.sqlite");
    // The second column gives the kind: 0 for an int, 1 for a float, 2 for a string. 4294967296 is
    // 2^32 and does not fit 32 bits; 1e300 is far above the largest float, about 3.4e38.
    other.Exec(
        "INSERT INTO prefs VALUES ('text as int', 0, 'x'), ('too big', 0, 4294967296),"
        "('blob as string', 2, x'00'), ('too big a float', 1, 1e300)");
  }
  testing::World& world = Restart();
  EXPECT_EQ(Prefs::GetInt("level"), 4);
  for (const char* key : {"text as int", "too big", "blob as string", "too big a float"}) {
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
  }
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "Prefs: ignored 4 entries")) << world.log.Dump();
  // Bad entries are passed over one by one. They do not condemn the store, and "level" beside them
  // is still read.
  EXPECT_TRUE(SetAsideNames(folder().path()).empty());
}

TEST_F(PrefsCorruptTest, ASecondSetAsideKeepsTheFirst) {
  WriteFile(folder() / "prefs.sqlite", Garbage(2000, 3));
  Restart();
  // The read makes sure that the store has been opened, and so set aside, before the session ends.
  Prefs::GetInt("level");
  EndSession();
  WriteFile(folder() / "prefs.sqlite", Garbage(2000, 4));
  Restart();
  Prefs::GetInt("level");

  const std::vector<std::string> setAside = SetAsideNames(folder().path());
  ASSERT_EQ(setAside.size(), 2u) << ::testing::PrintToString(FileNames(folder().path()));
  std::vector<std::string> contents = {ReadFile(folder() / setAside[0]),
                                       ReadFile(folder() / setAside[1])};
  // The order of the names is not what is tested, so both lists are sorted and just the contents
  // are compared.
  std::sort(contents.begin(), contents.end());
  std::vector<std::string> expected = {Garbage(2000, 3), Garbage(2000, 4)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(contents, expected);
}

}  // namespace
}  // namespace engine
