// A temporary assets folder for the localization tests and benchmarks: project settings, text
// tables and small voice clips made on the spot.
#pragma once

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/testing/world.h"
#include "localization/init_localization.h"

namespace Kedo::testing {

// A temporary assets folder, removed with the object.
class LocalizationAssets {
 public:
  LocalizationAssets() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nightlight-l10n-XXXXXX").string();
    if (mkdtemp(pattern.data())) root_ = pattern;
  }
  ~LocalizationAssets() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  LocalizationAssets(const LocalizationAssets&) = delete;
  LocalizationAssets& operator=(const LocalizationAssets&) = delete;

  LocalizationAssets& Write(std::string_view relative, std::string_view text) {
    const std::filesystem::path to = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(to.parent_path());
    std::ofstream(to, std::ios::binary) << text;
    return *this;
  }
  // Project settings with these offered languages (JSON array text) and extra fields.
  LocalizationAssets& Settings(std::string_view languages, std::string_view extra = "",
                               std::string_view format = "JsonSingleRoot") {
    return Write("Resources/ProjectSettings.asset.json",
                 std::string(R"({"locale_text_format": ")") + std::string(format) +
                     R"(", "available_languages": )" + std::string(languages) +
                     (extra.empty() ? "" : ", ") + std::string(extra) + "}");
  }
  // A packaged table "LanguageText/Text<lower-case language>" with one entry per pair.
  LocalizationAssets& Table(std::string_view lowerLanguage,
                            const std::vector<std::pair<std::string, std::string>>& entries) {
    return Write("Resources/LanguageText/Text" + std::string(lowerLanguage) + ".json",
                 TableJson(entries));
  }
  // A quiet 16-bit mono clip of `seconds` at `folder`/`name`.wav under Resources.
  LocalizationAssets& Clip(std::string_view folder, std::string_view name, double seconds = 0.1) {
    return Write("Resources/" + std::string(folder) + "/" + std::string(name) + ".wav",
                 Wav(seconds));
  }

  static std::string TableJson(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string json = R"({"data":[)";
    for (size_t i = 0; i < entries.size(); ++i) {
      json += (i ? "," : "") + std::string(R"({"key":")") + entries[i].first + R"(","text":")" +
              entries[i].second + R"("})";
    }
    return json + "]}";
  }

  static std::string Wav(double seconds) {
    const int rate = 8000;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string out;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](uint16_t v) {
      out.push_back(static_cast<char>(v & 0xFF));
      out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
      u16(static_cast<uint16_t>(static_cast<int16_t>(2000.0 * std::sin(i * 0.2))));
    }
    return out;
  }

  engine::testing::WorldOptions World(std::string scene = "TestScene", bool startup = true) const {
    engine::testing::WorldOptions options;
    options.assetsDir = root_;
    // Only the clips written here: the game's generated voices and button sounds would fill
    // the tables that the tests count on being empty or small.
    options.generatedAssetsDir = root_;
    options.sceneName = std::move(scene);
    options.runStartupHooks = startup;
    return options;
  }
  const std::string& path() const { return root_; }

 private:
  std::string root_;
};

// Start-up loads this language instead of the host's: tests must not depend on the desktop
// locale they run under.
struct StartLanguage {
  explicit StartLanguage(Language lang = Language::English) {
    InitLocalization::SetStartLanguage(lang);
  }
  ~StartLanguage() { InitLocalization::SetStartLanguage(Language::None); }
  StartLanguage(const StartLanguage&) = delete;
  StartLanguage& operator=(const StartLanguage&) = delete;
};

}  // namespace Kedo::testing
