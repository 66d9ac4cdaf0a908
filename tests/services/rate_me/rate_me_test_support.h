// A headless phone for the rate-me tests: Android, online, with the game's assets (the
// dialogue's text and the generated voice lines) and a language the test chooses.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/testing/world.h"
#include "localization/languages.h"
#include "platform/application.h"
#include "services/rate_me/rata_me_base_offer.h"

namespace Kedo::testing {

inline engine::testing::WorldOptions PhoneWorld(std::string dataDir = {}) {
  engine::testing::WorldOptions options;
  options.platform = engine::RuntimePlatform::Android;
  options.dataDir = std::move(dataDir);
  return options;
}

// The current language, lent to Languages as the localization manager would.
class TestLanguage {
 public:
  explicit TestLanguage(Language lang) : lang_(std::make_shared<Language>(lang)) {
    auto current = lang_;
    Languages::SetManager(
        {[current] { return *current; }, [current](Language next) { *current = next; }, nullptr});
  }
  void Set(Language lang) { *lang_ = lang; }

 private:
  std::shared_ptr<Language> lang_;
};

// An offer of this module after one room, into the dialogue's scene.
class RoomRateOffer : public RataMeBaseOffer {
 public:
  std::set<std::string> ScenesList() override { return {"Room"}; }
  std::optional<std::string> OfferScene() override { return "RateMeScene"; }
};

// A folder of its own, removed at the end of the scope (worlds cannot live side by side).
class TempFolder {
 public:
  explicit TempFolder(const std::string& name)
      : path_((std::filesystem::temp_directory_path() /
               (name + "_" + std::to_string(::getpid()) + "_" + std::to_string(++serial())))
                  .string()) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  static int& serial() {
    static int n = 0;
    return n;
  }
  std::string path_;
};

// Writes Resources/<path> under `assets`.
inline void WriteResource(const std::string& assets, const std::string& path,
                          const std::string& text) {
  const std::filesystem::path file = std::filesystem::path(assets) / "Resources" / path;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace Kedo::testing
