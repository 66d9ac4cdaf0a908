// Horizontal and vertical layout groups, layout elements and the sizes the groups read.
#include <algorithm>

#include "engine/ui/ui_registry.h"
#include "platform/objects/game_object.h"
#include "platform/objects/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace engine {

// Works out minimum, preferred and flexible sizes and places the children of horizontal and
// vertical groups by them. LayoutSizes::Of asks a nested group through CalculateSize, which asks
// its own children in turn, so sizes are gathered from the innermost objects outwards. Placement
// goes the other way: LayoutAxis starts from the group's current rectangle, so an outer group has
// to run before a nested one for the inner to see its new size. Axis 0 is width and axis 1 is
// height throughout.
NL_REGISTER_COMPONENT(LayoutElement, "engine");
NL_REGISTER_COMPONENT(HorizontalLayoutGroup, "engine");
NL_REGISTER_COMPONENT(VerticalLayoutGroup, "engine");

void RectOffset::Fields(FieldVisitor& v) {
  v("left", left);
  v("right", right);
  v("top", top);
  v("bottom", bottom);
}

void LayoutElement::Fields(FieldVisitor& v) {
  v("ignoreLayout", ignoreLayout_);
  v("minWidth", minWidth_);
  v("minHeight", minHeight_);
  v("preferredWidth", preferredWidth_);
  v("preferredHeight", preferredHeight_);
  v("flexibleWidth", flexibleWidth_);
  v("flexibleHeight", flexibleHeight_);
}

// An active group decides before a graphic on the same object, and an active LayoutElement then
// overrides single values of either.
LayoutSizes LayoutSizes::Of(const RectTransform& rect, int axis) {
  LayoutSizes sizes;
  const GameObject* object = rect.gameObject();
  if (auto* group = object->GetComponent<HorizontalOrVerticalLayoutGroup>();
      group && group->isActiveAndEnabled()) {
    group->CalculateSize(axis, sizes.min, sizes.preferred, sizes.flexible);
  } else if (auto* graphic = object->GetComponent<Graphic>();
             graphic && graphic->isActiveAndEnabled()) {
    sizes.preferred = graphic->preferredSize()[axis];
  }
  if (auto* element = object->GetComponent<LayoutElement>();
      element && element->isActiveAndEnabled()) {
    const float min = axis == 0 ? element->minWidth() : element->minHeight();
    const float preferred = axis == 0 ? element->preferredWidth() : element->preferredHeight();
    const float flexible = axis == 0 ? element->flexibleWidth() : element->flexibleHeight();
    // Negative means not set, while zero is a real value that replaces the one found above.
    if (min >= 0.0f) sizes.min = min;
    if (preferred >= 0.0f) sizes.preferred = preferred;
    if (flexible >= 0.0f) sizes.flexible = flexible;
  }
  // With a minimum of 80 and a preferred size of 50, preferred becomes 80. LayoutAxis relies on
  // this order when it blends between the two.
  sizes.preferred = std::max(sizes.preferred, sizes.min);
  return sizes;
}

namespace {

// Inactive children and those that ignore layout take no room and no spacing. A disabled
// LayoutElement cannot take its object out of the layout.
std::vector<RectTransform*> LaidOutChildren(const Transform& parent, bool reverse) {
  std::vector<RectTransform*> out;
  for (Transform* child : parent.children()) {
    auto* rect = dynamic_cast<RectTransform*>(child);
    if (!rect || !child->gameObject()->activeInHierarchy()) continue;
    auto* element = child->gameObject()->GetComponent<LayoutElement>();
    if (element && element->isActiveAndEnabled() && element->ignoreLayout()) continue;
    out.push_back(rect);
  }
  if (reverse) std::reverse(out.begin(), out.end());
  return out;
}

// A child's sizes as its group treats them: its own when the group controls its size, else its
// current size; forced expansion makes every child at least a little flexible.
LayoutSizes ChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand) {
  LayoutSizes sizes;
  if (controlSize) {
    sizes = LayoutSizes::Of(child, axis);
  } else {
    // Equal minimum and preferred sizes keep such a child from being counted as shrinkable.
    // sizeDelta is the true size only while both anchors coincide on this axis.
    sizes.min = sizes.preferred = child.sizeDelta()[axis];
  }
  // A child that is already more flexible keeps its larger value.
  if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

// Places a child `position` from the parent's left (x) or top (y) edge, optionally resizing it.
void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  // This also puts both anchors on that edge, which makes the child's sizeDelta equal to its size.
  child.SetInsetAndSizeFromParentEdge(
      axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, position, size);
}

}  // namespace

