// A game killed in the middle of saving leaves the store whole, at its last committed save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

constexpr char kFirstKey = 'a';
constexpr char kLastKey = 'z';

std::string KeyOf(char letter) { return std::string(1, letter); }

bool logFailed = false;  // the child's own copy; set by its log listener

// The child: saves generation after generation (every key set to the generation number) until
// it is killed, reporting each generation through `report` once its save has returned. Touches
// no test framework state and leaves through _exit only.
[[noreturn]] void SaveGenerationsUntilKilled(const std::string& folder, int report) {
  Application::SetPersistentDataPath(folder);
  Debug::logMessageReceived().Add([](const LogMessage& message) {
    if (message.type != LogType::Log) logFailed = true;
  });
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int generation = Prefs::GetInt(KeyOf(kFirstKey));
  while (std::chrono::steady_clock::now() < giveUp) {
    ++generation;
    for (char key = kFirstKey; key <= kLastKey; ++key) Prefs::SetInt(KeyOf(key), generation);
    Prefs::Save();
    if (logFailed) _exit(2);
    if (write(report, &generation, sizeof generation) != sizeof generation) _exit(3);
  }
  _exit(4);  // never killed: the parent is gone
}

// The last generation the child reported, or `fallback` when it reported none.
int LastReported(int pipe, int fallback) {
  int generation = fallback;
  for (int next; read(pipe, &next, sizeof next) == sizeof next;) generation = next;
  return generation;
}

using PrefsCrashTest = testing::PrefsSessionTest;

TEST_F(PrefsCrashTest, AKillDuringSavesLeavesTheLastCommittedGeneration) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int committed = 0;  // the generation the store held after the previous round
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    EndSession();  // no open connection may cross the fork
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      SaveGenerationsUntilKilled(folder().path(), pipeEnds[1]);
    }
    close(pipeEnds[1]);
    // Half the rounds let the child save at least once, so that most kills land inside a
    // save loop; the others may also hit it while it opens the store.
    // Nothing between fork and kill may leave the test early, or the child would outlive it.
    if (int first = 0; round % 2 == 1 && read(pipeEnds[0], &first, sizeof first) == sizeof first) {
      committed = first;
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child stopped by itself with status " << status;
    const int reported = LastReported(pipeEnds[0], committed);
    close(pipeEnds[0]);

    testing::World& world = Restart();
    // Generation 0: nothing saved yet, every key still missing.
    const int generation = Prefs::GetInt(KeyOf(kFirstKey));
    for (char key = kFirstKey; key <= kLastKey; ++key) {
      ASSERT_EQ(Prefs::GetInt(KeyOf(key)), generation) << "key " << key;
    }
    // A save that returned is on disk; the one the kill interrupted may or may not be.
    EXPECT_TRUE(generation == reported || generation == reported + 1)
        << "store at " << generation << ", last save returned " << reported;
    EXPECT_FALSE(world.log.Contains("Prefs")) << world.log.Dump();
    committed = generation;
  }
  EXPECT_GT(committed, 0) << "no round got to save";
}

}  // namespace
}  // namespace engine
