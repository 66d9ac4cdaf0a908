// Input: what the frame makes of the raw events the backend queues.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input/input_backend.h"
#include "engine/testing/world.h"
#include "platform/exceptions.h"

namespace engine {
namespace {

using detail::InputBackend;

// Mouse button 0 as letters: D down this frame, H held, U up this frame.
std::string Button0() {
  // Letters are added in a fixed order, so a state has one spelling: a press reads "DH", a release
  // "U", and a release by one of two fingers "HU".
  std::string s;
  if (Input::GetMouseButtonDown(0)) s += 'D';
  if (Input::GetMouseButton(0)) s += 'H';
  if (Input::GetMouseButtonUp(0)) s += 'U';
  return s;
}

// The same letters for a key; one that is neither held nor just released gives an empty string.
std::string Key(KeyCode key) {
  std::string s;
  if (Input::GetKeyDown(key)) s += 'D';
  if (Input::GetKey(key)) s += 'H';
  if (Input::GetKeyUp(key)) s += 'U';
  return s;
}

// Runs `frames` frames and notes `read()` after each.
template <class Read>
std::vector<std::string> Frames(testing::World& world, int frames, Read read) {
  // One frame at a time, because the down and up flags last a single frame and would be missed if
  // several ran before a read.
  std::vector<std::string> seen;
  for (int i = 0; i < frames; ++i) {
    world.RunFrames(1);
    seen.push_back(read());
  }
  return seen;
}

using Seen = std::vector<std::string>;

TEST(InputTest, DownAndUpLastExactlyOneFrame) {
  testing::World world;
  InputBackend::MouseButtonDown(0, {100, 50});
  // The press takes effect when a frame runs, not when it is queued; the two frames after it show
  // the button as held only.
  EXPECT_EQ(Frames(world, 3, Button0), (Seen{"DH", "H", "H"}));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 50, 0));
  InputBackend::MouseButtonUp(0, {110, 60});
  EXPECT_EQ(Frames(world, 2, Button0), (Seen{"U", ""}));
  EXPECT_EQ(Input::mousePosition(), Vector3(110, 60, 0));

  // Button 0 is up by now, so its empty reading shows that a press of button 1 does not leak into
  // it.
  InputBackend::MouseButtonDown(1, {0, 0});
  world.RunFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1)) << "mouse key codes read the buttons";
  EXPECT_EQ(Button0(), "");
}

TEST(InputTest, EventsQueuedTogetherAreSpreadOverFramesPerKeyButtonAndFinger) {
  testing::World world;
  // A scripted tap and a double key press, queued at once; B is independent of A.
  InputBackend::PointerDown(0, {10, 10});
  // Down and up of one finger cannot share a frame, or the game would never see the finger held;
  // the up waits for the next frame.
  InputBackend::PointerUp(0, {10, 10});
  InputBackend::KeyDown(KeyCode::A);
  InputBackend::KeyUp(KeyCode::A);
  InputBackend::KeyDown(KeyCode::A);
  InputBackend::KeyUp(KeyCode::A);
  InputBackend::KeyDown(KeyCode::B);

  // The columns are button 0, key A, key B and the touch count. Frame 1 takes the finger's press
  // and the first presses of A and B. Frame 2 takes both releases, and the lifted finger still
  // counts as a touch. Frames 3 and 4 take the second press and release of A, and in frame 5 only
  // B is held. B was queued last yet goes down in frame 1, since the waiting events of A do not
  // hold it back.
  EXPECT_EQ(Frames(world, 5,
                   [] {
                     return Button0() + "/" + Key(KeyCode::A) + "/" + Key(KeyCode::B) + "/" +
                            std::to_string(Input::touchCount());
                   }),
            (Seen{"DH/DH/DH/1", "U/U/H/1", "/DH/H/0", "/U/H/0", "//H/0"}));
  EXPECT_EQ(InputBackend::PendingCount(), 0u);
}

