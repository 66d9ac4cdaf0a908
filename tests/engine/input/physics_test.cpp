// 3D picking: rays from the camera against box colliders, masks, flags and box shapes.
#include "platform/physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/testing/world.h"
#include "platform/camera.h"
#include "platform/exceptions.h"
#include "platform/objects.h"

namespace engine {
namespace {

// Casts rays at 3D boxes and checks which one is hit, how far away, where and with what normal.
// The picking tests share a fixture that sets up a camera and two boxes in line, and they get
// their rays by projecting a world point to the screen and back. The later tests need no camera:
// they make a world of their own and cast from plain coordinates, to check turned, scaled, nested,
// flat and cloned boxes. Layer names are tested here too, since the masks are built from them.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// The position is set before any parent is, so a test that nests the box has to place it again.
// The tag is there for the check in the first picking test.
BoxCollider* MakeBox(const char* name, Vector3 position, Vector3 size = Vector3::one()) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->SetTag("GameItem");
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  return box;
}

// A miss becomes the word "nothing", so that hits and misses can be compared in the same way.
// Without further arguments the ray has no end and uses the default layers.
std::string NameOfHit(const Ray& ray, float maxDistance = Mathf::Infinity,
                      int layerMask = Physics::DefaultRaycastLayers) {
  RaycastHit hit;
  return Physics::Raycast(ray, hit, maxDistance, layerMask) ? hit.gameObject()->name() : "nothing";
}

// Two boxes one behind the other, seen by an orthographic main camera.
class PickingTest : public ::testing::Test {
 public:
  // The tag is what lets Camera::main() find this camera, and RayAt depends on it.
  void SetUp() override {
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    far_ = MakeBox("Far", {1, 1, 5});  // made first: order of creation must not matter
    near_ = MakeBox("Near", {1, 1, 0});
  }
  // The camera looks along z without perspective, so the ray runs parallel to z through the x and
  // y of the given point; its z makes no difference to what is hit.
  Ray RayAt(Vector3 world) const {
    Camera* camera = Camera::main();
    return camera->ScreenPointToRay(camera->WorldToScreenPoint(world));
  }

  testing::World world_;
  // These point to objects that live in the world above. A test that destroys the boxes must set
  // both again before it uses them.
  BoxCollider* far_ = nullptr;
  BoxCollider* near_ = nullptr;
};

TEST_F(PickingTest, ARayThroughTheCameraHitsTheNearestBox) {
  RaycastHit hit;
  // Off the centre of the boxes, but inside both, which span 0.5 to 1.5 in x and y; a hit point
  // snapped to the centre would fail.
  ASSERT_TRUE(Physics::Raycast(RayAt({1.2f, 0.8f, 0}), hit));
  EXPECT_EQ(hit.collider, near_);
  EXPECT_TRUE(hit.collider->gameObject()->CompareTag("GameItem"));
  EXPECT_EQ(hit.transform(), near_->transform());
  EXPECT_NEAR(hit.distance, 9.2f, kTolerance)
      << "from the near plane at z = -9.7 to the face at -0.5";
  ExpectNear(hit.point, {1.2f, 0.8f, -0.5f});
  ExpectNear(hit.normal, Vector3::back());

  const auto all = Physics::RaycastAll(RayAt({1.2f, 0.8f, 0}));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, near_);
  EXPECT_EQ(all[1].collider, far_);
  // The front face of Far is at z = 4.5, and 4.5 + 9.7 = 14.2.
  EXPECT_NEAR(all[1].distance, 14.2f, kTolerance);

  EXPECT_FALSE(Physics::Raycast(RayAt({2.6f, 1, 0}))) << "beside both boxes";
  EXPECT_FALSE(Physics::Raycast(Vector3(1, 1, -10), Vector3::back())) << "pointing away";
  EXPECT_FALSE(Physics::Raycast(Vector3(1, 1, -10), Vector3::zero())) << "no direction";
}

