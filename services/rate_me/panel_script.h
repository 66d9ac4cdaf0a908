// The rate-me dialogue's panel: its background fades in, it takes its place among the ordered
// views (the arbitration hides it by scaling it to 0), and the question is spoken while it is
// shown.
#pragma once

#include "platform/objects/component.h"
#include "platform/routines.h"
#include "platform/ui.h"
#include "service_ui/ordered_views/i_ordered_view.h"

namespace Kedo {

class PanelScript : public engine::Behaviour, public IOrderedView {
 public:
  static constexpr float target_alpha = 100.0f / 255.0f;
  static constexpr float fade_seconds = 1.0f;

  int32_t order = 0;
  engine::Ref<engine::Image> background;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnVisibilityChanged(bool visible) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void SetBackgroundAlpha(float alpha);
  engine::RoutineHandle fade_;
};

}  // namespace Kedo
