/*
 * Shows and hides the star for a room. Hint1 places it and schedules its hiding, and the room's
 * hint event, listened to while the controller is enabled, can hide it sooner. Both ways go
 * through the virtual HideStar, so a room's override governs the timed hide too.
 */
#include "hints/room_hints_controller.h"

#include <memory>

#include "hints/finger/finger_tutorial.h"
#include "hints/finger/primitives/tap.h"
#include "platform/prefs.h"

namespace game {

// Adding and removing both build their delegate here, from the same object, method and name, so
// that the removal matches.
engine::Delegate<void()> RoomHintsController::HideStarListener() {
  return engine::Delegate<void()>::Bind<RoomHintsController>(this, &RoomHintsController::HideStar,
                                                             "HideStar");
}

void RoomHintsController::OnEnable() {
  AHintsController::OnEnable();
  RoomHintEvent() += HideStarListener();
}

void RoomHintsController::OnDisable() {
  AHintsController::OnDisable();
  RoomHintEvent() -= HideStarListener();
}

// The delayed call holds a plain this, so it must not outlive the controller.
void RoomHintsController::OnDestroy() { hideStarCall_.Kill(); }

// The timed hide also sets isClick, so a star that ran out its time does not return through a
// later Hint1.
void RoomHintsController::HideStar() {
  if (star) star->SetActive(false);
  isClick = true;
}

float RoomHintsController::Hint1() {
  const std::string key = RoomKey();
  if (key.empty() || engine::Prefs::GetInt(key) != 0 || Tapped()) return 0;
  if (!star || array.empty() || !array[0]) return 0;
  star->transform()->SetPosition(array[0]->position());
  star->SetActive(true);
  // A chain may hold Hint1 twice. With a StarTime of 4, a star shown again after 3 s would
  // otherwise be hidden 1 s later by the earlier call.
  hideStarCall_.Kill();
  // Tied to this controller: the call goes with it when the room's scene closes.
  hideStarCall_ = engine::tween::DOVirtual::DelayedCall(
                      StarTime(), [this] { HideStar(); }, true)
                      .SetTarget(this);
  return 0;
}

void RoomHintsController::PlayFingerTutorial(engine::Vector3 pos) {
  auto tap = std::make_shared<Kedo_Tutorials::Tap>(pos, false);
  tap->SetLoops(-1);
  finger = std::make_unique<Kedo_Tutorials::FingerTutorial>(tap);
  finger->Play();
}

void RoomHintsController::StopFingerTutorial() {
  if (finger) finger->Stop();
}

void RoomHintsController::Fields(engine::FieldVisitor& v) {
  AHintsController::Fields(v);
  v("star", star);
}

}  // namespace game
