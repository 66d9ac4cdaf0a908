// Worlds for the localization tests: an assets folder with project settings, text tables and
// small voice clips made on the spot, and an https server that serves text tables.
#pragma once

#include <httplib.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/testing/world.h"
#include "tests/engine/net/test_certificate.h"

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
    options.sceneName = std::move(scene);
    options.runStartupHooks = startup;
    return options;
  }
  const std::string& path() const { return root_; }

 private:
  std::string root_;
};

// An https server on 127.0.0.1 that answers GET <path> with the body set for it (404 otherwise);
// while held, answers wait until released (or 10 s).
class TextServer {
 public:
  explicit TextServer(const std::string& folder)
      : certificate_(engine::testing::MakeTestCertificate(folder)),
        server_(certificate_.certificateFile.c_str(), certificate_.keyFile.c_str()) {
    server_.set_keep_alive_max_count(1);
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits_;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (held_.load() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      std::lock_guard lock(mutex_);
      const auto found = bodies_.find(req.path);
      if (found == bodies_.end()) {
        res.status = 404;
        res.set_content("gone", "text/plain");
        return;
      }
      res.set_content(found->second, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TextServer() {
    held_.store(false);
    server_.stop();
    thread_.join();
  }
  TextServer(const TextServer&) = delete;
  TextServer& operator=(const TextServer&) = delete;

  std::string Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
  }
  void Serve(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    bodies_[path] = std::move(body);
  }
  void Hold(bool held) { held_.store(held); }
  int hits() const { return hits_.load(); }
  const std::string& certificatePem() const { return certificate_.certificatePem; }

 private:
  engine::testing::TestCertificate certificate_;
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<int> hits_{0};
  std::atomic<bool> held_{false};
  std::mutex mutex_;
  std::map<std::string, std::string> bodies_;
};

// Frames until `done` holds or `seconds` of wall-clock time pass (the network runs in real time).
template <class Predicate>
bool RunUntilReal(engine::testing::World& world, Predicate done, double seconds = 10.0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    world.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace Kedo::testing
