// Canvas, CanvasScaler and CanvasGroup.
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_registry.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"

namespace engine {

// Answers what drawing and layout ask about the hierarchy above an object: which canvas it belongs
// to, what scale suits a screen size, and how the groups above it fade or disable it. Canvases
// join the UI registry when enabled and leave it when disabled, and the drawer gets its sorted
// roots from that registry. The answers are found by walking the parents at each call and are not
// cached, so a moved object or a newly disabled component counts at the next query.
NL_REGISTER_COMPONENT(Canvas, "engine");
NL_REGISTER_COMPONENT(CanvasScaler, "engine");
NL_REGISTER_COMPONENT(CanvasGroup, "engine");

// ---- Canvas ----------------------------------------------------------------------------------

void Canvas::SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : scaleFactor_; }

// Null when the object has a plain Transform.
RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Disabled canvases above do not count. overrideSorting is not considered, so a nested canvas that
// overrides sorting is not a root here, although rootCanvas() returns it for itself.
bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    if (auto* above = t->gameObject()->GetComponent<Canvas>(); above && above->isActiveAndEnabled())
      return false;
  }
  return true;
}

// Finds the topmost enabled canvas, but stops at the nearest one that overrides sorting. With A
// above B above C, C yields A; once B overrides sorting, both B and C yield B.
Canvas* Canvas::rootCanvas() const {
  if (overrideSorting_) return const_cast<Canvas*>(this);
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    auto* above = t->gameObject()->GetComponent<Canvas>();
    if (!above || !above->isActiveAndEnabled()) continue;
    root = above;
    if (above->overrideSorting_) break;
  }
  return root;
}

void Canvas::OnEnable() { detail::AddOnce(detail::UiRegistry::canvases(), this); }
void Canvas::OnDisable() { detail::Remove(detail::UiRegistry::canvases(), this); }

void Canvas::Fields(FieldVisitor& v) {
  v("renderMode", renderMode_);
  v("sortingOrder", sortingOrder_);
  v("overrideSorting", overrideSorting_);
  v("scaleFactor", scaleFactor_);
}

// ---- CanvasScaler ----------------------------------------------------------------------------

float CanvasScaler::FactorFor(Vector2 screen) const {
  switch (uiScaleMode_) {
    case ScaleMode::ConstantPixelSize:
    case ScaleMode::ConstantPhysicalSize:
      return scaleFactor_;
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  // A zero or negative reference would divide by zero: fall back to the default.
  const Vector2 reference = (referenceResolution_.x > 0.0f && referenceResolution_.y > 0.0f)
                                ? referenceResolution_
                                : kDefaultReferenceResolution;
  // For a reference of 800 by 600, a screen of 1920 by 1080 gives 2.4 and 1.8. Expand takes 1.8,
  // so the whole reference area fits; Shrink takes 2.4, so the area fills the screen and may
  // overhang it.
  const float byWidth = screen.x / reference.x;
  const float byHeight = screen.y / reference.y;
  switch (screenMatchMode_) {
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // The logarithm of zero or less is not a finite number, so a screen without area gets a neutral
  // factor.
  if (byWidth <= 0.0f || byHeight <= 0.0f) return 1.0f;
  // Blend in log space so that 0.5 treats halving the width like doubling the height.
  const float match = std::clamp(matchWidthOrHeight_, 0.0f, 1.0f);
  // With ratios 2 and 0.5 and a match of 0.5, the logs 1 and -1 cancel and the factor is 1; a
  // plain average would give 1.25.
  const float logScale = std::log2(byWidth) * (1.0f - match) + std::log2(byHeight) * match;
  return std::exp2(logScale);
}

void CanvasScaler::Fields(FieldVisitor& v) {
  v("uiScaleMode", uiScaleMode_);
  v("referenceResolution", referenceResolution_);
  v("screenMatchMode", screenMatchMode_);
  v("matchWidthOrHeight", matchWidthOrHeight_);
  v("scaleFactor", scaleFactor_);
  v("referencePixelsPerUnit", referencePixelsPerUnit_);
}

// ---- CanvasGroup -----------------------------------------------------------------------------

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

namespace {
// Walks the enabled groups from `object` upwards until one ignores its parents.
template <class Visit>
void ForEachGroup(const GameObject* object, Visit visit) {
  // Begins with the object's own groups; a null object visits nothing, so the queries below return
  // their starting values.
  for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    const GameObject* at = t->gameObject();
    for (int i = 0; i < at->componentCount(); ++i) {
      auto* group = dynamic_cast<CanvasGroup*>(at->GetComponentAt(i));
      if (!group || !group->isActiveAndEnabled()) continue;
      // The group is visited before its flag is tested, so one that ignores its parents still
      // counts itself.
      if (!visit(*group) || group->ignoreParentGroups()) return;
    }
  }
}
}  // namespace

// Nested groups multiply: 0.5 inside 0.5 gives 0.25.
float CanvasGroup::AlphaOf(const GameObject* object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&alpha](const CanvasGroup& g) {
    alpha *= g.alpha();
    return true;
  });
  return alpha;
}

// The lambda returns the value it assigns, so the walk stops at the first group that is not
// interactable and that false is the result.
bool CanvasGroup::InteractableOf(const GameObject* object) {
  bool interactable = true;
  ForEachGroup(object,
               [&interactable](const CanvasGroup& g) { return interactable = g.interactable(); });
  return interactable;
}

// As in InteractableOf, the first group that says false settles it.
bool CanvasGroup::BlocksRaycastsOf(const GameObject* object) {
  bool blocks = true;
  ForEachGroup(object, [&blocks](const CanvasGroup& g) { return blocks = g.blocksRaycasts(); });
  return blocks;
}

void CanvasGroup::Fields(FieldVisitor& v) {
  v("alpha", alpha_);
  v("interactable", interactable_);
  v("blocksRaycasts", blocksRaycasts_);
  v("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine
