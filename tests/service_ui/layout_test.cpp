// Fitting the game to screens of every shape: the camera's aspect classes, objects pinned to the
// screen's edges and to a notched phone's safe area, and the spinner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/world.h"
#include "platform/application.h"
#include "platform/camera.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "service_ui/layout/alignment.h"
#include "service_ui/layout/endless_rotation.h"
#include "service_ui/layout/get_screen.h"
#include "service_ui/layout/safe_area_alignment.h"
#include "service_ui/layout/safe_area_container.h"
#include "service_ui/layout/smart_aspect_ratio.h"

namespace Kedo {
namespace {

using engine::Vector2;
using engine::Vector3;

// Makes an orthographic camera for the tests. The size is half the visible height in world units,
// so the usual 5 shows 10 units from bottom to top. Passing false for main leaves the tag off,
// which the camera search needs.
engine::Camera* MakeCamera(Vector3 position, float size = 5.0f, const char* name = "Camera",
                           bool main = true) {
  engine::GameObject* object = engine::GameObject::Create(name);
  if (main) object->SetTag("MainCamera");
  object->transform()->SetPosition(position);
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(size);
  return camera;
}

TEST(SmartAspectRatioTest, TheScreenShapePicksTheCameraSize) {
  struct Case {
    const char* name;
    int width, height;
    float size;  // the camera's size afterwards (from 5)
    bool stays;  // the component stays (only on the default aspect)
  };
  // f = 1: 2 * b * 5 / (A + b); f = 2: b * 5 / A; b = 16 / 9, A = the screen's aspect.
  const std::vector<Case> cases = {
      {"19.5:9 phone: 13:6, half-way", 2340, 1080, 4.50704f, false},
      {"16:9: the default, nothing changes", 1920, 1080, 5.0f, true},
      {"4:3 tablet: past every wider entry to 4:3", 2048, 1536, 5.71429f, false},
      {"16:10 tablet: keeps the 16:9 width", 2560, 1600, 5.55556f, false},
      {"21:9: wider than the widest entry", 2520, 1080, 4.32432f, false},
      {"1366x768: rounds to 1.78 and keeps its height", 1366, 768, 5.0f, false},
      {"5:4: narrower than the table, nothing changes", 1280, 1024, 5.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per row, because the component changes the camera and may remove itself, and
    // neither must carry over to the next shape.
    engine::testing::World world;
    engine::Screen::SetSize(c.width, c.height);
    engine::Camera* camera = MakeCamera(Vector3(0, 0, -10));
    camera->gameObject()->AddComponent<SmartAspectRatio>();
    // The component's removal is looked at after a full frame.
    world.RunFrames(1);
    // With f = 1 the 13:6 phone gives 2 * 1.77778 * 5 / (2.16667 + 1.77778) = 4.50704, between
    // keeping the height and keeping the width. With f = 2 the 16:10 tablet gives 1.77778 * 5 /
    // 1.6 = 5.55556. At 1366x768 either formula would land slightly below 5, so the expected 5
    // shows that no scaling is applied there.
    EXPECT_NEAR(camera->orthographicSize(), c.size, 1e-4f);
    EXPECT_EQ(camera->GetComponent<SmartAspectRatio>() != nullptr, c.stays);
  }
}

TEST(SmartAspectRatioTest, A16By10TabletShowsTheWidthOfA16By9Screen) {
  engine::testing::World world;
  engine::Screen::SetSize(2560, 1600);
  engine::Camera* camera = MakeCamera(Vector3(0, 0, -10));
  camera->gameObject()->AddComponent<SmartAspectRatio>();
  // No frame has run, so the camera is resized as soon as the component is added. A half-height of
  // 5.55556 at 1.6 gives a width of 17.7778, the same as 10 units of height at 16:9.
  EXPECT_NEAR(GetScreen::width(), 2.0f * 5.0f * 16.0f / 9.0f, 1e-4f);
}

TEST(GetScreenTest, TheMainCameraIsPreferredThenTheNameThenTheFirst) {
  engine::testing::World world;
  // The cameras are made from the least to the most preferred, so each later one has to take over
  // from a camera that was found before it.
  engine::Camera* first = MakeCamera(Vector3(0, 0, -10), 5, "Other", false);
  EXPECT_EQ(GetScreen::FindCamera(), first);
  // Untagged like the first one, so its name alone makes the difference.
  engine::Camera* named = MakeCamera(Vector3(0, 0, -10), 5, "Main Camera", false);
  EXPECT_EQ(GetScreen::FindCamera(), named);
  engine::Camera* tagged = MakeCamera(Vector3(3, -2, -10), 4, "Tagged", true);
  EXPECT_EQ(GetScreen::FindCamera(), tagged);
  // 1280 x 720: 4 x 16/9 = 7.1111 either side of x = 3.
  EXPECT_NEAR(GetScreen::left(), 3.0f - 64.0f / 9.0f, 1e-4f);
  EXPECT_NEAR(GetScreen::right(), 3.0f + 64.0f / 9.0f, 1e-4f);
  // Vertically the camera is centred on y = -2 with a half-height of 4, hence -6 at the bottom, 2
  // at the top and 8 in between.
  EXPECT_NEAR(GetScreen::bottom(), -6.0f, 1e-5f);
  EXPECT_NEAR(GetScreen::top(), 2.0f, 1e-5f);
  EXPECT_NEAR(GetScreen::height(), 8.0f, 1e-5f);
  // The pixel at the screen's full width and height is its top right corner. The z of 10 is the
  // distance from the camera, which at z = -10 leads to the plane z = 0.
  const Vector3 corner = GetScreen::ScreenToWorldPoint(Vector3(1280, 720, 10));
  EXPECT_NEAR(corner.x, GetScreen::right(), 1e-4f);
  EXPECT_NEAR(corner.y, GetScreen::top(), 1e-4f);
}

// The camera sits off the origin so that an edge is never mistaken for the world's axis.
// 1920 x 1080, size 5: x from 2 - 8.8889 to 2 + 8.8889, y from -4 to 6.
TEST(AlignmentTest, ObjectsArePinnedToTheScreenEdgesAndCentre) {
  using H = Alignment::HAlign;
  using V = Alignment::VAlign;
  struct Case {
    const char* name;
    H h;
    V v;
    float xOffset, yOffset;
    bool relative;
    Vector3 expected;
  };
  // About 8.8889 units. Edge offsets are in world units: one left of the right edge is 2 + 8.8889
  // - 1 = 9.8889. Relative offsets are fractions of the half-screen from the camera's centre: 0.5
  // across is 2 + 4.4444 = 6.4444, and -0.5 upwards is 1 - 2.5 = -1.5.
  const float halfWidth = 5.0f * 16.0f / 9.0f;
  const std::vector<Case> cases = {
      {"one unit left of the right edge", H::right, V::none, -1, 0, false,
       Vector3(2 + halfWidth - 1, 0.5f, 3)},
      {"left and top edges", H::left, V::top, 0.5f, -1, false, Vector3(2 - halfWidth + 0.5f, 5, 3)},
      {"centre and bottom", H::center, V::bottom, 1, 0.25f, false, Vector3(3, -3.75f, 3)},
      {"centre-relative: fractions of the half-screen", H::centerRelative, V::centerRelative, 0.5f,
       -0.5f, false, Vector3(2 + halfWidth / 2, -1.5f, 3)},
      {"relative overrides both axes", H::left, V::none, 0.5f, 1, true,
       Vector3(2 + halfWidth / 2, 6, 3)},
      {"none keeps the position", H::none, V::none, 4, 4, false, Vector3(7, 0.5f, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::World world;
    engine::Screen::SetSize(1920, 1080);
    MakeCamera(Vector3(2, 1, -10));
    engine::GameObject* object = engine::GameObject::Create("Pinned");
    // A starting place away from every expected result, so an axis set to none can be recognised
    // by its unchanged value.
    object->transform()->SetPosition(Vector3(7, 0.5f, 3));
    object->SetActive(false);  // the fields are set before it wakes, as a scene file does
    auto* alignment = object->AddComponent<Alignment>();
    alignment->hAlign = c.h;
    alignment->vAlign = c.v;
    alignment->xOffset = c.xOffset;
    alignment->yOffset = c.yOffset;
    alignment->relative = c.relative;
    object->SetActive(true);
    // Read straight after activation with no frame in between: by default the alignment is applied
    // on waking.
    const Vector3 p = object->transform()->position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    // Compared exactly, because the alignment works on x and y and must leave the depth untouched.
    EXPECT_EQ(p.z, 3.0f);
    // The inverse takes just the two alignments and knows nothing of the relative flag. For that
    // row it would measure from the left edge, not in fractions, so the row is left out.
    if (!c.relative) {  // the offsets found for the result are the offsets given
      const Vector2 offsets = Alignment::CalculateOffsetForPosition(p, c.h, c.v);
      // An axis set to none has no edge to measure from and yields 0, not the 4 the last row put
      // in its unused offset.
      EXPECT_NEAR(offsets.x, c.h == H::none ? 0.0f : c.xOffset, 1e-4f);
      EXPECT_NEAR(offsets.y, c.v == V::none ? 0.0f : c.yOffset, 1e-4f);
    }
  }
}

TEST(AlignmentTest, RelativePositionKeepsThePlaceOnOtherScreens) {
  engine::testing::World world;
  engine::Screen::SetSize(1920, 1080);
  engine::Camera* camera = MakeCamera(Vector3(2, 1, -10));
  engine::GameObject* object = engine::GameObject::Create("Sun");
  // Inactive while awakeApply is switched off; otherwise waking would already have moved the
  // object.
  object->SetActive(false);
  auto* alignment = object->AddComponent<Alignment>();
  alignment->awakeApply = false;
  object->SetActive(true);
  // Three quarters of the half-width to the right of the camera and, at 1 + 5 * 0.5 = 3.5, half of
  // the half-height above it.
  object->transform()->SetPosition(Vector3(2 + 5.0f * 16.0f / 9.0f * 0.75f, 3.5f, 0));
  // Works backwards from where the object stands: it switches the alignment to centre-relative and
  // stores the fractions as offsets, which makes the place independent of the screen's shape.
  alignment->GetRelativePosition();
  EXPECT_EQ(alignment->hAlign, Alignment::HAlign::centerRelative);
  EXPECT_NEAR(alignment->xOffset, 0.75f, 1e-5f);
  EXPECT_NEAR(alignment->yOffset, 0.5f, 1e-5f);

  // Applied at start, not when created: on a 4:3 screen it sits three quarters to the right.
  engine::Screen::SetSize(1440, 1080);
  // The camera has to take up the new shape before the frame below, in which the position is
  // worked out from its edges.
  camera->ResetAspect();
  world.RunFrames(1);
  // At 4:3 the half-width is 6.6667, so the stored 0.75 gives 2 + 5 = 7. The height in units has
  // not changed, which leaves y at 3.5.
  EXPECT_NEAR(object->transform()->position().x, 2 + 5.0f * 4.0f / 3.0f * 0.75f, 1e-4f);
  EXPECT_NEAR(object->transform()->position().y, 3.5f, 1e-5f);
}

// A 19.5:9 Android phone held sideways with the notch on the left, rounded corners on the right
// and the gesture bar at the bottom.
constexpr int kPhoneWidth = 2340, kPhoneHeight = 1080;
// In pixels. They are floats so that dividing by the whole-number screen sizes gives fractions and
// not zero.
constexpr float kNotch = 132, kCorner = 60, kBar = 54;

// The insets go in as left, right, top, bottom; the top has none. Needs an existing world, whose
// platform and screen it changes.
void EmulateNotchedPhone() {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  engine::Screen::SetSize(kPhoneWidth, kPhoneHeight);
  engine::Screen::SetSafeAreaInsets(kNotch, kCorner, 0, kBar);
}

TEST(SafeAreaTest, TheContainerFitsTheSafeAreaOfANotchedPhone) {
  struct Case {
    const char* name;
    bool ignoreX, ignoreY;
    Vector2 min, max;
  };
  // Anchors are fractions of the screen: 132 / 2340 = 0.0564 from the left and 54 / 1080 = 0.05
  // from the bottom. The right edge is at 2280 / 2340 = 0.9744, and the top stays at 1 for want of
  // an inset.
  const Vector2 safeMin(kNotch / kPhoneWidth, kBar / kPhoneHeight);
  const Vector2 safeMax((kPhoneWidth - kCorner) / kPhoneWidth, 1);
  const std::vector<Case> cases = {
      {"both insets", false, false, safeMin, safeMax},
      {"ignoreY: only the left and right insets", false, true, Vector2(safeMin.x, 0),
       Vector2(safeMax.x, 1)},
      {"ignoreX: only the top and bottom insets", true, false, Vector2(0, safeMin.y),
       Vector2(1, safeMax.y)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::World world;
    EmulateNotchedPhone();
    engine::GameObject* object = engine::GameObject::CreateWithRect("Safe");
    // Kept inactive until both flags are set, so the first fit already uses them.
    object->SetActive(false);
    auto* container = object->AddComponent<SafeAreaContainer>();
    container->ignoreX = c.ignoreX;
    container->ignoreY = c.ignoreY;
    object->SetActive(true);
    world.RunFrames(1);
    // The cast is sound because CreateWithRect gives the object a RectTransform in place of a
    // plain Transform.
    auto* rect = static_cast<engine::RectTransform*>(object->transform());
    EXPECT_NEAR(rect->anchorMin().x, c.min.x, 1e-6f);
    EXPECT_NEAR(rect->anchorMin().y, c.min.y, 1e-6f);
    EXPECT_NEAR(rect->anchorMax().x, c.max.x, 1e-6f);
    EXPECT_NEAR(rect->anchorMax().y, c.max.y, 1e-6f);
    // The full safe area is remembered even when an axis is ignored, since it serves to notice a
    // change, not to place the rectangle.
    EXPECT_EQ(container->lastSafeArea, engine::Screen::safeArea());
  }
}

TEST(SafeAreaTest, TheContainerFollowsAChangedSafeArea) {
  engine::testing::World world;
  EmulateNotchedPhone();
  engine::GameObject* object = engine::GameObject::CreateWithRect("Safe");
  object->AddComponent<SafeAreaContainer>();
  // Lets the container settle on the first safe area, so that the next one reaches it as a change
  // and not as its starting state.
  world.RunFrames(2);
  auto* rect = static_cast<engine::RectTransform*>(object->transform());
  // Turned the other way: the notch is on the right now.
  engine::Screen::SetSafeAreaInsets(kCorner, kNotch, 0, kBar);
  // The object is not switched off and on, so the container itself must notice the new area within
  // this frame.
  world.RunFrames(1);
  // With the insets swapped the left anchor is 60 / 2340 = 0.0256 and the right one 2208 / 2340 =
  // 0.9436.
  EXPECT_NEAR(rect->anchorMin().x, kCorner / kPhoneWidth, 1e-6f);
  EXPECT_NEAR(rect->anchorMax().x, (kPhoneWidth - kNotch) / kPhoneWidth, 1e-6f);
}

TEST(SafeAreaTest, AContainerWithoutARectangleSaysSo) {
  engine::testing::World world;
  // Create gives a plain Transform without anchors to set. The container must report this with the
  // object's name instead of failing.
  engine::GameObject::Create("Plain")->AddComponent<SafeAreaContainer>();
  world.RunFrames(1);
  EXPECT_TRUE(world.log.Contains(engine::LogType::Error,
                                 "Cannot apply safe area - no RectTransform found on Plain"));
}

TEST(SafeAreaTest, ObjectsArePinnedToTheSafeAreaOrToTheScreen) {
  using H = SafeAreaAlignment::HAlign;
  using V = SafeAreaAlignment::VAlign;
  engine::testing::World world;
  EmulateNotchedPhone();
  // At the origin, so the screen's edges lie equally far from zero and any shift in the results
  // comes from the insets.
  MakeCamera(Vector3(0, 0, -10));
  // 2340 x 1080 at size 5: 216.0 pixels per world unit.
  const float unit = kPhoneHeight / 10.0f;
  // With 1080 pixels over 10 units a unit is 108 pixels, so this is 10.8333. The notch takes 132 /
  // 108 = 1.2222 units, which puts the safe left edge at -9.6111, and the bar takes half a unit,
  // which puts the bottom at -4.5.
  const float halfWidth = kPhoneWidth / 2.0f / unit;
  struct Case {
    const char* name;
    bool relativeSafeArea;
    H h;
    V v;
    Vector2 expected;
  };
  // The centre shifts by half the difference of opposite insets: (132 - 60) / 2 / 108 = 0.3333 to
  // the right and 54 / 2 / 108 = 0.25 up.
  const std::vector<Case> cases = {
      {"left of the safe area: right of the notch", true, H::left, V::bottom,
       Vector2(-halfWidth + kNotch / unit, -5 + kBar / unit)},
      {"right of the safe area: inside the rounded corner", true, H::right, V::top,
       Vector2(halfWidth - kCorner / unit, 5)},
      {"centre of the safe area", true, H::center, V::center,
       Vector2((kNotch - kCorner) / 2 / unit, kBar / 2 / unit)},
      {"without relativeSafeArea: the screen's edge", false, H::left, V::bottom,
       Vector2(-halfWidth, -5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* object = engine::GameObject::Create(c.name);
    // The three fields must be in place before the object wakes, because the position is read
    // right after activation without running a frame.
    object->SetActive(false);
    auto* alignment = object->AddComponent<SafeAreaAlignment>();
    alignment->relativeSafeArea = c.relativeSafeArea;
    alignment->hAlign = c.h;
    alignment->vAlign = c.v;
    object->SetActive(true);
    EXPECT_NEAR(object->transform()->position().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(object->transform()->position().y, c.expected.y, 1e-4f);
    // No row sets an offset, so the inverse has to return zero on both axes. It needs the same
    // safe-area flag as the placement: measured from the screen's edge, the notch would show up as
    // an offset of 1.2222.
    const Vector2 offsets = SafeAreaAlignment::CalculateOffsetForPosition(
        object->transform()->position(), c.h, c.v, c.relativeSafeArea);
    EXPECT_NEAR(offsets.x, 0, 1e-4f);
    EXPECT_NEAR(offsets.y, 0, 1e-4f);
  }
}

TEST(EndlessRotationTest, TurnsByItsSpeedEveryFrameEvenWhenPaused) {
  engine::testing::World world;
  engine::GameObject* spinner = engine::GameObject::Create("Spinner");
  auto* rotation = spinner->AddComponent<EndlessRotation>();
  world.RunFrames(90);
  // The speed is in degrees per frame and starts at one about z, so 90 frames make a quarter turn.
  EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 90.0f, 1e-2f);

  // With a time scale of zero, a rotation multiplied by the scaled frame time would stand still.
  engine::Time::SetTimeScale(0);  // per frame, not per second
  rotation->SetSpeed(Vector3(0, 0, -2));
  world.RunFrames(30);
  // The new speed continues from the angle already reached: 90 - 30 * 2 = 30 degrees.
  EXPECT_NEAR(spinner->transform()->localEulerAngles().z, 30.0f, 1e-2f);
  EXPECT_EQ(rotation->speed(), Vector3(0, 0, -2));
}

}  // namespace
}  // namespace Kedo
