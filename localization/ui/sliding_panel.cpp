/*
 * Slides a panel between its shown and hidden positions and turns an arrow along with it. Init
 * gathers the language toggles and sets the starting state; each ShowMenu call then flips that
 * state and starts up to two timed moves. The moves share the counter moving_, and isMoving stays
 * true until the last of them reports its end. On opening, the list also scrolls to the current
 * language.
 */
#include "localization/ui/sliding_panel.h"

#include <memory>

#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/do_smooth_instruction.h"
#include "foundation/scheduling/next_frame_call.h"
#include "localization/languages.h"
#include "localization/ui/lang_toggle.h"

namespace Kedo {

NL_REGISTER_COMPONENT(SlidingPanel, "Kedo");

void SlidingPanel::Fields(engine::FieldVisitor& v) {
  v("default_hidden", default_hidden);
  v("Slider", Slider);
  v("Rotator", Rotator);
  v("scroller", scroller);
  v("slide_direction", slide_direction);
  v("sliderDeuration", sliderDeuration);
}

void SlidingPanel::Awake() {
  Slider = dynamic_cast<engine::RectTransform*>(transform());
  if (!scroller) scroller = gameObject()->GetComponentInChildren<engine::ScrollRect>(true);
}

void SlidingPanel::Init() {
  children.clear();
  if (scroller && scroller->content()) {
    for (LangToggle* toggle :
         scroller->content()->gameObject()->GetComponentsInChildren<LangToggle>())
      children.emplace_back(toggle);
  } else {
    KedoDebugExtensions::Warning(KedoDebug::Localization,
                                 "SlidingPanel have no ScrollRect in childrens");
  }
  if (Rotator) Rotator->SetLocalEulerAngles(engine::Vector3::zero());
  isMoving = false;
  sliderShown = !default_hidden;
  if (default_hidden && Slider) Slider->SetLocalPosition(HiddenPosition());
}

engine::Vector3 SlidingPanel::ShownPosition() const {
  if (!Slider) return engine::Vector3::zero();
  const engine::Rect rect = Slider->rect();
  // The panel's size times the direction: a 300 by 200 panel with direction (0, -1) is shown at
  // (0, -200, 0).
  return {rect.width * slide_direction.x, rect.height * slide_direction.y, 0.0f};
}

// A stopped move does not report its end, so the counter is cleared here by hand.
void SlidingPanel::StopMoves() {
  StopRoutine(slide_);
  StopRoutine(turn_);
  moving_ = 0;
  isMoving = false;
}

void SlidingPanel::ScrollTo(int index, int count) {
  if (!scroller) return;
  // Entry 1 of 5 gives p = 0.25, hence 0.75 vertically, where the first entry is at 1 and the last
  // at 0. A single entry is handled apart to avoid dividing zero by zero.
  const float p = count < 2 ? 1.0f : static_cast<float>(index) / static_cast<float>(count - 1);
  if (scroller->vertical()) scroller->SetVerticalNormalizedPosition(1.0f - p);
  if (scroller->horizontal()) scroller->SetHorizontalNormalizedPosition(p);
}

void SlidingPanel::ShowMenu() {
  // Stopping first lets a call in mid-move reverse the panel: the new moves start from the angle
  // and position reached so far.
  StopMoves();
  sliderShown = !sliderShown;
  if (sliderShown && !children.empty()) {
    const Language current = Languages::GetLanguage();
    const int count = static_cast<int>(children.size());
    for (int i = 0; i < count; ++i) {
      // A toggle may have been destroyed since Init gathered it, so each reference is tested
      // before use.
      if (!children[i] || children[i]->lang != current) continue;
      // The list's layout is settled a frame after it opens.
      engine::Ref<SlidingPanel> self(this);
      // The call holds a reference that is tested first, as the panel may be gone by the next
      // frame.
      NextFrameCall::AddOneTimeCall([self, i, count] {
        if (self) self->ScrollTo(i, count);
      });
      break;
    }
  }
  const auto done = [this] {
    if (--moving_ <= 0) isMoving = false;
  };
  if (Rotator) {
    engine::Ref<engine::RectTransform> arrow = Rotator;
    const float from = arrow->localEulerAngles().z;
    auto turn = std::make_shared<DoSmoothInstruction>(
        from, sliderShown ? 180.0f : 0.0f, sliderDeuration, [arrow](float angle) {
          if (arrow) arrow->SetLocalEulerAngles({0.0f, 0.0f, angle});
        });
    // Counted before the start, so a move that ends at once still finds itself in the count.
    ++moving_;
    turn_ = StartRoutine(turn->OnComplete(done));
  }
  if (Slider) {
    engine::Ref<engine::RectTransform> slider = Slider;
    engine::Vector3 from = slider->localPosition();
    from.z = 0.0f;
    auto slide = std::make_shared<DoSmoothInstruction>(
        from, sliderShown ? ShownPosition() : HiddenPosition(), sliderDeuration,
        [slider](engine::Vector3 position) {
          if (slider) slider->SetLocalPosition(position);
        });
    ++moving_;
    slide_ = StartRoutine(slide->OnComplete(done));
  }
  // Set from the counter and not simply to true: with neither an arrow nor a slider, nothing would
  // ever clear it.
  isMoving = moving_ > 0;
}

}  // namespace Kedo
