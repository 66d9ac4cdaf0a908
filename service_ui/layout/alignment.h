// Pins its object to an edge or the centre of the visible screen (the orthographic view of the
// main camera), with offsets in world units, or in fractions of the half-screen for
// centerRelative. Applied when created (awakeApply), else at start; z stays.
#pragma once

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/objects/component.h"
#include "platform/objects/enum_names.h"

namespace Kedo {

class Alignment : public engine::Behaviour {
 public:
  enum class VAlign { none = 0, top = 1, center = 2, bottom = 3, centerRelative = 4 };
  enum class HAlign { none = 0, left = 1, center = 2, right = 3, centerRelative = 4 };

  bool awakeApply = true;
  // Both axes centerRelative, whatever vAlign and hAlign say.
  bool relative = false;
  VAlign vAlign = VAlign::none;
  HAlign hAlign = HAlign::none;
  float xOffset = 0.0f;
  float yOffset = 0.0f;

  // Moves the object where the fields say.
  void SetAlignment();
  // Editing aid: turns the current position into centerRelative offsets and sets both axes to
  // centerRelative, so the object keeps its place on screens of other shapes.
  void GetRelativePosition();

  // Where `position` goes with these settings; unchanged without a camera.
  static engine::Vector3 CalculatePosition(engine::Vector3 position, HAlign hAlign, VAlign vAlign,
                                           float xOffset, float yOffset);
  // The offsets that put an object at `position` with these alignments.
  static engine::Vector2 CalculateOffsetForPosition(engine::Vector3 position, HAlign hAlign,
                                                    VAlign vAlign);

  void Awake() override;
  void Start() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Kedo

NL_ENUM_NAMES(Kedo::Alignment::VAlign, none, top, center, bottom, centerRelative);
NL_ENUM_NAMES(Kedo::Alignment::HAlign, none, left, center, right, centerRelative);