// Sizes add up along the group's direction; across it the largest child counts. For preferred
// widths of 100 and 60, spacing 10 and padding 20 in total, a horizontal group prefers 190 and a
// vertical one 120. Flexible amounts are weights, so they get neither spacing nor padding.
void HorizontalOrVerticalLayoutGroup::CalculateSize(int axis, float& min, float& preferred,
                                                    float& flexible) const {
  // True for width in a horizontal group and for height in a vertical one.
  const bool alongMain = (axis == 1) == vertical_;
  const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
  const bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const auto children = LaidOutChildren(*transform(), false);
  min = preferred = flexible = 0.0f;
  for (RectTransform* child : children) {
    const LayoutSizes s = ChildSizes(*child, axis, control, expand);
    if (alongMain) {
      min += s.min;
      preferred += s.preferred;
      flexible += s.flexible;
    } else {
      min = std::max(min, s.min);
      preferred = std::max(preferred, s.preferred);
      flexible = std::max(flexible, s.flexible);
    }
  }
  // Without the check for an empty list, the unsigned size() - 1 would wrap to a huge number.
  if (alongMain && !children.empty()) {
    const float gaps = spacing_ * static_cast<float>(children.size() - 1);
    min += gaps;
    preferred += gaps;
  }
  min += padding;
  preferred += padding;
}

// Widths are set first, so heights are worked out with the new widths in place.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
  LayoutAxis(0);
  LayoutAxis(1);
}

void HorizontalOrVerticalLayoutGroup::LayoutAxis(int axis) {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self) return;
  const bool alongMain = (axis == 1) == vertical_;
  const bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
  const bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  // The alignments count in rows of three: 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so 0.5
  // down.
  const int anchorIndex = static_cast<int>(childAlignment_);
  // How far along the free space the children sit: 0 left/top, 0.5 centre, 1 right/bottom.
  const float alignment = axis == 0 ? static_cast<float>(anchorIndex % 3) * 0.5f
                                    : static_cast<float>(anchorIndex / 3) * 0.5f;
  const float size = self->rect().size()[axis];
  const float startPadding = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  // Reversing changes only the order of the children; the start padding and the alignment stay as
  // they are.
  const auto children = LaidOutChildren(*transform(), reverseArrangement_);

  if (!alongMain) {
    const float inner = size - padding;
    for (RectTransform* child : children) {
      // With size 200, padding 10 on each side, a minimum of 50 and a preferred size of 100, a
      // controlled child gets 100, or the full inner 180 if it is flexible. Centred, the child of
      // 100 starts at 10 + 80 * 0.5 = 50.
      const LayoutSizes s = ChildSizes(*child, axis, control, expand);
      const float childSize = control
                                  ? std::clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred)
                                  : child->sizeDelta()[axis];
      const float offset = startPadding + (inner - childSize) * alignment;
      SetChildAlongAxis(*child, axis, offset, childSize);
    }
    return;
  }

  float totalMin, totalPreferred, totalFlexible;
  CalculateSize(axis, totalMin, totalPreferred, totalFlexible);
  float position = startPadding;
  float flexibleShare = 0.0f;
  // Both values include padding and spacing, so the difference is truly free space.
  const float surplus = size - totalPreferred;
  if (surplus > 0.0f) {
    // With nothing flexible the free space shifts the whole row, which also avoids a division by
    // zero. Otherwise it is shared by weight: 100 spare over a total of 2 gives 50 per unit.
    if (totalFlexible == 0.0f) {
      position = startPadding + surplus * alignment;
    } else {
      flexibleShare = surplus / totalFlexible;
    }
  }
  // Between the minimum and the preferred sizes when there is not room for every preferred size.
  const float lerp = totalPreferred != totalMin
                         ? std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f)
                         : 0.0f;
  for (RectTransform* child : children) {
    const LayoutSizes s = ChildSizes(*child, axis, control, expand);
    // For size 150 between totals of 100 and 200, lerp is 0.5, so a child of 40 to 80 gets 60. The
    // flexible part is zero unless every child already has its preferred size. Below the total
    // minimum, children keep their minimum and run past the edge.
    const float childSize = s.min + (s.preferred - s.min) * lerp + s.flexible * flexibleShare;
    if (control) {
      SetChildAlongAxis(*child, axis, position, childSize);
    } else {
      // A child whose size is not controlled is only aligned inside its slot: 60 wide in a slot of
      // 100, centred, it moves by 20.
      const float own = child->sizeDelta()[axis];
      SetChildAlongAxis(*child, axis, position + (childSize - own) * alignment, own);
    }
    // Advances by the slot, not by the child's own size, so the next child starts after the whole
    // slot.
    position += childSize + spacing_;
  }
}

void HorizontalOrVerticalLayoutGroup::OnEnable() {
  // Added and removed through the same Behaviour pointer, so that both calls name the same entry.
  detail::AddOnce(detail::UiRegistry::layoutItems(), static_cast<Behaviour*>(this));
}
void HorizontalOrVerticalLayoutGroup::OnDisable() {
  detail::Remove(detail::UiRegistry::layoutItems(), static_cast<Behaviour*>(this));
}

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
  v("padding", padding_);
  v("spacing", spacing_);
  v("childAlignment", childAlignment_);
  v("childControlWidth", childControlWidth_);
  v("childControlHeight", childControlHeight_);
  v("childForceExpandWidth", childForceExpandWidth_);
  v("childForceExpandHeight", childForceExpandHeight_);
  v("reverseArrangement", reverseArrangement_);
}

}  // namespace engine
