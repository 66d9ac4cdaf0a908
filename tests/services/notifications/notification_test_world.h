// A test world on the emulated Android with a fixed clock, and the plug-in's records file read
// back as JSON.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/testing/world.h"
#include "platform/application.h"
#include "platform/datetime.h"
#include "platform/remote_config.h"

namespace Kedo::testing {

inline constexpr std::int64_t kNowMs = 1'714'564'800'000;  // Wednesday 2024-05-01 12:00 UTC

class NotificationTest : public ::testing::Test {
 protected:
  // A (re)start of the game on the same data folder.
  engine::testing::World& Start(engine::RuntimePlatform platform = engine::RuntimePlatform::Android,
                                std::int64_t nowMs = kNowMs) {
    world_.reset();
    std::filesystem::create_directories(dataDir_);
    engine::testing::WorldOptions options;
    options.dataDir = dataDir_;
    options.platform = platform;
    world_ = std::make_unique<engine::testing::World>(options);
    engine::Application::SetPlatform(platform);
    engine::Clock::SetNow(engine::DateTime::FromUnixTimeMilliseconds(nowMs));
    return *world_;
  }
  void TearDown() override {
    world_.reset();
    engine::Clock::ClearNow();
    engine::Clock::ClearLocalOffset();
    std::filesystem::remove_all(dataDir_);
  }

  std::string PluginFile() const { return dataDir_ + "/native-notifications.json"; }
  // The plug-in's records ({"notifications": [...]}), empty when there is no file.
  nlohmann::ordered_json Scheduled() const {
    std::ifstream in(PluginFile());
    if (!in) return nlohmann::ordered_json::array();
    return nlohmann::ordered_json::parse(in).at("notifications");
  }
  std::vector<int> ScheduledIds() const {
    std::vector<int> ids;
    for (const auto& record : Scheduled()) ids.push_back(record.at("id").get<int>());
    return ids;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Loads the engine's remote settings from `json` and waits for their "updated" event.
  void LoadRemoteSettings(const std::string& json) {
    const std::string path = dataDir_ + "-remote.json";
    std::ofstream(path) << json;
    engine::RemoteConfigSettings settings;
    settings.settingsSource = path;
    settings.delaySeconds = 0;
    engine::RemoteConfigClient::SetSettings(settings);
    bool updated = false;
    auto listener = engine::Event<>::Listener([&updated] { updated = true; });
    engine::RemoteSettings::Updated() += listener;
    engine::RemoteSettings::ForceUpdate();
    // Waits for the worker's answer, not for a time: the frames only deliver it.
    for (int i = 0; i < 5000 && !updated; ++i) {
      world_->RunFrames(1);
      if (!updated) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::RemoteSettings::Updated() -= listener;
    std::filesystem::remove(path);
    ASSERT_TRUE(updated);
  }

  engine::testing::World& world() { return *world_; }

  // Messages of `type` that contain `text`.
  int CountOf(engine::LogType type, std::string_view text) const {
    int count = 0;
    for (const auto& m : world_->log.messages()) {
      if (m.type == type && m.message.find(text) != std::string::npos) ++count;
    }
    return count;
  }

  std::string dataDir_ =
      (std::filesystem::temp_directory_path() /
       ("nl-notifications-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
        "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
          .string();
  std::unique_ptr<engine::testing::World> world_;
};

}  // namespace Kedo::testing
