// A settings toggle for one audio switch. Its "on" state always means silenced: main volume at
// 0, vibration off, or its group muted.
#pragma once

#include <cstdint>

#include "foundation/controls/pointer_click_base.h"
#include "platform/objects.h"
#include "platform/objects/enum_names.h"

namespace Kedo::Audio {

enum class Toggles : int32_t {
  MusicDeprecated = 0,
  Sounds = 1,
  Vibro = 2,
  FX = 3,
  Music = 4,
  Voice = 5,
};

}  // namespace Kedo::Audio

NL_ENUM_NAMES(Kedo::Audio::Toggles, MusicDeprecated, Sounds, Vibro, FX, Music, Voice);

namespace Kedo::Audio {

class AudioToggle : public ToggleButton {
 public:
  Toggles ToggleType = Toggles::Sounds;
  // Set once the toggle shows the current state; changes before that are its own.
  bool active = false;

  void Awake() override;
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override {
    ToggleButton::Fields(v);
    v("ToggleType", ToggleType);
  }

 protected:
  void OnValueChanged(bool value) override;

 private:
  bool IsSilenced() const;
};

}  // namespace Kedo::Audio
