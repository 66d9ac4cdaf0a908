// Cameras, colliders and bodies read from template files, by their registered names.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/assets/scene_file.h"
#include "engine/testing/world.h"
#include "platform/camera.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/physics2d.h"

namespace engine {
namespace {

// A component with a layer mask field, as a picking script would have.
class Picker : public Behaviour {
 public:
  LayerMask mask;
  // The base class goes first so that its own saved fields are visited too. The string "mask" is
  // the key that the templates below have to use.
  void Fields(FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("mask", mask);
  }
};
// Templates find this component through its registration, by the text "Picker" in their "type"
// member.
NL_REGISTER_COMPONENT(Picker, "custom");

// Gives null when the text does not parse, so callers assert on the result before using it. On
// success the caller holds the root and destroys it at the end of the test. The file name passed
// to both steps is what the first test searches for in the log.
GameObject* Build(const std::string& json) {
  auto parsed = detail::SceneFile::Parse(json, "test.prefab.json");
  return parsed ? detail::SceneFile::BuildTemplate(*parsed, "test.prefab.json") : nullptr;
}

TEST(SceneFieldsTest, ComponentsReadTheirSavedFields) {
  testing::World world;
  // The name has to exist before Build runs, because the mask's layer names are turned into bits
  // while the fields are read.
  LayerMask::SetLayerName(8, "Toys");
  GameObject* root = Build(R"({
    "name": "Room",
    "components": [
      {"type": "Camera", "fields": {"orthographic": false, "orthographicSize": 2.5, "fieldOfView": 45,
        "nearClipPlane": 0.1, "farClipPlane": 50, "depth": -1, "backgroundColor": "#336699FF",
        "clearFlags": "SolidColor", "cullingMask": 3, "rect": [0, 0, 0.5, 1]}},
      {"type": "BoxCollider", "fields": {"center": [1, 2, 3], "size": [4, 5, 6], "isTrigger": true}},
      {"type": "BoxCollider2D", "fields": {"size": [2, 3], "offset": [0.5, -0.5], "isTrigger": true}},
      {"type": "Rigidbody2D", "fields": {"isKinematic": true, "gravityScale": 0.5, "velocity": [1, 2]}},
      {"type": "Picker", "fields": {"mask": ["Default", "Toys"]}}
    ]})");
  ASSERT_NE(root, nullptr) << world.log.Dump();
  // Problems are logged with the file name, so a count of zero means that no field of the template
  // was refused.
  EXPECT_EQ(world.log.Count("test.prefab.json"), 0) << world.log.Dump();

  auto* camera = root->GetComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_FALSE(camera->orthographic());
  EXPECT_EQ(camera->orthographicSize(), 2.5f);
  EXPECT_EQ(camera->fieldOfView(), 45.0f);
  EXPECT_EQ(camera->nearClipPlane(), 0.1f);
  EXPECT_EQ(camera->farClipPlane(), 50.0f);
  EXPECT_EQ(camera->depth(), -1.0f);
  // Each pair of hex digits is divided by 255: 0x33 is 51, which gives 0.2, 0x66 gives 0.4, 0x99
  // gives 0.6 and FF gives 1.
  EXPECT_EQ(camera->backgroundColor(), Color(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_EQ(camera->clearFlags(), CameraClearFlags::SolidColor);
  // A mask may also be a plain number: 3 sets bits 0 and 1, so layers 0 and 1.
  EXPECT_EQ(camera->cullingMask(), 3);
  EXPECT_EQ(camera->rect(), Rect(0, 0, 0.5f, 1));

  auto* box = root->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->center(), Vector3(1, 2, 3));
  EXPECT_EQ(box->size(), Vector3(4, 5, 6));
  EXPECT_TRUE(box->isTrigger());

  auto* box2D = root->GetComponent<BoxCollider2D>();
  ASSERT_NE(box2D, nullptr);
  EXPECT_EQ(box2D->size(), Vector2(2, 3));
  EXPECT_EQ(box2D->offset(), Vector2(0.5f, -0.5f));
  EXPECT_TRUE(box2D->isTrigger());

  auto* body = root->GetComponent<Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(body->gravityScale(), 0.5f);
  EXPECT_EQ(body->velocity(), Vector2(1, 2));

  // "Default" is layer 0 and adds 1, "Toys" is layer 8 and adds 256, so the mask is 257.
  EXPECT_EQ(root->GetComponent<Picker>()->mask, (1 << 0) | (1 << 8));
  Object::DestroyImmediate(root);
}

TEST(SceneFieldsTest, BadValuesAreReportedAndLeaveTheDefaults) {
  testing::World world;
  GameObject* root = Build(R"({
    "name": "Room",
    "components": [
      {"type": "Camera", "fields": {"clearFlags": "Sky"}},
      {"type": "Picker", "fields": {"mask": ["Nowhere", "UI"]}},
      {"type": "Picker", "fields": {"mask": "Default"}},
      {"type": "Picker", "fields": {"mask": 4294967295}}
    ]})");
  // A bad field does not stop the build: the object still arrives with all its components, and the
  // faults are found in the log.
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetComponent<Camera>()->clearFlags(), CameraClearFlags::Skybox);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "unknown value \"Sky\"")) << world.log.Dump();
  const auto pickers = root->GetComponents<Picker>();
  ASSERT_EQ(pickers.size(), 3u);
  // "UI" is layer 5, so the mask is 32; "Nowhere" is reported and adds no bit.
  EXPECT_EQ(pickers[0]->mask, 1 << 5) << "known names still count";
  EXPECT_TRUE(world.log.Contains(LogType::Error, "unknown layer name")) << world.log.Dump();
  // A bare string is refused even when it names a real layer, since names are read from a list;
  // the mask keeps its default of 0.
  EXPECT_EQ(pickers[1]->mask, 0);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "expected a layer mask")) << world.log.Dump();
  // 4294967295 is 2^32 - 1, the pattern with all bits set, which a signed 32-bit integer shows as
  // -1.
  EXPECT_EQ(pickers[2]->mask, -1) << "all 32 bits";
  Object::DestroyImmediate(root);
}

}  // namespace
}  // namespace engine
