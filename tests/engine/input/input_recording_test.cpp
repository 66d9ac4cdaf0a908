// The input-recording file: what a run hands its frames comes back from the file as the same
// events in the same frames, and a file that is not a recording is refused with its line.
#include "engine/core/input/input_recording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/input/input_backend.h"
#include "engine/testing/world.h"
#include "platform/screen.h"
#include "platform/time.h"

namespace engine {
namespace {

using detail::InputEvent;
using Kind = InputEvent::Kind;

// Runs a small world with a recorder open, queues input between frames, then loads the saved file
// and compares it with a table of expected entries. A second test skips the disk and hands text
// straight to the parser, first a set of bad files and then a good one without an end line. The
// recorder has to be open before the frames run, and it is closed with the last frame number
// before the replay loads the same path.
TEST(InputRecordingTest, EveryKindOfEventComesBackInItsFrame) {
  testing::World world;
  const std::string file = world.MakeTemporaryFolder() + "/run.input";
  detail::InputRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Open(file, {"ios", Screen::width(), Screen::height(), 99}, error)) << error;
  // An empty frame 1, so that what is queued next is taken in frame 2 and the file must carry real
  // frame numbers.
  world.RunFrames(1);
  // 700/3 has no finite decimal form, so the file must keep enough digits for the same float to
  // come back.
  detail::InputBackend::PointerDown(0, {10.25f, 700.0f / 3.0f});
  detail::InputBackend::PointerDown(1, {20, 30});
  detail::InputBackend::PointerUp(0, {11, 12});  // waits a frame: finger 0 went down already
  // Text that would upset a line of space-separated fields: a space, the percent sign that starts
  // an escape, and one character of three UTF-8 bytes.
  detail::InputBackend::Text("a b%\xE2\x98\xBE");
  detail::InputBackend::KeyDown(KeyCode::Escape);
  // Focus, pause and size do not go through the input queue, yet they must be recorded in the same
  // frame, in this order.
  world.SendApplicationFocus(false);
  world.SendApplicationPause(true);
  Screen::SetSize(800, 600);
  // Frame 2 takes all that is queued but the release of finger 0; frame 3 takes that release.
  world.RunFrames(2);
  detail::InputBackend::MouseButtonDown(1, {-4, 5});
  detail::InputBackend::MouseMove({6, 7});
  detail::InputBackend::PointerCancel(1, {8, 9});
  world.RunFrames(1);
  recorder.Close(Time::frameCount());

