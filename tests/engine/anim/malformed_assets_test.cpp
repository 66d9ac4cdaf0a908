// Controller, clip and skeleton files with mistakes: one clear line naming file and key, the
// rest of the file still loads, nothing crashes.
#include <gtest/gtest.h>

#include "engine/anim/clip_data.h"
#include "engine/anim/controller_data.h"
#include "engine/anim/skeleton_data_reader.h"
#include "tests/engine/anim/anim_fixture.h"

namespace engine::testing {
namespace {

// Feeds faulty JSON to the controller, clip and skeleton parsers and checks that the log names the
// mistake. A row pairs a text with the message it must cause: the file name handed to the parser,
// the path of the key, then the complaint. Rows run in a World of their own, so a message logged
// for one row cannot satisfy another. Two tests go further and check what survives: a clip with
// good and bad entries side by side, and a controller loaded from a file and played.
struct Case {
  const char* text;
  const char* logged;
};

TEST(MalformedAssetsTest, ControllerMistakesAreNamedByKey) {
  // A state's own name and speed are reported by index, as in states[1].name, but its transitions
  // by the state's name, as in states.A.transitions[0]. An exit time alone is enough for a
  // transition, so the row with "exitTime" fails only on its target. The speed 1e300 is valid JSON
  // and fits a double, but is beyond the range of a float.
  const Case cases[] = {
      {"[1, 2]", "c.json: expected a JSON object"},
      {"{\"states\": [", "c.json: malformed JSON: "},
      {"{}", "c.json: states: a controller needs at least one state"},
      {R"({"states": [{"name": "A"}], "extra": 1})", "c.json: extra: unknown key"},
      {R"({"parameters": [{"name": "x", "type": "Colour"}], "states": [{"name": "A"}]})",
       "c.json: parameters[0].type: expected \"Trigger\", \"Bool\", \"Int\" or \"Float\""},
      {R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
       "c.json: states.A.transitions[0].to: no state \"B\""},
      {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
       "c.json: states.A.transitions[0]: a transition needs conditions or an exit time"},
      {R"({"parameters": [{"name": "t", "type": "Trigger"}], "states": [{"name": "A"}],
          "anyState": [{"to": "A", "conditions": [{"parameter": "t", "mode": "Greater", "threshold": 1}]}]})",
       "c.json: anyState[0].conditions[0].mode: this mode does not fit a Trigger parameter"},
      {R"({"parameters": [{"name": "n", "type": "Int"}], "states": [{"name": "A"}],
          "anyState": [{"to": "A", "conditions": [{"parameter": "n", "mode": "Equals"}]}]})",
       "c.json: anyState[0].conditions[0].threshold: an Int condition compares with a threshold"},
      {R"({"states": [{"name": "A", "speed": 1e300}]})",
       "c.json: states[0].speed: expected a finite number"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})",
       "c.json: states[1].name: a state needs a name of its own"},
      {R"({"states": [{"name": "A"}], "entry": "Z"})",
       "c.json: entry: expected the name of a state"},
  };
  for (const Case& c : cases) {
    World world;
    // The result is not looked at, so this test says nothing about what the parser returns for
    // such texts.
    auto data = detail::ParseControllerText(c.text, "c.json");
    EXPECT_TRUE(world.log.Contains(LogType::Error, c.logged)) << c.text << "\n" << world.log.Dump();
  }
}

