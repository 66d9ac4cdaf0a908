// Files written whole: a new file, a replaced one, and the failures that must keep the old file.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/testing/world.h"
#include "platform/application.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(FilesTest, WritesANewFileAndReplacesItWholeWithNothingLeftAside) {
  testing::World world;
  const std::string path = Application::temporaryCachePath() + "/record.json";
  Files::WriteAtomically(path, "{\"first\": 1}");
  EXPECT_EQ(Read(path), "{\"first\": 1}");
  Files::WriteAtomically(path, std::string("a\0b", 3));
  EXPECT_EQ(Read(path), std::string("a\0b", 3)) << "the bytes as given, a shorter file";
  Files::WriteAtomically(path, "");
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// Each failure names its step and the path, keeps what was there and leaves no aside file.
TEST(FilesTest, AFailedWriteOrReplaceThrowsAndKeepsTheOldFile) {
  testing::World world;
  const std::string folder = Application::temporaryCachePath();
  struct Case {
    std::string path;
    const char* step;
  };
  // A folder that is not there; a path that is a folder with something in it (the rename fails).
  fs::create_directories(folder + "/taken/inside");
  const Case cases[] = {{folder + "/missing/record.json", "cannot write"},
                        {folder + "/taken", "cannot replace"}};
  for (const Case& c : cases) {
    try {
      Files::WriteAtomically(c.path, "new");
      ADD_FAILURE() << c.path << " was written";
    } catch (const fs::filesystem_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.step), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
      EXPECT_TRUE(e.code()) << c.path;
    }
    EXPECT_FALSE(fs::exists(c.path + ".tmp")) << c.path;
  }
  EXPECT_TRUE(fs::is_directory(folder + "/taken/inside")) << "the old entry is untouched";

  // The aside name taken by a folder: the write fails and the old file is whole.
  const std::string kept = folder + "/kept.json";
  Files::WriteAtomically(kept, "old");
  fs::create_directories(kept + ".tmp/inside");
  EXPECT_THROW(Files::WriteAtomically(kept, "new"), fs::filesystem_error);
  EXPECT_EQ(Read(kept), "old");
}

}  // namespace
}  // namespace engine
