// The scene tool: what a description expands to, the mistakes it names, and the way it writes.
#include <gtest/gtest.h>

#include "tools/scene_tool/description.h"
#include "tools/scene_tool/json_writer.h"

namespace scenetool {
namespace {

// Expands a description under the file name test.yaml and hands back the content of its single
// output, with that output's path if the caller asks. A wrong count is reported by EXPECT, since
// ASSERT can't be used in a function that returns a value. The test therefore runs on, and the
// null returned for an empty list keeps front() from being called on nothing.
Json OnlyOutput(const std::string& yaml, std::string* path = nullptr) {
  const auto outputs = Expand(YAML::Load(yaml), "test.yaml", ".");
  EXPECT_EQ(outputs.size(), 1u);
  if (outputs.empty()) return nullptr;
  if (path) *path = outputs.front().path;
  return outputs.front().content;
}

// Three layers meet here: picture, then star which uses it, then the entry under each. The later
// layer wins field by field, so S1 has star's sprite but still picture's sortingOrder 0, while S2
// changes only sortingOrder to 4 and keeps the sprite.
TEST(SceneToolTest, PiecesMergeFieldByFieldAndEachPlacesOneObjectPerEntry) {
  std::string path;
  const Json scene = OnlyOutput(R"(
scene: room
pieces:
  picture: {rotation: 0, scale: 1, components: {SpriteRenderer: {sortingOrder: 0, sprite: a}}}
  star: {use: picture, components: {SpriteRenderer: {sprite: Sprites/star}}}
objects:
  - use: star
    each:
      - {name: S1, position: [1, 2, 3], rotation: 10}
      - {name: S2, scale: [2, 3, 1], components: {SpriteRenderer: {sortingOrder: 4}}}
)",
                                &path);
  EXPECT_EQ(path, "scenes/room.scene.json");
  // Short forms are written out in full: rotation 10 becomes a turn about z, [0, 0, 10], and scale
  // 1 becomes [1, 1, 1]. S2 gives no position, so its transform has no such key rather than a zero
  // one.
  const Json expected = Json::parse(R"({"objects": [
    {"name": "S1", "transform": {"position": [1, 2, 3], "rotation": [0, 0, 10], "scale": [1, 1, 1]},
     "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 0, "sprite": "Sprites/star"}}]},
    {"name": "S2", "transform": {"rotation": [0, 0, 0], "scale": [2, 3, 1]},
     "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": 4, "sprite": "Sprites/star"}}]}
  ]})");
  EXPECT_EQ(scene, expected);
}

TEST(SceneToolTest, ComponentsTemplatesAndChildrenKeepTheSceneFormat) {
  // The list takes a component in three forms: a bare type, a map from the type to its fields, and
  // the full form with type, enabled and fields. "#Button" needs its quotes because a plain YAML
  // scalar can't begin with #.
  const Json scene = OnlyOutput(R"(
scene: s
objects:
  - name: Root
    active: false
    components:
      - AudioListener
      - {Camera: {orthographicSize: 3.6}}
      - {type: C_Menu, enabled: false, fields: {m_Speed: 2}}
    children:
      - {template: ui/back_button, name: Back, overrides: {"#Button": {interactable: false}}}
)");
  // A component without fields gets no fields key, and enabled sits beside fields, not among them.
  // Overrides pass through as they were written.
  const Json expected = Json::parse(R"({"objects": [{"name": "Root", "active": false,
    "components": [{"type": "AudioListener"}, {"type": "Camera", "fields": {"orthographicSize": 3.6}},
                   {"type": "C_Menu", "enabled": false, "fields": {"m_Speed": 2}}],
    "children": [{"template": "ui/back_button", "name": "Back",
                  "overrides": {"#Button": {"interactable": false}}}]}]})");
  EXPECT_EQ(scene, expected);
}

