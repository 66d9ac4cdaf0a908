// Pins its object to an edge or the centre of the visible screen, or with relativeSafeArea of
// the device's safe area, with offsets in world units. Applied when created (awakeApply), else
// at start; z stays.
#pragma once

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/objects/component.h"
#include "platform/objects/enum_names.h"

namespace Kedo {

class SafeAreaAlignment : public engine::Behaviour {
 public:
  enum class VAlign { none = 0, top = 1, center = 2, bottom = 3 };
  enum class HAlign { none = 0, left = 1, center = 2, right = 3 };

  bool awakeApply = true;
  // Align to the safe area instead of the camera's view.
  bool relativeSafeArea = false;
  VAlign vAlign = VAlign::none;
  HAlign hAlign = HAlign::none;
  float xOffset = 0.0f;
  float yOffset = 0.0f;

  // Moves the object where the fields say.
  void SetAlignment();

  // Where `position` goes with these settings; unchanged without a camera.
  static engine::Vector3 CalculatePosition(engine::Vector3 position, HAlign hAlign, VAlign vAlign,
                                           float xOffset, float yOffset, bool relativeSafeArea);
  // The offsets that put an object at `position` with these alignments.
  static engine::Vector2 CalculateOffsetForPosition(engine::Vector3 position, HAlign hAlign,
                                                    VAlign vAlign, bool relativeSafeArea);

  void Awake() override;
  void Start() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Kedo

NL_ENUM_NAMES(Kedo::SafeAreaAlignment::VAlign, none, top, center, bottom);
NL_ENUM_NAMES(Kedo::SafeAreaAlignment::HAlign, none, left, center, right);
