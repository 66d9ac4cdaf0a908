// Any bytes as the preference store on disk: the store opens or is set aside with a warning,
// reads give values or defaults, and a save works afterwards. Never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/static_state.h"

namespace {
namespace fs = std::filesystem;

// One folder for the whole run, in memory where the system has a tmpfs: SQLite's syncs then
// cost nothing, and the store is one reused file rather than a new folder per input.
struct FuzzFolder {
  FuzzFolder() {
    std::error_code ignored;
    const fs::path memory = "/dev/shm";
    const fs::path base = fs::is_directory(memory, ignored) ? memory : fs::temp_directory_path();
    path = base / ("nightlight-prefs-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(path);
  }
  ~FuzzFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FuzzFolder fuzzFolder;
  const fs::path& folder = fuzzFolder.path;
  engine::StaticState::ResetAll();
  engine::Debug::SetStderrEnabled(false);
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(folder, ignored))
    fs::remove_all(entry.path(), ignored);
  std::ofstream(folder / "prefs.sqlite", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Application::SetPersistentDataPath(folder.string());
  (void)engine::Prefs::GetInt("UID");
  (void)engine::Prefs::GetString("CurrentLanguage");
  engine::Prefs::SetInt("firstStartGame", 1);
  engine::Prefs::Save();
  if (engine::Prefs::GetInt("firstStartGame") != 1) std::abort();
  return 0;
}