TEST(SceneToolTest, ResourcesGoUnderResourcesWithTheirKindsExtension) {
  const auto outputs = Expand(YAML::Load(R"(
pieces:
  hop: {length: 0.6, loop: false, curves: [{path: Body, property: position}]}
templates:
  rooms/lamp: {name: Lamp, position: [1, 0]}
controllers:
  Animators/Kid/kid: {entry: Idle, states: [{name: Idle}]}
clips:
  Animators/Kid/hop: {use: hop, loop: true}
skeletons:
  Skeletons/moon: {parts: [{name: Moon}], animations: {moon: {use: hop}}}
)"),
                              "t.yaml", ".");
  // The checks below go by index, so a wrong count has to stop the test here. Pieces are only
  // material for the other sections and make no output of their own.
  ASSERT_EQ(outputs.size(), 4u);
  EXPECT_EQ(outputs[0].path, "Resources/rooms/lamp.prefab.json");
  EXPECT_EQ(outputs[0].content,
            Json::parse(R"({"name": "Lamp", "transform": {"position": [1, 0]}})"));
  EXPECT_EQ(outputs[1].path, "Resources/Animators/Kid/kid.controller.json");
  EXPECT_EQ(outputs[2].path, "Resources/Animators/Kid/hop.anim.json");
  // The clip's own loop: true beats the piece's false, while the length below comes from the piece
  // untouched.
  EXPECT_EQ(outputs[2].content["loop"], true);
  EXPECT_EQ(outputs[2].content["length"], 0.6);
  EXPECT_EQ(outputs[3].path, "Resources/Skeletons/moon.skeleton.json");
  // A use nested inside a skeleton's animations is resolved too, not only one at the top of a
  // resource.
  EXPECT_EQ(outputs[3].content["animations"]["moon"]["length"], 0.6);
}

// Controllers and clips made from shared motions: states, parameters and curves keyed by name
// merge with the motion's, a null drops a motion's curve, keys may be [time, value] pairs.
TEST(SceneToolTest, ControllersAndClipsFromMotionsMergeByName) {
  // The clip uses hop, which in turn uses rest. Curves merge by name, but the keys of one curve
  // are replaced as a whole: Rig position ends with hop's two keys, not with rest's key added to
  // them.
  const auto outputs = Expand(YAML::Load(R"(
pieces:
  rest: {curves: {Rig position: [[0, [0, 0, 0]]], Rig/Head rotation: [[0, [0, 0, 0]]]}}
  hop: {use: rest, length: 1, curves: {Rig position: [[0, [0, 0, 0]], [0.5, [0, 1, 0]]]}}
  kid: {parameters: {joy: Trigger, Game: {type: Int, default: -1}},
        states: {Idle: {transitions: [{to: Joy, conditions: [{parameter: joy}]}]}, Joy: {}}}
controllers:
  Animators/Kid/kid: {use: kid, states: {Joy: {clip: Animators/Kid/hop}}}
clips:
  Animators/Kid/hop:
    use: hop
    curves: {Rig/Head rotation: null, position: [{time: 0, value: [1, 2, 3]}]}
    events: [{time: 1, function: f_InBadP}]
)"),
                              "t.yaml", ".");
  ASSERT_EQ(outputs.size(), 2u);
  // A parameter given as a bare word is its type. Joy is empty in the piece and gains its clip
  // from the controller, while Idle keeps its transitions.
  EXPECT_EQ(outputs[0].content, Json::parse(R"({
    "parameters": [{"name": "joy", "type": "Trigger"}, {"name": "Game", "type": "Int", "default": -1}],
    "states": [{"name": "Idle", "transitions": [{"to": "Joy", "conditions": [{"parameter": "joy"}]}]},
               {"name": "Joy", "clip": "Animators/Kid/hop"}]})"));
  // A curve's name splits at the space into path and property, so "Rig position" gives path "Rig",
  // and "position" alone gives an empty path.
  EXPECT_EQ(outputs[1].content, Json::parse(R"({
    "curves": [
      {"path": "Rig", "property": "position",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 1, 0]}]},
      {"path": "", "property": "position", "keys": [{"time": 0, "value": [1, 2, 3]}]}],
    "length": 1,
    "events": [{"time": 1, "function": "f_InBadP"}]})"));
}

// In the map form of components `enabled` is the component's switch, not a field.
TEST(SceneToolTest, AComponentKeyedByTypeMayStartSwitchedOff) {
  const Json scene = OnlyOutput(R"(
scene: s
objects: [{name: Lamp, components: {BoxCollider: {size: [1, 1, 1], enabled: false}, C_GameItem: {enabled: true}}}]
)");
  // With enabled taken out, C_GameItem has nothing left for fields, so that key is absent.
  EXPECT_EQ(scene["objects"][0]["components"], Json::parse(R"([
    {"type": "BoxCollider", "enabled": false, "fields": {"size": [1, 1, 1]}},
    {"type": "C_GameItem", "enabled": true}])"));
}

