// The click of a tapped control: the project's click sound, heard through a pause, and a short
// buzz on a phone.
#pragma once

#include "foundation/controls/pointer_click_base.h"
#include "platform/objects.h"

namespace Kedo::Audio {

class ButtonClickSound : public PointerClickBase {
 public:
  static constexpr std::int64_t vibration_milliseconds = 20;

  void Play();
  void Messages(engine::MessageTable& table) override {
    table.Add("Play", &ButtonClickSound::Play);
  }

 protected:
  void Click(engine::PointerEventData& eventData) override;
};

}  // namespace Kedo::Audio
