// Analytics: what the SDK and the engine's service write, line by line, and their switches.
#include "platform/analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/testing/world.h"
#include "platform/datetime.h"

namespace engine {
namespace {

// Runs the two analytics writers in a test world, then reads back the files they wrote and
// compares them entry by entry. Each writer names its own file through logPath(), and Lines parses
// every line as a separate JSON document, so a malformed line throws and fails the test. Ordered
// JSON keeps the keys as they stand in the file, which lets the tests compare dump() text exactly.
// A file that cannot be opened gives an empty vector, caught by the size check before any
// indexing.
std::vector<nlohmann::ordered_json> Lines(const std::string& path) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

TEST(AnalyticsSdkTest, EventsAndScreenViewsAreWrittenAsJsonLinesInOrder) {
  testing::World world;
  // 1'714'564'800 seconds is noon UTC on 2024-05-01 and the last 016 are milliseconds; fixing the
  // clock allows an exact match on the time text.
  Clock::SetNow(DateTime::FromUnixTimeMilliseconds(1'714'564'800'016));
  world.RunFrames(2);
  AnalyticsSdk::LogEvent("StartApplication");
  const AnalyticsParameter params[] = {{"level", std::int64_t{3}}, {"score", 2.5}, {"name", "abc"}};
  AnalyticsSdk::LogEvent("LevelComplete", params);
  AnalyticsSdk::SetCurrentScreen("MainMenu", "game.scene");
  AnalyticsSdk::SetAnalyticsCollectionEnabled(false);
  AnalyticsSdk::LogEvent("Dropped");

  const auto lines = Lines(AnalyticsSdk::logPath());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(
      lines[0].dump(),
      R"({"time":"2024-05-01T12:00:00.016Z","frame":2,"event":"StartApplication","params":{}})");
  EXPECT_EQ(lines[1]["params"].dump(), R"({"level":3,"score":2.5,"name":"abc"})");
  EXPECT_EQ(lines[2]["event"], "screen_view");
  EXPECT_EQ(lines[2]["params"].dump(), R"({"screen_class":"game.scene","screen_name":"MainMenu"})");
  Clock::ClearNow();
}

TEST(EngineAnalyticsTest, CustomEventsCarryTheirValuesTheUserAndOneDeviceLine) {
  testing::World world;
  EXPECT_EQ(Analytics::CustomEvent("LogScreen", {{"screen", std::string("MainMenu")}}),
            AnalyticsResult::Ok);
  EXPECT_EQ(Analytics::CustomEvent("Promo", {{"count", 3}, {"share", 0.1f}}), AnalyticsResult::Ok);
  Analytics::SetLimitUserTracking(true);
  EXPECT_EQ(Analytics::CustomEvent("CloseApplication"), AnalyticsResult::Ok);
  EXPECT_EQ(Analytics::CustomEvent(""), AnalyticsResult::InvalidData);
  Analytics::SetEnabled(false);
  EXPECT_EQ(Analytics::CustomEvent("Dropped"), AnalyticsResult::AnalyticsDisabled);

  const auto lines = Lines(Analytics::logPath());
  // Three accepted events and the device line ahead of them make four; the empty name and the
  // event sent after SetEnabled(false) add nothing.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "deviceStats");
  EXPECT_GT(lines[0]["device"]["processorCount"].get<int>(), 0);
  EXPECT_EQ(lines[1]["values"].dump(), R"({"screen":"MainMenu"})");
  // Widened to double, 0.1f would print as 0.10000000149011612, so the writer has to keep the
  // short float form.
  EXPECT_EQ(lines[2]["values"].dump(), R"({"count":3,"share":0.1})");
  EXPECT_EQ(lines[1]["user"].get<std::string>().size(), 32u);
  EXPECT_EQ(lines[1]["user"], lines[2]["user"]);
  // The limit was switched on after the second event, so the user is missing from the last line
  // alone.
  EXPECT_FALSE(lines[3].contains("user"));
}

TEST(EngineAnalyticsTest, WithoutDeviceStatsThereIsNoDeviceLine) {
  testing::World world;
  Analytics::SetDeviceStatsEnabled(false);
  Analytics::CustomEvent("StartApplication");
  const auto lines = Lines(Analytics::logPath());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "StartApplication");
}

}  // namespace
}  // namespace engine
