/*
 * Works out, from a program's path, the asset folders of an installed copy, and accepts them only
 * when build.json is there.
 */
#include "app/install_layout.h"

#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::optional<InstallLayout> FindInstallLayout(const std::string& executable) {
  if (executable.empty()) return std::nullopt;
  // <prefix>/bin/nightlight -> <prefix>/share/nightlight
  const fs::path share = fs::path(executable).parent_path().parent_path() / "share" / "nightlight";
  std::error_code error;
  if (!fs::is_regular_file(share / "assets" / "build.json", error)) return std::nullopt;
  return InstallLayout{(share / "assets").string(), (share / "generated").string()};
}

std::string RunningExecutable() {
  std::error_code error;
  // On failure the result is an empty path, which FindInstallLayout answers with no layout instead
  // of a wrong one.
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

}  // namespace app