TEST(InputTest, TouchPhasesFollowTheFinger) {
  testing::World world;
  InputBackend::SetTouchSupported(true);
  EXPECT_TRUE(Input::touchSupported());
  InputBackend::PointerDown(3, {10, 10});
  InputBackend::PointerMove(3, {12, 15});  // moves in its first frame: still Began
  world.RunFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  // The argument is a place in the list of touches, not a finger id: finger 3 is found at index 0.
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 3);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vector2(12, 15));

  // A frame without events for the finger turns Began into Stationary and clears the delta.
  world.RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());

  // The delta is counted from the last frame's position: from (12, 15) by way of (20, 15) to (22,
  // 16) makes (10, 1).
  InputBackend::PointerMove(3, {20, 15});
  InputBackend::PointerMove(3, {22, 16});
  world.RunFrames(1);
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.deltaPosition, Vector2(10, 1)) << "the moves of one frame add up";

  // A cancelled touch stays listed for one frame, so that its phase can be read, and it also
  // releases mouse button 0. A frame later the list is empty and index 0 is out of range.
  InputBackend::PointerCancel(3, {22, 16});
  world.RunFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  world.RunFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), ArgumentOutOfRangeException);
}

TEST(InputTest, AFingerHeldDoesNotBlockATapByAnother) {
  testing::World world;
  InputBackend::PointerDown(1, {100, 100});
  // The first frame takes the press; the second lets its down flag lapse, so that a later D can
  // only come from the other finger.
  world.RunFrames(2);
  EXPECT_EQ(Button0(), "H");

  InputBackend::PointerDown(2, {500, 300});
  world.RunFrames(1);
  EXPECT_EQ(Button0(), "DH") << "the second finger's press is a new button 0 press";
  EXPECT_EQ(Input::mousePosition(), Vector3(500, 300, 0)) << "the pointer follows the last press";
  EXPECT_EQ(Input::touchCount(), 2);

  // Button 0 stands for both fingers here, so it can report a release and still be held in the
  // same frame.
  InputBackend::PointerUp(2, {500, 300});
  world.RunFrames(1);
  EXPECT_EQ(Button0(), "HU") << "released by one finger, still held by the other";

  InputBackend::PointerMove(1, {120, 90});
  world.RunFrames(1);
  EXPECT_EQ(Input::mousePosition(), Vector3(120, 90, 0)) << "the pointer follows the last move";
  EXPECT_EQ(Input::touchCount(), 1);

  // With no other finger down, this release also ends the hold: the reading is "U", not "HU".
  InputBackend::PointerUp(1, {120, 90});
  EXPECT_EQ(Frames(world, 2, Button0), (Seen{"U", ""}));
}

TEST(InputTest, KeysDownHeldUpAndAnyKey) {
  testing::World world;
  // A frame without input, as a baseline for the two any-key flags.
  world.RunFrames(1);
  EXPECT_FALSE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());

  InputBackend::KeyDown(KeyCode::Escape);
  world.RunFrames(1);
  EXPECT_EQ(Key(KeyCode::Escape), "DH");
  EXPECT_TRUE(Input::anyKey());
  EXPECT_TRUE(Input::anyKeyDown());

  InputBackend::KeyDown(KeyCode::Escape);  // the window repeats a held key
  world.RunFrames(1);
  EXPECT_EQ(Key(KeyCode::Escape), "H") << "a repeat is no new press";
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());

  // The release frame counts as no key held, so anyKey is already false while GetKeyUp is true.
  InputBackend::KeyUp(KeyCode::Escape);
  InputBackend::KeyUp(KeyCode::Space);  // never went down: ignored
  world.RunFrames(1);
  EXPECT_EQ(Key(KeyCode::Escape), "U");
  EXPECT_EQ(Key(KeyCode::Space), "");
  EXPECT_FALSE(Input::anyKey());

  InputBackend::PointerDown(0, {1, 1});
  world.RunFrames(1);
  EXPECT_TRUE(Input::anyKeyDown()) << "a finger is a mouse button, and so a key";
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
}

