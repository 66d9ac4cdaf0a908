/*
 * Picks a new orthographic size in one pass: Awake reduces the screen to long side over short
 * side, FindAspect selects a table entry, and SizeForAspect turns the entry's fraction into a
 * size. Without a camera or a matching entry, or with fraction 0, the size stays.
 */
#include "service_ui/layout/smart_aspect_ratio.h"

#include "platform/camera.h"
#include "platform/math/mathf.h"
#include "platform/objects/game_object.h"
#include "platform/screen.h"

namespace Kedo {

NL_REGISTER_COMPONENT(SmartAspectRatio, "Kedo");

namespace {
using engine::Mathf;

// Two decimals, as the table lists its ratios: 13:6 is 2.16, not 2.17.
float TruncatedRatio(int x, int y) {
  return static_cast<float>(
             static_cast<int>(static_cast<float>(x) / static_cast<float>(y) * 100.0f)) /
         100.0f;
}

bool IsLandscape() {
  const engine::ScreenOrientation o = engine::Screen::orientation();
  return o == engine::ScreenOrientation::LandscapeLeft ||
         o == engine::ScreenOrientation::LandscapeRight;
}
}  // namespace

std::vector<SmartAspectRatio::Aspect> SmartAspectRatio::DefaultAspects() {
  // Must stay in descending order of ratio, because FindAspect stops at the first match.
  return {{13, 6, 1.0f},  {37, 18, 1.0f}, {18, 9, 1.0f}, {16, 9, 0.0f},
          {17, 10, 2.0f}, {16, 10, 2.0f}, {3, 2, 1.0f},  {4, 3, 1.0f}};
}

float SmartAspectRatio::SizeForAspect(float size, float aspect, float fraction,
                                      float defaultAspect) {
  // The fraction slides the divisor from defaultAspect (0) to aspect (2). For size 5, aspect 2 and
  // default 16:9, fraction 0 gives 5, 1 about 4.71 and 2 about 4.44, whose width 17.8 is that of
  // the default view.
  return defaultAspect * size / (aspect + (1.0f - fraction / 2.0f) * (defaultAspect - aspect));
}

const SmartAspectRatio::Aspect* SmartAspectRatio::FindAspect(float ratio) const {
  const float rounded = Mathf::Round(ratio * 100.0f) / 100.0f;
  for (const Aspect& aspect : aspects) {
    if (aspect.y == 0) continue;  // a broken entry in a scene file matches nothing
    const float entry = TruncatedRatio(aspect.x, aspect.y);
    // A 2:1 screen passes over 13:6 and 37:18 and stops at 18:9; one narrower than the last entry
    // gets null.
    if (rounded > entry || Mathf::Approximately(rounded, entry)) return &aspect;
  }
  return nullptr;
}

void SmartAspectRatio::Awake() {
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  const float ratio = Mathf::Max(width, height) / Mathf::Min(width, height);
  const float x = static_cast<float>(defaultAspectX);
  const float y = static_cast<float>(defaultAspectY);
  // Oriented like the camera's aspect, width over height, because SizeForAspect mixes the two.
  const float defaultAspect = IsLandscape() ? x / y : y / x;
  if (Mathf::Approximately(ratio, defaultAspect)) return;

  engine::Camera* camera = GetComponent<engine::Camera>();
  const Aspect* aspect = FindAspect(ratio);
  if (camera && aspect && aspect->type != 0.0f) {
    camera->SetOrthographicSize(
        SizeForAspect(camera->orthographicSize(), camera->aspect(), aspect->type, defaultAspect));
  }
  Destroy(this);
}

void SmartAspectRatio::Fields(engine::FieldVisitor& v) {
  v("defaultAspectX", defaultAspectX);
  v("defaultAspectY", defaultAspectY);
  v("aspects", aspects);
}

}  // namespace Kedo
