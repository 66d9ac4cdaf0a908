// A small menu that steps through the engine's quality levels and remembers the choice.
#pragma once

#include <string>

#include "foundation/controls/pointer_click_base.h"

namespace Kedo {

class QualitySettingsMenu : public engine::Behaviour {
 public:
  static constexpr const char* settingLevelPref = "QualitySettingsLevel";

  engine::Ref<engine::Text> levelName;
  engine::Ref<engine::RectTransform> fillProgress;
  engine::Ref<PointerClickHandler> increaseLevel;
  engine::Ref<PointerClickHandler> decreaseLevel;
  int targetLevel = 0;
  int levelCount = 0;  // the number of levels - 1

  void SetLevel(int level);
  virtual std::string GetLevelName(int level);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Increase(engine::PointerEventData&);
  void Decrease(engine::PointerEventData&);
};

}  // namespace Kedo
