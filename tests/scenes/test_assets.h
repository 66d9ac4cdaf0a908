// Worlds for the fade and start-up tests: assets folders put together per test (a fixture's scenes,
// the game's real templates, project settings of the test's choice), and a probe that counts
// what the screen fade tells its receivers.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/testing/world.h"
#include "scenes/fade/service_fade.h"

namespace Kedo::testing {

// A temporary assets folder, removed with the object.
class TestAssets {
 public:
  TestAssets() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nightlight-assets-XXXXXX").string();
    if (mkdtemp(pattern.data())) root_ = pattern;
  }
  ~TestAssets() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  TestAssets(const TestAssets&) = delete;
  TestAssets& operator=(const TestAssets&) = delete;

  // Everything of tests/fixtures/<name>.
  TestAssets& Fixture(std::string_view name) {
    std::filesystem::copy(std::string(NIGHTLIGHT_TEST_FIXTURES) + "/" + std::string(name), root_,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    return *this;
  }
  // A file of the game's own assets/ folder, at the same place.
  TestAssets& Real(std::string_view relative) {
    const std::filesystem::path to = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(
        std::string(NIGHTLIGHT_SOURCE_DIR) + "/assets/" + std::string(relative), to,
        std::filesystem::copy_options::overwrite_existing);
    return *this;
  }
  TestAssets& Write(std::string_view relative, std::string_view text) {
    const std::filesystem::path to = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(to.parent_path());
    std::ofstream(to) << text;
    return *this;
  }
  const std::string& path() const { return root_; }

  engine::testing::WorldOptions World(std::string scene) const {
    engine::testing::WorldOptions options;
    options.assetsDir = root_;
    options.sceneName = std::move(scene);
    return options;
  }

 private:
  std::string root_;
};

// The fade fixture's bright scenes with the game's real "FadeScreen" template.
inline void FadeAssets(TestAssets& assets) {
  assets.Fixture("fade").Real("Resources/FadeScreen.prefab.json");
}

// Counts the fade's receiver events; registers itself while it lives.
struct FadeProbe : IFadeCallbackReceiver {
  int dark = 0;
  int visible = 0;
  FadeProbe() { ServiceFade::AddReceiver(this); }
  ~FadeProbe() override { ServiceFade::RemoveReceiver(this); }
  FadeProbe(const FadeProbe&) = delete;
  FadeProbe& operator=(const FadeProbe&) = delete;
  void OnScreenBeganToGetDark() override { ++dark; }
  void OnScreenBecameFullyVisible() override { ++visible; }
};

}  // namespace Kedo::testing