TEST_F(PickingTest, DistanceMasksAndFlagsChooseWhatIsHit) {
  LayerMask::SetLayerName(8, "Toys");
  struct Case {
    const char* what;
    // Takes the fixture as an argument and captures nothing, because the boxes are made anew for
    // each case and a stored pointer would be stale.
    std::function<void(PickingTest&)> arrange;
    float maxDistance;
    int layerMask;
    const char* expected;
  };
  // The near face is 9.2 away, so a reach of 9.1 falls short and 9.25 is enough. A name that no
  // layer has adds nothing to a mask, so "Toys" still works beside it. In the last case no frame
  // runs between Destroy and the ray, so a destroyed object must drop out of the queries at once.
  const Case cases[] = {
      {"short of the near box", [](PickingTest&) {}, 9.1f, Physics::DefaultRaycastLayers,
       "nothing"},
      {"just reaching it", [](PickingTest&) {}, 9.25f, Physics::DefaultRaycastLayers, "Near"},
      {"near box ignores rays", [](PickingTest& t) { t.near_->gameObject()->SetLayer(2); },
       Mathf::Infinity, Physics::DefaultRaycastLayers, "Far"},
      {"ignored layer asked for", [](PickingTest& t) { t.near_->gameObject()->SetLayer(2); },
       Mathf::Infinity, Physics::AllLayers, "Near"},
      {"only the named layer", [](PickingTest& t) { t.far_->gameObject()->SetLayer(8); },
       Mathf::Infinity, LayerMask::GetMask("Toys", "No such layer"), "Far"},
      {"disabled collider", [](PickingTest& t) { t.near_->SetEnabled(false); }, Mathf::Infinity,
       Physics::DefaultRaycastLayers, "Far"},
      {"inactive object", [](PickingTest& t) { t.near_->gameObject()->SetActive(false); },
       Mathf::Infinity, Physics::DefaultRaycastLayers, "Far"},
      {"enabled again",
       [](PickingTest& t) {
         // Switching off and on again must put the collider back among those that rays can hit.
         t.near_->SetEnabled(false);
         t.near_->SetEnabled(true);
       },
       Mathf::Infinity, Physics::DefaultRaycastLayers, "Near"},
      {"trigger", [](PickingTest& t) { t.near_->SetIsTrigger(true); }, Mathf::Infinity,
       Physics::DefaultRaycastLayers, "Near"},
      {"destroyed", [](PickingTest& t) { Object::Destroy(t.near_->gameObject()); }, Mathf::Infinity,
       Physics::DefaultRaycastLayers, "Far"},
  };
  for (const Case& c : cases) {
    // A fresh pair of boxes for every case.
    for (BoxCollider* box : {near_, far_}) Object::DestroyImmediate(box->gameObject());
    // Far comes first again, as in SetUp, so that in each case the nearest box is not the first
    // one made.
    far_ = MakeBox("Far", {1, 1, 5});
    near_ = MakeBox("Near", {1, 1, 0});
    c.arrange(*this);
    EXPECT_EQ(NameOfHit(RayAt({1, 1, 0}), c.maxDistance, c.layerMask), c.expected) << c.what;
  }
}

TEST(LayerMaskTest, NamesAndMasks) {
  testing::World world;
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  // An unknown name gives -1, while an unnamed layer and a number beyond the last layer both give
  // an empty name. Only setting a name outside 0 to 31 throws.
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::LayerToName(4), "Water");
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(40), "");
  // Default is layer 0 and UI is layer 5, so the mask is 1 + 32 = 33.
  EXPECT_EQ(LayerMask::GetMask("Default", "UI"), 0b100001);
  EXPECT_EQ(Physics::DefaultRaycastLayers & LayerMask::GetMask("Ignore Raycast"), 0);
  LayerMask::SetLayerName(31, "Sky");
  // Layer 31 uses the sign bit of an int, so its mask is negative; code that tests masks with > 0
  // would miss it.
  EXPECT_EQ(LayerMask::GetMask({"Sky"}), static_cast<int>(1u << 31));
  EXPECT_THROW(LayerMask::SetLayerName(32, "Beyond"), ArgumentOutOfRangeException);
}

TEST(LayerMaskTest, NewWorldForgetsLayerNames) {
  {
    // The braces end this world before the next begins; layer names are set through static calls
    // and have to be cleared in between.
    testing::World world;
    LayerMask::SetLayerName(9, "Pets");
  }
  testing::World world;
  EXPECT_EQ(LayerMask::NameToLayer("Pets"), -1);
}

