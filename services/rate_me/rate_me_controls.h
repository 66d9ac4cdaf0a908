// The rate-me dialogue's controls, placed in "RateMeScene" and in the overlay template: the
// stars, the rate button, the close button and the question's text. They only report taps; the
// module decides what a tap means.
#pragma once

#include "foundation/scheduling/safe_event.h"
#include "platform/animation.h"
#include "platform/objects/component.h"
#include "platform/ui.h"

namespace Kedo {

// One star. A tap lights it and every star left of it; `positive` says what it means.
class StarScript : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  static constexpr float unlit_alpha = 100.0f / 255.0f;
  // (positive, the star's horizontal world position)
  static SafeEvent<void(bool, float)>& OnStarClicked();

  bool positive = false;
  engine::Ref<engine::Image> starImage;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void Fields(engine::FieldVisitor& v) override;

  bool lit() const;

 private:
  void OnStar(bool positive, float xOffset);
  void SetLit(bool lit);
};

// The rate button: inert until the first star (unless `ignoreStars`), then it glows softly.
class RateButtonScript : public engine::Behaviour {
 public:
  static SafeEvent<void()>& OnRateClicked();

  bool ignoreStars = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Button> btn;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void OnStar(bool positive, float xOffset);
  void OnClick();
  void SetAttention(bool on);
};

// The close button; with nobody listening it goes back to the first scene.
class CloseButton : public engine::Behaviour {
 public:
  static SafeEvent<void()>& OnClose();

  engine::Ref<engine::Button> btn;

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();
};

// Puts the dialogue's question, in the current language, into its text.
class TextScript : public engine::Behaviour {
 public:
  void OnEnable() override;
};

}  // namespace Kedo