TEST(InputTest, TextTypedThisFrame) {
  testing::World world;
  // Text events are not spread over frames as presses are: both land in one frame, joined in the
  // order they were queued, with the two UTF-8 bytes of the accented letter intact. The next frame
  // starts empty again.
  InputBackend::Text("h\xC3\xA9");
  InputBackend::Text("llo");
  world.RunFrames(1);
  EXPECT_EQ(Input::inputString(), "h\xC3\xA9llo");
  world.RunFrames(1);
  EXPECT_EQ(Input::inputString(), "");

  // The two keys alone must add characters to the text, with no Text event queued. Return gives a
  // newline, although its key code is 13.
  InputBackend::KeyDown(KeyCode::Backspace);
  InputBackend::KeyDown(KeyCode::Return);
  world.RunFrames(1);
  EXPECT_EQ(Input::inputString(), "\b\n") << "text fields read editing keys from the text";
}

TEST(InputTest, MouseButtonsOutsideTheRangeAreRefused) {
  testing::World world;
  // Valid buttons run from 0 to kMouseButtons - 1, so the count itself is already refused. Reading
  // a wrong button throws, while queueing one does not.
  EXPECT_THROW(Input::GetMouseButton(-1), ArgumentException);
  EXPECT_THROW(Input::GetMouseButtonDown(Input::kMouseButtons), ArgumentException);
  InputBackend::MouseButtonDown(42, {0, 0});  // a backend's odd button is dropped
  world.RunFrames(1);
  EXPECT_FALSE(Input::anyKey());
}

TEST(InputTest, KeyCodesHaveTheFamiliarValuesAndNames) {
  struct Case {
    KeyCode key;
    int value;
    const char* name;
  };
  // The numbers are part of the recording format as well: a recorded Escape is written as key 27,
  // so a changed value would make old recordings replay other keys.
  const Case cases[] = {
      {KeyCode::Return, 13, "Return"},    {KeyCode::Escape, 27, "Escape"},
      {KeyCode::Alpha9, 57, "Alpha9"},    {KeyCode::Z, 122, "Z"},
      {KeyCode::Delete, 127, "Delete"},   {KeyCode::Keypad9, 265, "Keypad9"},
      {KeyCode::UpArrow, 273, "UpArrow"}, {KeyCode::PageDown, 281, "PageDown"},
      {KeyCode::F12, 293, "F12"},         {KeyCode::RightShift, 303, "RightShift"},
      {KeyCode::LeftAlt, 308, "LeftAlt"}, {KeyCode::Mouse2, 325, "Mouse2"}};
  for (const Case& c : cases) {
    // Value, name and the way back from the name are checked apart, as a wrong name table could
    // leave the numbers right.
    EXPECT_EQ(static_cast<int>(c.key), c.value) << c.name;
    EXPECT_EQ(EnumName(c.key), c.name);
    EXPECT_EQ(ParseEnum<KeyCode>(c.name), c.key);
  }
}

TEST(InputTest, ANewWorldStartsWithNoInput) {
  {
    // The inner block destroys the first world before the second is made. Input is reached through
    // static calls, so whatever is not reset would show up in the next world.
    testing::World world;
    InputBackend::KeyDown(KeyCode::A);
    InputBackend::PointerDown(0, {5, 5});
    world.RunFrames(1);
    InputBackend::KeyDown(KeyCode::B);  // still queued when the world ends
    InputBackend::SetTouchSupported(true);
  }
  testing::World world;
  // A frame has to run here: a leftover press of B would stay in the queue and be invisible to
  // anyKey until then.
  world.RunFrames(1);
  EXPECT_FALSE(Input::anyKey());
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vector3::zero());
  EXPECT_FALSE(Input::touchSupported());
  EXPECT_EQ(InputBackend::PendingCount(), 0u);
}

}  // namespace
}  // namespace engine
