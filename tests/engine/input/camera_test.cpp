// Cameras: screen, viewport and world conversions, the matrices, and finding the main camera.
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "platform/objects.h"
#include "platform/screen.h"

namespace engine {
namespace {

// Used for pixels as well as world units. Near 1280 neighbouring floats are about 0.00012 apart,
// so a tolerance of 1e-4 would be finer than a single step.
constexpr float kTolerance = 1e-3f;

// `what` names the check in the failure message, which helps where several points go through one
// loop.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

// Creates an object, so the test must have made its World first. The camera gets no tag and is
// thus not a candidate for Camera::main().
Camera* MakeCamera(const char* name, Vector3 position) {
  auto* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  return go->AddComponent<Camera>();
}

// World -> viewport through the matrices the renderer uses.
Vector3 ViewportByMatrices(const Camera& camera, Vector3 world) {
  // The product applies right to left: world to camera first, then the projection. The perspective
  // case can agree only because MultiplyPoint also divides by w.
  const Vector3 ndc =
      (camera.projectionMatrix() * camera.worldToCameraMatrix()).MultiplyPoint(world);
  // Maps -1..1 to 0..1, so 0 becomes 0.5. Depth is set to 0 because the matrices measure it
  // differently from WorldToViewportPoint; the caller blanks it too.
  return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, 0.0f};
}

TEST(CameraTest, DefaultsAndSavedFields) {
  testing::World world;
  Camera* camera = MakeCamera("Cam", {});
  EXPECT_TRUE(camera->orthographic());
  EXPECT_EQ(camera->orthographicSize(), 5.0f);
  EXPECT_EQ(camera->fieldOfView(), 60.0f);
  EXPECT_EQ(camera->nearClipPlane(), 0.3f);
  EXPECT_EQ(camera->farClipPlane(), 1000.0f);
  EXPECT_EQ(camera->rect(), Rect(0, 0, 1, 1));
  EXPECT_EQ(camera->pixelWidth(), Screen::width());
  EXPECT_NEAR(camera->aspect(), 1280.0f / 720.0f, 1e-6);
  EXPECT_EQ(EnumName(CameraClearFlags::SolidColor), "SolidColor");

  camera->SetOrthographic(false);
  camera->SetOrthographicSize(3.0f);
  camera->SetFieldOfView(40.0f);
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
  camera->SetDepth(-1.0f);
  camera->SetRect(Rect(0.25f, 0, 0.5f, 1));
  // Projection, size, field of view and rect now differ from the defaults checked above, so a
  // field missed in copying would show its default here.
  Camera* copy = Instantiate(camera);
  EXPECT_FALSE(copy->orthographic());
  EXPECT_EQ(copy->orthographicSize(), 3.0f);
  EXPECT_EQ(copy->fieldOfView(), 40.0f);
  EXPECT_EQ(copy->clearFlags(), CameraClearFlags::SolidColor);
  EXPECT_EQ(copy->backgroundColor(), Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(copy->depth(), -1.0f);
  EXPECT_EQ(copy->rect(), Rect(0.25f, 0, 0.5f, 1));
  EXPECT_NE(ComponentRegistry::Find("engine", "Camera"), nullptr);
}

TEST(CameraTest, OrthographicScreenAndWorldRoundTripForAMovedResizedCamera) {
  testing::World world;
  Camera* camera = MakeCamera("Cam", {3, -2, -10});
  camera->SetOrthographicSize(4);

  // The screen's centre and top-right corner, 10 units ahead.
  ExpectNear(camera->ScreenToWorldPoint({640, 360, 10}), {3, -2, 0}, "centre");
  // The orthographic size is half the view's height: 4 up from -2 is 2. Half the width is that
  // times the aspect, 4 * 16/9 or about 7.11.
  ExpectNear(camera->ScreenToWorldPoint({1280, 720, 10}), {3 + 4 * 1280.0f / 720.0f, 2, 0},
             "corner");
  // Screen z is the distance ahead of the camera, here from -10 to 5, so 15. It is what lets the
  // round trips below recover a point's depth.
  ExpectNear(camera->WorldToScreenPoint({3, 2, 5}), {640, 720, 15}, "top edge");

  const Vector3 points[] = {{0, 0, 0}, {5.5f, 1.25f, 3}, {-4, -5, 20}};
  for (const Vector3& p : points) {
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, "round trip");
  }

  Screen::SetSize(720, 1280);  // turned to portrait: the view gets narrower, not shorter
  // The aspect follows the screen without being set again. Half the width is now 4 * 720/1280 =
  // 2.25, while the top edge stays at 2.
  ExpectNear(camera->ScreenToWorldPoint({720, 1280, 10}), {3 + 4 * 720.0f / 1280.0f, 2, 0},
             "portrait");
  camera->SetAspect(2.0f);
  // A fixed aspect overrides the screen's: half the width is 4 * 2 = 8 whatever the pixels, until
  // ResetAspect.
  ExpectNear(camera->ScreenToWorldPoint({720, 1280, 10}), {3 + 8, 2, 0}, "fixed aspect");
  camera->ResetAspect();
  EXPECT_NEAR(camera->aspect(), 720.0f / 1280.0f, 1e-6);

  const Ray ray = camera->ScreenPointToRay({0, 0, 0});
  // Pixel (0,0) is the bottom left: x is 3 - 2.25, y is -2 - 4, and z is the camera's -10 plus the
  // near distance 0.3.
  ExpectNear(ray.origin, {3 - 4 * 720.0f / 1280.0f, -6, -9.7f}, "ray origin on the near plane");
  ExpectNear(ray.direction, Vector3::forward(), "ray along forward");
}

TEST(CameraTest, ViewportRectMapsScreenPointsIntoItsPart) {
  testing::World world;
  Camera* camera = MakeCamera("Right half", {0, 0, -10});
  camera->SetRect(Rect(0.5f, 0, 0.5f, 1));
  EXPECT_EQ(camera->pixelRect(), Rect(640, 0, 640, 720));
  EXPECT_EQ(camera->pixelWidth(), 640);
  EXPECT_EQ(camera->pixelHeight(), 720);
  EXPECT_NEAR(camera->aspect(), 640.0f / 720.0f, 1e-6);
  // Measured within the camera's own part: (960 - 640) / 640 = 0.5 and 180 / 720 = 0.25. The
  // distance passes through unchanged.
  ExpectNear(camera->ScreenToViewportPoint({960, 180, 1}), {0.5f, 0.25f, 1});
  ExpectNear(camera->ViewportToScreenPoint({1, 1, 2}), {1280, 720, 2});
  ExpectNear(camera->ScreenToWorldPoint({960, 360, 10}), {0, 0, 0},
             "the rect's centre is the view's");
  // The left edge of the part is the left edge of the view. Half the width comes from the part's
  // aspect 640/720, not the screen's.
  ExpectNear(camera->ScreenToWorldPoint({640, 720, 10}), {-5 * 640.0f / 720.0f, 5, 0});

  camera->SetRect(Rect(-0.5f, 0, 1, 2));  // reaching off screen: clamped to it
  // The rect spans x from -0.5 to 0.5 and y from 0 to 2; cut to the screen, that leaves the left
  // half at full height.
  EXPECT_EQ(camera->pixelRect(), Rect(0, 0, 640, 720));
}

TEST(CameraTest, RotationTurnsTheView) {
  testing::World world;
  Camera* camera = MakeCamera("Cam", {0, 0, 0});
  camera->transform()->SetEulerAngles({0, 90, 0});  // looking along +x
  const Ray ray = camera->ScreenPointToRay({640, 360, 0});
  ExpectNear(ray.direction, Vector3::right());
  // Ten units ahead is now +x, and the top of the view is still 5 up, the default size.
  ExpectNear(camera->ViewportToWorldPoint({0.5f, 1, 10}), {10, 5, -0.0f});
  ExpectNear(camera->WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10});

