// Small scene helpers: pressed-button scaling, pinning objects to the screen's side edges, and the
// pause and sound toggles with their pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/objects.h"
#include "platform/objects/enum_names.h"
#include "platform/rendering.h"

namespace VeskLibrary {

class CK_Main {
 public:
  enum class me_BorderSide : int32_t {
    left = 0,
    right = 1,
    center = 2,
    leftOffScene = 3,
    rightOffScene = 4
  };

  // Shrinks a pressed button to 85 %.
  static void f_ButtonDown(engine::Transform* transform);
  // Gives a released button its full size back.
  void f_ButtonUp(engine::Transform* transform);
  // Moves each transform to the left screen edge (`left`) or its mirror (`right`); the camera
  // is centred on x = 0.
  static void f_SetSide(me_BorderSide side,
                        const std::vector<engine::Ref<engine::Transform>>& list);
  // Toggles the time scale; returns the new "paused" state.
  static bool f_PauseCheck(bool flag, engine::Sprite* on, engine::Sprite* off,
                           engine::SpriteRenderer* renderer);
  // Toggles the listener volume; returns the new "sound on" state.
  static bool f_SoundCheck(bool flag, engine::Sprite* on, engine::Sprite* off,
                           engine::SpriteRenderer* renderer);
};

}  // namespace VeskLibrary

NL_ENUM_NAMES(VeskLibrary::CK_Main::me_BorderSide, left, right, center, leftOffScene,
              rightOffScene);