  detail::InputReplay replay;
  ASSERT_TRUE(replay.Load(file, error)) << error;
  EXPECT_EQ(replay.header().platform, "ios");
  // The header keeps the size given at Open; the later change to 800 x 600 is an entry of its own.
  EXPECT_EQ(replay.header().width, 1280);
  EXPECT_EQ(replay.header().seed, 99u);
  EXPECT_EQ(replay.lastFrame(), 4);
  // For focus, pause and size entries the last two fields are filler, which the loop below skips.
  struct Expected {
    int frame;
    detail::InputReplay::Entry::Kind kind;
    Kind input;
    int id;
  };
  using E = detail::InputReplay::Entry::Kind;
  const Expected expected[] = {
      {2, E::Input, Kind::PointerDown, 0},
      {2, E::Input, Kind::PointerDown, 1},
      {2, E::Input, Kind::Text, 0},
      {2, E::Input, Kind::KeyDown, 27},
      {2, E::Focus, Kind::Text, 0},
      {2, E::Pause, Kind::Text, 0},
      {2, E::Size, Kind::Text, 0},
      {3, E::Input, Kind::PointerUp, 0},
      {4, E::Input, Kind::MouseButtonDown, 1},
      {4, E::Input, Kind::MouseMove, 0},
      {4, E::Input, Kind::PointerCancel, 1},
  };
  // Must stop the test on a mismatch, as the loop indexes the entries by the length of the table.
  ASSERT_EQ(replay.entries().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const auto& entry = replay.entries()[i];
    EXPECT_EQ(entry.frame, expected[i].frame);
    EXPECT_EQ(entry.kind, expected[i].kind);
    if (entry.kind != E::Input) continue;
    EXPECT_EQ(entry.input.kind, expected[i].input);
    EXPECT_EQ(entry.input.id, expected[i].id);
  }
  const auto& down = replay.entries()[0].input.position;
  EXPECT_EQ(down.x, 10.25f);
  EXPECT_EQ(down.y, 700.0f / 3.0f) << "positions read back exactly";
  EXPECT_EQ(replay.entries()[2].input.text, "a b%\xE2\x98\xBE");
  EXPECT_FALSE(replay.entries()[4].value) << "focus lost";
  EXPECT_TRUE(replay.entries()[5].value) << "paused";
  EXPECT_EQ(replay.entries()[6].width, 800);
}

TEST(InputRecordingTest, AFileThatIsNotARecordingIsRefusedWithItsLine) {
  const std::string head = "nightlight-input 1\nplatform desktop\nsize 1560 720\nseed 1\n";
  struct Case {
    std::string text;
    const char* error;
  };
  // The message must contain the given text, which may be only its beginning. Missing header lines
  // show up only at the end of the text, so that case names no line number. Button 16 and key 0
  // lie just outside their ranges.
  const Case cases[] = {
      {"", "1: not an input recording"},
      {"nightlight-input 2\n", "1: not an input recording"},
      {"nightlight-input 1\n1 down 0 1 1\n", "2: the platform, size and seed lines come before"},
      {"nightlight-input 1\nplatform web\n", "2: the platform is desktop, android or ios"},
      {"nightlight-input 1\nsize 0 5\n", "2: a size is two whole numbers from 1 to 16384"},
      {"nightlight-input 1\nseed -1\n", "2: the seed is a whole number"},
      {"nightlight-input 1\nplatform ios\n", "the platform, size and seed lines are missing"},
      {head + "0 down 0 1 1\n", "5: a line starts with its frame"},
      {head + "3 down 0 1 1\n2 up 0 1 1\n", "6: frame 2 comes after frame 3"},
      {head + "3 jump 0 1 1\n", "5: unknown event 'jump'"},
      {head + "3 down 0 1\n", "5: 'down' takes 3 values"},
      {head + "3 down 2000 1 1\n", "5: a finger is a whole number from 0 to 1023"},
      {head + "3 down 0 nan 1\n", "5: a position must be two finite numbers"},
      {head + "3 mousedown 16 1 1\n", "5: a mouse button is a whole number from 0 to 15"},
      {head + "3 keydown 0\n", "5: a key is a key code from 1 to 511"},
      {head + "3 text a%2\n", "5: text is written with %XX"},
      {head + "3 pause yes\n", "5: 'pause' is 1 or 0"},
      {head + "3 size 10\n", "5: 'size' takes 2 values"},
      {head + "3 end\n4 down 0 1 1\n", "6: nothing may follow the end line"},
      {head + "3 down 0 1 1\nplatform ios\n", "6: 'platform' belongs before the events"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    detail::InputReplay replay;
    std::string error;
    EXPECT_FALSE(replay.Parse(c.text, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // Nothing half read may stay behind: in the case where frame 2 follows frame 3, the first
    // event was valid, and still no entry is left.
    EXPECT_TRUE(replay.entries().empty());
  }
  // A run that died has no end line: its replay goes on a while past the last event.
  detail::InputReplay replay;
  std::string error;
  // The comment, the blank line and the carriage return before the last newline must all be
  // accepted. The last event is in frame 7, so the replay ends the fixed number of frames after 7.
  ASSERT_TRUE(replay.Parse(head + "# a comment\n\n7 keydown 27\r\n", error)) << error;
  EXPECT_EQ(replay.lastFrame(), 7 + detail::InputReplay::kFramesAfterCutOff);
}

}  // namespace
}  // namespace engine
