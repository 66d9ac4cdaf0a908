// Function names read from a module's own symbol table: found for an address inside a function,
// and nothing (but no failure) for anything the table does not cover or a file that is not one.
#include "engine/core/log/file_symbols.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// C linkage keeps the symbol name unmangled, so the table holds exactly the text that the tests
// compare with.
extern "C" [[gnu::noinline]] int nl_file_symbols_probe(int value) {
  // Together with noinline, the empty asm keeps the compiler from optimizing calls to the function
  // away.
  asm volatile("");
  return value * 3 + 1;
}

namespace engine::detail {
namespace {

// `address` as the executable's file numbers it.
std::uintptr_t InExecutableFile(const void* address) {
  // Symbol tables hold addresses from before loading, so the load offset of the module is taken
  // off: with an offset of 0x5000, a function running at 0x5120 is 0x120 in the file.
  Dl_info info{};
  void* map = nullptr;
  EXPECT_NE(dladdr1(address, &info, &map, RTLD_DL_LINKMAP), 0);
  return reinterpret_cast<std::uintptr_t>(address) - static_cast<const link_map*>(map)->l_addr;
}

std::vector<char> ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The process id keeps test runs at the same time from sharing a file. The stream is a temporary,
// closed before the path is returned, so the bytes can be read at once. The caller removes the
// file.
std::string WriteTemp(const std::string& name, const std::vector<char>& bytes) {
  const auto path = std::filesystem::path(::testing::TempDir()) /
                    ("nightlight_" + name + "-" + std::to_string(::getpid()));
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
  return path.string();
}

TEST(FileSymbolsTest, NamesTheFunctionHoldingEachAddress) {
  const std::uintptr_t probe =
      InExecutableFile(reinterpret_cast<const void*>(&nl_file_symbols_probe));
  // The addresses are unsorted and one is repeated, so each name must land in the frame that asked
  // for it.
  std::vector<FileFrame> frames = {{probe, {}}, {probe + 1, {}}, {0, {}}, {probe, {}}};
  NameFromSymbolTable("/proc/self/exe", frames);
  EXPECT_EQ(frames[0].name, "nl_file_symbols_probe");
  EXPECT_EQ(frames[1].name, "nl_file_symbols_probe") << "inside, not only at the start";
  EXPECT_EQ(frames[2].name, "") << "no function at address 0";
  EXPECT_EQ(frames[3].name, "nl_file_symbols_probe") << "the same address twice";
  EXPECT_EQ(nl_file_symbols_probe(1), 4);
}

TEST(FileSymbolsTest, FilesWithoutAReadableTableNameNothing) {
  const std::vector<char> executable = ReadAll("/proc/self/exe");
  ASSERT_GT(executable.size(), 4096u);
  // 64 bytes is the size of a 64-bit ELF header: the file announces tables that are not there.
  std::vector<char> headerOnly(executable.begin(), executable.begin() + 64);
  // The header is whole, but the file stops midway, so offsets it gives may point past the end.
  std::vector<char> half(executable.begin(),
                         executable.begin() + static_cast<long>(executable.size() / 2));
  std::vector<char> foreign = executable;
  // Only the class byte changes; everything else is still a complete executable.
  foreign[EI_CLASS] = ELFCLASSNONE;
  const std::string paths[] = {
      "/nonexistent/nightlight",
      WriteTemp("empty", {}),
      WriteTemp("text", {'h', 'e', 'l', 'l', 'o', '\n'}),
      WriteTemp("header-only", headerOnly),
      WriteTemp("half", half),
      WriteTemp("foreign-class", foreign),
  };
  const std::uintptr_t probe =
      InExecutableFile(reinterpret_cast<const void*>(&nl_file_symbols_probe));
  for (const std::string& path : paths) {
    // A new frame for each path, so a name found for one file cannot show up under the next.
    std::vector<FileFrame> frames = {{probe, {}}};
    NameFromSymbolTable(path.c_str(), frames);
    EXPECT_EQ(frames[0].name, "") << path;
    if (!path.starts_with("/nonexistent")) std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace engine::detail