  camera->transform()->SetEulerAngles({0, 0, 90});  // screen right is world up
  // The difference of two points cancels position and depth, leaving just the way the screen's
  // right half points: half a view width, along world y.
  ExpectNear(camera->ScreenToWorldPoint({1280, 360, 1}) - camera->ScreenToWorldPoint({640, 360, 1}),
             {0, 5 * 1280.0f / 720.0f, 0});
}

TEST(CameraTest, PerspectiveBasics) {
  testing::World world;
  Camera* camera = MakeCamera("Cam", {1, 2, 3});
  camera->SetOrthographic(false);
  camera->SetFieldOfView(90);
  camera->SetAspect(1);
  // tan(45°) = 1: at distance d the view spans d to each side.
  ExpectNear(camera->ViewportToWorldPoint({1, 0.5f, 2}), {3, 2, 5});
  // At distance 4 the bottom left corner is 4 left and 4 down from the camera, (1-4, 2-4, 3+4).
  ExpectNear(camera->ViewportToWorldPoint({0, 0, 4}), {-3, -2, 7});
  // Half a unit off centre at distance 1 is halfway to the edge: 0.5 + 0.5 / 2 = 0.75.
  ExpectNear(camera->WorldToViewportPoint({1.5f, 2.5f, 4}), {0.75f, 0.75f, 1});

  const Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(centre.origin, {1, 2, 3.3f});
  ExpectNear(centre.direction, Vector3::forward());
  const Ray corner = camera->ViewportPointToRay({1, 1, 0});
  ExpectNear(corner.direction, Vector3(1, 1, 1).normalized(), "through the corner");
  // The near distance is measured along forward, not along the ray: 0.3 ahead also means 0.3 right
  // and 0.3 up, about 0.52 along the ray.
  ExpectNear(corner.origin, {1.3f, 2.3f, 3.3f}, "starting on the near plane");
}

