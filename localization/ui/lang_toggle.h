// One language choice of the language list: switched on by the player, it loads its language.
#pragma once

#include "foundation/settings/language.h"
#include "platform/objects.h"
#include "platform/ui/selectable.h"

namespace Kedo {

class LangToggle : public engine::Behaviour {
 public:
  Language lang = Language::None;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override { v("lang", lang); }

 private:
  void OnValueChanged(bool on);
  engine::Ref<engine::Toggle> toggle_;
};

}  // namespace Kedo