TEST(BoxColliderTest, RotatedAndScaledBoxesFollowTheirTransform) {
  testing::World world;
  BoxCollider* box = MakeBox("Turned", {0, 0, 0});
  box->transform()->SetLocalScale({2, 1, 1});
  box->transform()->SetEulerAngles({0, 45, 0});
  // The sine and cosine of 45 degrees, about 0.707.
  const float s = std::sqrt(0.5f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -10), Vector3::forward(), hit));
  // The z face is 0.5 from the centre, but the ray meets it at 45 degrees and so 0.5 / 0.707 =
  // 0.707 before the centre: 10 - 0.707 = 9.293.
  EXPECT_NEAR(hit.distance, 10 - s, kTolerance) << "the z faces, turned 45 degrees, are nearest";
  EXPECT_NEAR(Vector3::Dot(hit.normal, Vector3::back()), s, kTolerance);
  EXPECT_TRUE(Physics::Raycast(Vector3(1.05f, 0, -10), Vector3::forward()))
      << "the turned corner reaches out";
  EXPECT_FALSE(Physics::Raycast(Vector3(1.1f, 0, -10), Vector3::forward()));
  // The half sizes are 1 and 0.5, and turned by 45 degrees both add to each axis: (1 + 0.5) *
  // 0.707 = 1.06. That is why the ray at x = 1.05 hits and the one at 1.1 misses.
  ExpectNear(box->bounds().extents, {1.5f * s, 0.5f, 1.5f * s}, "world bounds");

  // The queries must follow the transform at once, with no frame run in between.
  box->transform()->SetEulerAngles({0, 0, 0});
  EXPECT_FALSE(Physics::Raycast(Vector3(1.05f, 0, -10), Vector3::forward()))
      << "straight again: 1 wide";

  // A child box of a scaled, moved parent, with a centre of its own.
  auto* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  BoxCollider* child = MakeBox("Child", {});
  // With false the child keeps its own scale of 1 and so grows to size 2 under the parent.
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({1, 0, 0});
  child->SetCenter({0, 1, 0});
  // The parent's scale applies to the local position and to the centre: x = 10 + 2 * 1 = 12 and y
  // = 2 * 1 = 2. The box spans x from 11 to 13 and y from 1 to 3, so the ray at 12.9 hits and the
  // one at 13.1 misses.
  ExpectNear(child->bounds().center, {12, 2, 0});
  ExpectNear(child->bounds().size(), {2, 2, 2});
  EXPECT_EQ(NameOfHit(Ray({12.9f, 2.9f, -10}, Vector3::forward())), "Child");
  EXPECT_EQ(NameOfHit(Ray({13.1f, 2, -10}, Vector3::forward())), "nothing");
}

TEST(BoxColliderTest, FlatBoxesAreStillHit) {
  testing::World world;
  // Flat in two ways: a size of zero, and below a scale of zero, which cannot be divided by when a
  // ray is taken into the space of the box.
  MakeBox("Flat size", {0, 0, 3}, {1, 1, 0});
  BoxCollider* scaled = MakeBox("Flat scale", {5, 0, 0});
  scaled->transform()->SetLocalScale({1, 0, 1});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3::forward(), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Flat size");
  EXPECT_NEAR(hit.distance, 3, kTolerance);
  // Comes down on the flat side: the box has no height, so its face is at y = 0, exactly 10 below
  // the start.
  ASSERT_TRUE(Physics::Raycast(Vector3(5, 10, 0), Vector3::down(), hit));
  EXPECT_EQ(hit.gameObject()->name(), "Flat scale");
  EXPECT_NEAR(hit.distance, 10, kTolerance);
  ExpectNear(hit.normal, Vector3::up());
}

TEST(BoxColliderTest, ARayStartingInsideHitsAtDistanceZero) {
  testing::World world;
  MakeBox("Around", {0, 0, 0}, {4, 4, 4});
  MakeBox("Ahead", {0, 0, 5});
  // The direction has length 2, but distances are in world units: the face of Ahead is at z = 4.5,
  // and dividing by the raw length would give 2.25. At x = 0.5 the ray also runs along the very
  // edge of Ahead, which counts as a hit.
  const auto hits = Physics::RaycastAll(Vector3(0.5f, 0, 0), Vector3(0, 0, 2));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject()->name(), "Around");
  EXPECT_EQ(hits[0].distance, 0.0f);
  ExpectNear(hits[0].point, {0.5f, 0, 0});
  // No face was entered, so the normal is the reverse of the ray, as in the 2D queries.
  ExpectNear(hits[0].normal, Vector3::back());
  EXPECT_EQ(hits[1].gameObject()->name(), "Ahead");
  EXPECT_NEAR(hits[1].distance, 4.5f, kTolerance) << "the direction is normalised";
}

TEST(BoxColliderTest, ClonesKeepTheirShape) {
  testing::World world;
  BoxCollider* box = MakeBox("Box", {}, {2, 3, 4});
  // The values differ from those of a new box, so a clone that got a fresh collider instead of a
  // copy would be noticed.
  box->SetCenter({1, 0, 0});
  box->SetIsTrigger(true);
  BoxCollider* copy = Instantiate(box);
  EXPECT_EQ(copy->size(), Vector3(2, 3, 4));
  EXPECT_EQ(copy->center(), Vector3(1, 0, 0));
  EXPECT_TRUE(copy->isTrigger());
  EXPECT_NE(ComponentRegistry::Find("engine", "BoxCollider"), nullptr);
}

}  // namespace
}  // namespace engine
