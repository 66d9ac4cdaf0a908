// The user interface's part of the frame (layout phase): place every canvas on the screen, run
// the layout groups and scroll views, then let the current event system route input.
#include "engine/core/frame_hooks.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/ui_registry.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/events.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll.h"

namespace engine {

// Befriended by EventSystem: runs the current system's input module.
struct EventSystemFrame {
  static void Run() {
    EventSystem* system = EventSystem::current();
    if (system && system->isActiveAndEnabled() && !system->isDying()) system->Process();
  }
};

namespace {

// An overlay canvas covers the screen: its rectangle is the screen in canvas units, centred on
// the screen's middle, scaled by the factor, so that world positions below it are pixels.
void PlaceOnScreen(Canvas& canvas) {
  RectTransform* rect = canvas.rectTransform();
  if (!rect) return;
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  if (auto* scaler = canvas.GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) {
    canvas.SetScaleFactor(scaler->FactorFor(screen));
  }
  const float factor = canvas.scaleFactor();
  if (rect->anchorMin() != Vector2::zero()) rect->SetAnchorMin(Vector2::zero());
  if (rect->anchorMax() != Vector2::zero()) rect->SetAnchorMax(Vector2::zero());
  if (rect->pivot() != Vector2(0.5f, 0.5f)) rect->SetPivot(Vector2(0.5f, 0.5f));
  if (rect->sizeDelta() != screen / factor) rect->SetSizeDelta(screen / factor);
  const Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
  if (!(rect->position() == centre)) rect->SetPosition(centre);
  if (!(rect->rotation() == Quaternion::identity())) rect->SetRotation(Quaternion::identity());
  const Vector3 parentScale = rect->parent() ? rect->parent()->lossyScale() : Vector3::one();
  const auto safe = [](float factorValue, float parent) {
    return parent == 0.0f ? factorValue : factorValue / parent;
  };
  const Vector3 wanted(safe(factor, parentScale.x), safe(factor, parentScale.y),
                       safe(factor, parentScale.z));
  if (!(rect->localScale() == wanted)) rect->SetLocalScale(wanted);
}

// Layout groups go parent first (a parent sizes its children before they arrange theirs);
// scroll views after their content is arranged. Without an enabled one there is nothing to do.
void LayOut(Canvas& canvas) {
  if (detail::UiRegistry::layoutItems().empty()) return;
  auto enter = [](GameObject& object) {
    if (auto* group = object.GetComponent<HorizontalOrVerticalLayoutGroup>();
        group && group->isActiveAndEnabled()) {
      group->SetLayout();
    }
    return true;
  };
  auto leave = [](GameObject& object) {
    if (auto* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->isActiveAndEnabled())
      scroll->UpdateScroll();
  };
  detail::WalkCanvas(canvas, enter, leave);
}

void RunLayoutPhase() {
  static std::vector<Canvas*> roots;  // kept from frame to frame: no allocation once warm
  detail::UiRegistry::SortedRootCanvases(roots);
  for (Canvas* canvas : roots) {
    if (canvas->isRootCanvas()) PlaceOnScreen(*canvas);
    if (RectTransform* rect = canvas->rectTransform()) rect->ForceUpdateRectTransforms();
    LayOut(*canvas);
  }
  EventSystemFrame::Run();
}

const bool registered = [] {
  detail::FrameHooks::Set(detail::FrameHook::kCanvasLayout, &RunLayoutPhase);
  return true;
}();

}  // namespace
}  // namespace engine