TEST(MalformedAssetsTest, ClipMistakesAreNamedByKeyAndTheRestLoads) {
  // Values are refused rather than bent to fit: 1.5 is not rounded for an int argument, and a time
  // of -1 is not moved to the start.
  const Case cases[] = {
      {R"({"curves": [{"path": "A", "property": "colour", "keys": [{"time": 0, "value": 1}]}]})",
       "a.json: curves[0].property: expected one of position, rotation, scale, sprite, enabled, "
       "alpha"},
      {R"({"curves": [{"property": "position", "keys": [{"time": 0, "value": [1]}]}]})",
       "a.json: curves[0].keys[0].value: expected [x, y] or [x, y, z]"},
      {R"({"curves": [{"property": "enabled", "keys": [{"time": -1, "value": true}]}]})",
       "a.json: curves[0].keys[0].time: a key cannot come before the clip's start"},
      {R"({"curves": [{"property": "alpha", "keys": []}]})",
       "a.json: curves[0].keys: expected a list of at least one"},
      {R"({"events": [{"time": 0.5}]})",
       "a.json: events[0].function: an event names the method it calls"},
      {R"({"events": [{"function": "f", "int": 1, "string": "x"}]})",
       "a.json: events[0]: an event takes at most one of int, float, string"},
      {R"({"events": [{"function": "f", "int": 1.5}]})",
       "a.json: events[0].int: expected a whole number"},
      {R"({"length": -2})", "a.json: length: a length cannot be negative"},
  };
  for (const Case& c : cases) {
    World world;
    auto clip = detail::ParseClipText(c.text, "a.json");
    // A mistake inside a clip never costs the whole clip: each of these rows must still yield one.
    ASSERT_NE(clip, nullptr) << c.text;
    EXPECT_TRUE(world.log.Contains(LogType::Error, c.logged)) << c.text << "\n" << world.log.Dump();
  }

  World world;
  // One good and one bad entry in each list: the second key has a text for its time, the second
  // event a number for its function.
  auto clip = detail::ParseClipText(
      R"({"curves": [{"property": "scale", "keys": [{"time": 1, "value": [2, 2]}, {"time": "x", "value": [1, 1]}]}],
          "events": [{"function": "f_Ok", "time": 0.2}, {"function": 7}]})",
      "a.json");
  ASSERT_EQ(clip->curves.size(), 1u);
  EXPECT_EQ(clip->curves[0].keys.size(), 1u) << "the good key stays";
  ASSERT_EQ(clip->events.size(), 1u);
  // No length is given, so it comes from what was kept: the key at 1 s lies later than the event
  // at 0.2 s.
  EXPECT_EQ(clip->length, 1.0f);
}

TEST(MalformedAssetsTest, SkeletonMistakesAreNamedByKey) {
  // A parent must stand earlier in the list than its child, so "Hand" is unknown when "Tip" is
  // read. Clips inside a skeleton file do not take the "events" key that clip files accept, and
  // they are keyed by name, so a list of them is refused.
  const Case cases[] = {
      {R"({"parts": [{"name": "Tip", "parent": "Hand"}]})",
       "s.json: parts[0].parent: no part \"Hand\" before this one"},
      {R"({"parts": [{"name": "A/B"}]})", "s.json: parts[0].name: a part needs a name of its own"},
      {R"({"animations": {"Tap": {"events": []}}})", "s.json: animations.Tap.events: unknown key"},
      {R"({"animations": []})", "s.json: animations: expected an object of clips by name"},
  };
  for (const Case& c : cases) {
    World world;
    auto data = detail::ParseSkeletonText(c.text, "s.json");
    EXPECT_TRUE(world.log.Contains(LogType::Error, c.logged)) << c.text << "\n" << world.log.Dump();
  }
}

TEST(MalformedAssetsTest, AControllerFileWithMistakesStillPlaysWhatItCan) {
  World world(AnimWorld());
  auto* controller = Resources::Load<RuntimeAnimatorController>("Animators/broken");
  // A controller with mistakes still loads; compare the missing file at the end, which gives null.
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(world.log.Contains(
      LogType::Error, "broken.controller.json: states.A.clip: no clip \"Animators/none\""));
  EXPECT_TRUE(world.log.Contains(
      LogType::Error, "broken.controller.json: states.A.transitions[1].to: no state \"Nowhere\""));
  EXPECT_TRUE(world.log.Contains(
      LogType::Error, "broken.controller.json: states[1].speed: a speed cannot be negative"));
  // The clip that A names was not found, and it must leave no null entry in this list.
  EXPECT_TRUE(controller->animationClips().empty());

  auto* go = GameObject::Create("Thing");
  auto* animator = go->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(controller);
  // Set before the first frame has run; the trigger must still be there when the animator first
  // updates.
  animator->SetTrigger("go");
  world.RunFrames(2);
  // The transition to "Nowhere" is lost, but the trigger still leads to B, so one bad transition
  // does not take the good ones with it.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("B"));

  EXPECT_EQ(Resources::Load<RuntimeAnimatorController>("Animators/missing"), nullptr);
}

}  // namespace
}  // namespace engine::testing
