// The chain: strike-out of reported steps and the next-index rule, the idle timer that plays the
// next remaining hint once per idle period, the room clock, and the last hint's 35 s rule.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/world.h"
#include "hints/a_events_hints_controller.h"
#include "hints/a_hints_controller.h"
#include "platform/time.h"

namespace game {
namespace {

using engine::testing::World;

// A chain of five hints that count how often each plays.
class CountingChain : public AHintsController {
 public:
  std::vector<int> plays = std::vector<int>(5, 0);

 protected:
  void AddFunctionsToChain() override {
    chainOfFuncts.clear();
    for (size_t i = 0; i < plays.size(); ++i) {
      chainOfFuncts.push_back([this, i] {
        ++plays[i];
        return 0.0f;
      });
    }
  }
};
NL_REGISTER_COMPONENT(CountingChain, "test");

CountingChain* StartChain(World& world) {
  auto* chain = engine::GameObject::Create("Hints")->AddComponent<CountingChain>();
  world.RunFrames(1);  // Start: the chain is built, both timers run
  return chain;
}

// Runs until `seconds` after the chain's first frame.
void RunToRoomTime(World& world, double seconds) {
  const double start = world.frameStep();
  while (engine::Time::time() < start + seconds - 1e-4) world.RunFrames(1);
}

std::vector<bool> Remaining(const CountingChain& chain) {
  std::vector<bool> remaining;
  for (const auto& hint : chain.chainOfFuncts) remaining.push_back(static_cast<bool>(hint));
  return remaining;
}

TEST(HintChainTest, ReportsStrikeOutTheirStepsAndTheNextHintIsTheFirstLeft) {
  struct Report {
    std::vector<int32_t> steps;  // one step goes through tapOn, several through tapOnMas
    int32_t next;
    std::vector<bool> remaining;
  };
  const std::vector<Report> reports = {
      {{2}, 0, {true, true, false, true, true}},
      {{0}, 1, {false, true, false, true, true}},
      {{0}, 1, {false, true, false, true, true}},  // done already: stays done
      {{9}, 1, {false, true, false, true, true}},  // not a step of this chain
      {{1, 3}, 4, {false, false, false, false, true}},
      {{4}, 4, {false, false, false, false, false}},  // all done: the last index
  };
  World world;
  CountingChain* chain = StartChain(world);
  for (const Report& report : reports) {
    if (report.steps.size() == 1)
      AEventsHintsController::PostEventTapOn(report.steps[0]);
    else
      AEventsHintsController::PostEventTapOn(report.steps);
    EXPECT_EQ(chain->indexAction, report.steps.back());
    EXPECT_EQ(chain->indexNextHint, report.next) << "after " << report.steps.back();
    EXPECT_EQ(Remaining(*chain), report.remaining) << "after " << report.steps.back();
  }
}

TEST(HintChainTest, TheNextRemainingHintPlaysOnceAfterFourIdleSeconds) {
  World world;
  CountingChain* chain = StartChain(world);
  RunToRoomTime(world, 3.9);
  EXPECT_EQ(chain->plays[0], 0);
  RunToRoomTime(world, 4.1);
  EXPECT_EQ(chain->plays, (std::vector<int>{1, 0, 0, 0, 0}));
  EXPECT_EQ(world.log.Count("START HINT!!!! -0"), 1);
  EXPECT_FALSE(chain->timerWork) << "the idle count stops until the next report";
  EXPECT_EQ(chain->timer, 0);

  RunToRoomTime(world, 10);
  EXPECT_EQ(chain->plays, (std::vector<int>{1, 0, 0, 0, 0}));
  AEventsHintsController::PostEventTapOn(std::vector<int32_t>{0, 2});
  EXPECT_TRUE(chain->timerWork);
  RunToRoomTime(world, 13.9);
  EXPECT_EQ(chain->plays[1], 0);
  RunToRoomTime(world, 14.1);
  EXPECT_EQ(chain->plays, (std::vector<int>{1, 1, 0, 0, 0}));
  EXPECT_EQ(world.log.Count("START HINT!!!! -2"), 1) << "the log names the latest step";

  // A second report in the idle period starts the count again.
  AEventsHintsController::PostEventTapOn(1);
  RunToRoomTime(world, 16);
  AEventsHintsController::PostEventTapOn(1);
  RunToRoomTime(world, 19.9);
  EXPECT_EQ(chain->plays[3], 0);
  RunToRoomTime(world, 20.1);
  EXPECT_EQ(chain->plays, (std::vector<int>{1, 1, 0, 1, 0}));
}

TEST(HintChainTest, TheRoomClockCountsToThirtyAndTheLastHintWaitsForThirtyFive) {
  {
    World world;
    CountingChain* chain = StartChain(world);
    RunToRoomTime(world, 10.5);
    EXPECT_EQ(chain->mainTimer, 11) << "counted at once, then every second";
    AEventsHintsController::PostEventTapOn(std::vector<int32_t>{0, 1, 2, 3});
    EXPECT_EQ(chain->timerMaxTime, 35 - 11);
    RunToRoomTime(world, 20);
    EXPECT_EQ(chain->mainTimer, 11) << "the room clock stops with only the last step left";
    // The idle count restarts at the report (10.5 s) and runs to 35 - 11 from 1.
    RunToRoomTime(world, 33.4);
    EXPECT_EQ(chain->plays[4], 0);
    RunToRoomTime(world, 33.6);
    EXPECT_EQ(chain->plays[4], 1);
  }
  {
    World world;
    CountingChain* chain = StartChain(world);
    RunToRoomTime(world, 45);
    EXPECT_EQ(chain->mainTimer, 30) << "the room clock ends at 30";
    AEventsHintsController::PostEventTapOn(std::vector<int32_t>{0, 1, 2, 3});
    EXPECT_EQ(chain->timerMaxTime, 5) << "late in the visit the last hint waits the usual time";
    RunToRoomTime(world, 48.9);
    EXPECT_EQ(chain->plays[4], 0);
    RunToRoomTime(world, 49.1);
    EXPECT_EQ(chain->plays[4], 1);
  }
}

TEST(HintChainTest, AReportBeyondTheChainStopsItsTimersWithoutAHint) {
  World world;
  CountingChain* chain = StartChain(world);
  world.RunFor(1);
  AEventsHintsController::PostEventTapOn(7);
  RunToRoomTime(world, 40);
  EXPECT_EQ(world.log.Count("START HINT!!!! -7"), 1);
  EXPECT_EQ(chain->plays, (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(chain->mainTimer, 6) << "every routine stopped at the idle timer's end";
}

TEST(HintChainTest, ADisabledChainHearsNoReports) {
  World world;
  CountingChain* chain = StartChain(world);
  chain->SetEnabled(false);
  AEventsHintsController::PostEventTapOn(0);
  EXPECT_TRUE(chain->chainOfFuncts[0]);
  chain->SetEnabled(true);
  AEventsHintsController::PostEventTapOn(0);
  EXPECT_FALSE(chain->chainOfFuncts[0]);
}

}  // namespace
}  // namespace game