TEST(CameraTest, MatricesAgreeWithTheConversions) {
  testing::World world;
  Camera* camera = MakeCamera("Cam", {2, -1, -6});
  // Turned about all three axes and away from the origin, so that a swapped rotation order or a
  // wrong sign would show.
  camera->transform()->SetEulerAngles({10, 20, 30});
  camera->SetOrthographicSize(3);
  const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-2, 1, 8}};
  for (bool orthographic : {true, false}) {
    camera->SetOrthographic(orthographic);
    for (const Vector3& p : points) {
      const Vector3 viewport = camera->WorldToViewportPoint(p);
      ExpectNear(ViewportByMatrices(*camera, p), {viewport.x, viewport.y, 0},
                 orthographic ? "orthographic" : "perspective");
    }
  }
  const Matrix4x4 both = camera->cameraToWorldMatrix() * camera->worldToCameraMatrix();
  ExpectNear(both.MultiplyPoint({4, 5, 6}), {4, 5, 6}, "inverse of each other");
  // The view matrix has depth running negative, so a point 2 ahead is at z -2, while the
  // conversion methods give it as a positive distance.
  ExpectNear(camera->worldToCameraMatrix().MultiplyPoint(camera->transform()->position() +
                                                         camera->transform()->forward() * 2),
             {0, 0, -2}, "view space looks along -z");
}

TEST(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  testing::World world;
  EXPECT_EQ(Camera::main(), nullptr);
  // Created first and enabled, so Camera::main() must pass over it for want of the tag, though it
  // still counts among all cameras.
  Camera* untagged = MakeCamera("Plain", {});
  Camera* first = MakeCamera("First", {});
  Camera* second = MakeCamera("Second", {});
  first->gameObject()->SetTag("MainCamera");
  second->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Camera::allCamerasCount(), 3);

  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  // A disabled camera drops out of the list as well as out of the search for the main one.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, second}));
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first) << "creation order, not the order of enabling";
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, first, second}));

  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  Object::Destroy(second->gameObject());
  // Destroying takes effect with the frame, unlike the deactivation above, which is checked at
  // once.
  world.RunFrames(1);
  // No candidate is left: the first camera's object is inactive, the second's is destroyed, and
  // the remaining one has no tag.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 1);
}

}  // namespace
}  // namespace engine