TEST(SceneToolTest, ChildrenKeyedByNameMergeWithAPiecesChildren) {
  // The merge goes down through nested children. Body changes its sprite and keeps sortingOrder 2,
  // and Head keeps its position and Eye_L while Bow is added after them.
  const auto outputs = Expand(YAML::Load(R"(
pieces:
  kid:
    children:
      Body: {components: {SpriteRenderer: {sprite: bear/body, sortingOrder: 2}}}
      Head: {position: [0, 0.6], children: {Eye_L: {position: [-0.2, 0.65]}}}
templates:
  Characters/girl:
    use: kid
    name: Girl
    children:
      Body: {components: {SpriteRenderer: {sprite: bear/body_girl}}}
      Head: {children: {Bow: {position: [0.3, 1]}}}
)"),
                              "t.yaml", ".");
  ASSERT_EQ(outputs.size(), 1u);
  const Json expected = Json::parse(R"({"name": "Girl", "children": [
    {"name": "Body", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "bear/body_girl", "sortingOrder": 2}}]},
    {"name": "Head", "transform": {"position": [0, 0.6]},
     "children": [{"name": "Eye_L", "transform": {"position": [-0.2, 0.65]}},
                  {"name": "Bow", "transform": {"position": [0.3, 1]}}]}]})");
  EXPECT_EQ(outputs[0].content, expected);
}

TEST(SceneToolTest, PlainScalarsReadAsNumbersAndQuotedOnesStayText) {
  // Quotes decide for "7", which stays text although it looks like a number. 0x10 is unquoted but
  // stays text as well, as hexadecimal isn't read as a number.
  const Json value =
      ToJson(YAML::Load(R"([1, -2.5, 1e3, true, null, "7", Star1, "#0E1330FF", 0x10])"));
  EXPECT_EQ(value,
            Json::parse(R"([1, -2.5, 1000.0, true, null, "7", "Star1", "#0E1330FF", "0x10"])"));
}

TEST(SceneToolTest, MistakesNameTheFileAndThePlace) {
  // Each message is only a part of the full error text, so a case can check the place, the reason
  // or both. Places are written as a path through the description, such as objects[0] or
  // clips.c.curves.Rig position.
  const struct {
    const char* yaml;
    const char* message;
  } cases[] = {
      {"scene: s\nobjects: [{use: nothing}]", "test.yaml: objects[0]: no piece \"nothing\""},
      {"scene: s\npieces: {a: {use: b}, b: {use: a}}\nobjects: [{use: a}]", "uses itself"},
      {"scene: s\nobjects: [{name: A, colour: red}]", "objects[0]: unknown key \"colour\""},
      {"scene: s\nobjects: [{name: A, transform: {size: 1}}]", "unknown transform key \"size\""},
      {"objects: []", "objects belong to a scene"},
      {"scenes: x", "unknown section \"scenes\""},
      {"scene: s\nobjects: [{name: A, each: 3}]", "a list of overrides is needed"},
      {"clips: {c: {curves: {Rig position: [[0, 1, 2]]}}}",
       "clips.c.curves.Rig position: a key is [time, value] or {time, value}"},
      {"controllers: {k: {parameters: {joy: 3}}}",
       "controllers.k.parameters.joy: a type or {type, default} is needed"},
      {"controllers: {k: {states: {Idle: 2}}}", "controllers.k.states.Idle: a map is needed"},
  };
  for (const auto& c : cases) {
    try {
      Expand(YAML::Load(c.yaml), "test.yaml", ".");
      // Reached only when Expand accepts the faulty description, which would otherwise pass
      // unnoticed.
      ADD_FAILURE() << "no error for: " << c.yaml;
    } catch (const DescriptionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << e.what() << "\n  wanted: " << c.message;
    }
  }
}

TEST(SceneToolTest, TheWriterKeepsPlainListsOnOneLine) {
  // Covers a list of plain values, a list holding an object, an empty list and an empty map. Only
  // the list with the object is opened over several lines, indented one space per level; the text
  // ends with a newline.
  const Json value = Json::parse(R"({"a": [1, 2.5, "x"], "b": [{"c": []}], "d": {}})");
  EXPECT_EQ(WriteJson(value),
            "{\n \"a\": [1, 2.5, \"x\"],\n \"b\": [\n  {\n   \"c\": []\n  }\n ],\n \"d\": {}\n}\n");
  // The layout must not change the data: parsing the written text gives the same value back.
  EXPECT_EQ(Json::parse(WriteJson(value)), value);
}

}  // namespace
}  // namespace scenetool
