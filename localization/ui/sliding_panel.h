// The panel that slides the language list in and out, turning its arrow, and scrolls the list to
// the current language when it opens.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/objects.h"
#include "platform/routines.h"
#include "platform/ui/scroll.h"

namespace Kedo {

class LangToggle;

class SlidingPanel : public engine::Behaviour {
 public:
  bool default_hidden = true;
  bool sliderShown = false;
  bool isMoving = false;
  engine::Ref<engine::RectTransform> Slider;
  engine::Ref<engine::RectTransform> Rotator;
  engine::Ref<engine::ScrollRect> scroller;
  // The shown position as a multiple of the panel's own width and height.
  engine::Vector2 slide_direction;
  float sliderDeuration = 0.5f;
  std::vector<engine::Ref<LangToggle>> children;

  // Opens a closed panel and closes an open one (a running slide stops where it is).
  void ShowMenu();
  virtual void Init();

  void Awake() override;
  void Start() override { Init(); }
  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& table) override {
    table.Add("ShowMenu", &SlidingPanel::ShowMenu);
  }

  engine::Vector3 HiddenPosition() const { return engine::Vector3::zero(); }
  engine::Vector3 ShownPosition() const;

 private:
  void ScrollTo(int index, int count);
  void StopMoves();
  engine::RoutineHandle slide_;
  engine::RoutineHandle turn_;
  int moving_ = 0;
};

}  // namespace Kedo
