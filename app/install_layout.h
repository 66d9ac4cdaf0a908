// Where an installed game keeps its assets: next to the program, under the prefix it was
// installed to (<prefix>/bin/nightlight, <prefix>/share/nightlight/...). A program run from the
// build tree has no such folder and keeps the source tree's assets.
#pragma once

#include <optional>
#include <string>

namespace app {

struct InstallLayout {
  std::string assetsDir;     // <prefix>/share/nightlight/assets
  std::string generatedDir;  // <prefix>/share/nightlight/generated (the clips made at build time)
};

// The layout around the program `executable`, when its assets are there.
std::optional<InstallLayout> FindInstallLayout(const std::string& executable);

// The running program's own file ("/proc/self/exe"), or empty when it cannot be read.
std::string RunningExecutable();

}  // namespace app
