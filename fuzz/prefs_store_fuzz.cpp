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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const fs::path folder = [] {
    fs::path p =
        fs::temp_directory_path() / ("nightlight-prefs-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(p);
    return p;
  }();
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
