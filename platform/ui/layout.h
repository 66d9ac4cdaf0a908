// Layout groups: place the children of a rectangle in a row or a column, with padding,
// spacing, an alignment and flags for sizing the children. Runs every frame in the layout pass.
#pragma once

#include "platform/objects/component.h"
#include "platform/text.h"

namespace engine {

class RectTransform;

// Inner margins in canvas units.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  void Fields(FieldVisitor& v);
};

// Overrides what a layout group reads of one child (negative values: not set).
class LayoutElement : public Behaviour {
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }
  float minWidth() const { return minWidth_; }
  void SetMinWidth(float v) { minWidth_ = v; }
  float minHeight() const { return minHeight_; }
  void SetMinHeight(float v) { minHeight_ = v; }
  float preferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float v) { preferredWidth_ = v; }
  float preferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float v) { preferredHeight_ = v; }
  float flexibleWidth() const { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
  float flexibleHeight() const { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
  void Fields(FieldVisitor& v) override;

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f, minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
};

class HorizontalOrVerticalLayoutGroup : public Behaviour {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& padding) { padding_ = padding; }
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor anchor) { childAlignment_ = anchor; }
  // The group sets the children's sizes (from their min/preferred/flexible sizes).
  bool childControlWidth() const { return childControlWidth_; }
  void SetChildControlWidth(bool value) { childControlWidth_ = value; }
  bool childControlHeight() const { return childControlHeight_; }
  void SetChildControlHeight(bool value) { childControlHeight_ = value; }
  // Children share the free space (as if each were flexible).
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  void SetChildForceExpandWidth(bool value) { childForceExpandWidth_ = value; }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  void SetChildForceExpandHeight(bool value) { childForceExpandHeight_ = value; }
  bool reverseArrangement() const { return reverseArrangement_; }
  void SetReverseArrangement(bool value) { reverseArrangement_ = value; }

  // Places the children now (the layout pass calls it every frame).
  void SetLayout();
  // Min, preferred and flexible size of the whole group along `axis` (0 x, 1 y).
  void CalculateSize(int axis, float& min, float& preferred, float& flexible) const;

  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  void LayoutAxis(int axis);

  RectOffset padding_;
  float spacing_ = 0.0f;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool childControlWidth_ = true;
  bool childControlHeight_ = true;
  bool childForceExpandWidth_ = true;
  bool childForceExpandHeight_ = true;
  bool reverseArrangement_ = false;
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Sizes of one rectangle as a layout group sees them.
struct LayoutSizes {
  float min = 0.0f;
  float preferred = 0.0f;
  float flexible = 0.0f;
  // Reads a child's sizes along `axis` (0 x, 1 y): its LayoutElement, its own group, its graphic.
  static LayoutSizes Of(const RectTransform& rect, int axis);
};

}  // namespace engine
