/*
 * Scales pressed buttons, lines objects up with the camera's side edges, and switches pause and
 * sound. The two toggles remember nothing: the caller passes the current state and must store the
 * returned one, or the next call repeats the same step.
 */
#include "game/vesk/ck_main.h"

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/time.h"

namespace VeskLibrary {

namespace {
void Show(engine::SpriteRenderer* renderer, engine::Sprite* sprite) {
  if (renderer) renderer->SetSprite(sprite);
}
}  // namespace

void CK_Main::f_ButtonDown(engine::Transform* transform) {
  transform->SetLocalScale(transform->localScale() * 0.85f);
}

void CK_Main::f_ButtonUp(engine::Transform* transform) {
  // Sets a scale of one rather than undoing the factor, so repeated presses cannot shrink a button
  // for good.
  transform->SetLocalScale(engine::Vector3(1, 1, 1));
}

void CK_Main::f_SetSide(me_BorderSide side,
                        const std::vector<engine::Ref<engine::Transform>>& list) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const float edge = camera->ScreenToWorldPoint(engine::Vector3(0, 0, 0)).x;
  // If the left edge lies at x = -8, `right` gives 8; every other side value takes the left edge
  // itself. Only x changes, so each object keeps its height and depth.
  const float x = side == me_BorderSide::right ? -edge : edge;
  for (const auto& transform : list) {
    if (!transform) continue;
    engine::Vector3 p = transform->position();
    transform->SetPosition(engine::Vector3(x, p.y, p.z));
  }
}

bool CK_Main::f_PauseCheck(bool flag, engine::Sprite* on, engine::Sprite* off,
                           engine::SpriteRenderer* renderer) {
  // The flag is the state before the call: true means paused, so this branch sets time running
  // again.
  if (flag) {
    Show(renderer, off);
    engine::Time::SetTimeScale(1);
    return false;
  }
  engine::Time::SetTimeScale(0);
  Show(renderer, on);
  return true;
}

bool CK_Main::f_SoundCheck(bool flag, engine::Sprite* on, engine::Sprite* off,
                           engine::SpriteRenderer* renderer) {
  if (flag) {
    Show(renderer, off);
    engine::AudioListener::SetVolume(0);
    return false;
  }
  engine::AudioListener::SetVolume(1);
  Show(renderer, on);
  return true;
}

}  // namespace VeskLibrary
