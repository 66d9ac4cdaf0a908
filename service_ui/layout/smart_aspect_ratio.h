// Fits the orthographic camera it sits on to the screen's aspect class, once, when the camera
// object is created: wide phones zoom half-way between keeping the height and keeping the
// width of the default aspect, 16:10-like tablets keep that width. Removes itself when done.
#pragma once

#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/fields.h"

namespace Kedo {

class SmartAspectRatio : public engine::Behaviour {
 public:
  struct Aspect {
    int x = 16;
    int y = 9;
    // The fraction of the default aspect's width that is kept: 0 keeps the visible height,
    // 2 the width of the default aspect, 1 goes half-way.
    float type = 0.0f;
    void Fields(engine::FieldVisitor& v) {
      v("x", x);
      v("y", y);
      v("type", type);
    }
  };

  int defaultAspectX = 16;
  int defaultAspectY = 9;
  // Widest first: the first entry the screen is at least as wide as applies.
  std::vector<Aspect> aspects = DefaultAspects();

  static std::vector<Aspect> DefaultAspects();
  // The orthographic size that shows `fraction` of the way from the current height (0) to the
  // width of `defaultAspect` (2) on a screen of `aspect`.
  static float SizeForAspect(float size, float aspect, float fraction, float defaultAspect);
  // The entry for a screen of `ratio` (long side over short side), or null.
  const Aspect* FindAspect(float ratio) const;

  void Awake() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Kedo
