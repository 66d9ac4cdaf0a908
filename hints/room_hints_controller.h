// What every room's hint controller shares: the star, the room's first hint, which puts the star
// on the room's first hint target for a few seconds, and the quiet hints of the rest of the chain.
// Any tap the room counts (its static hint event) hides the star, and then it stays away.
#pragma once

#include <string>

#include "hints/a_hints_controller.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/tween.h"

namespace game {

class RoomHintsController : public AHintsController {
 public:
  // The marker; set in the scene, off until the first hint shows it.
  engine::Ref<engine::GameObject> star;
  // The child has tapped something the room counts: the star is no longer wanted.
  bool isClick = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Hides the star and marks the room as tapped.
  virtual void HideStar();

  // An endless tap of the finger at `pos`, kept in `finger`.
  void PlayFingerTutorial(engine::Vector3 pos);
  void StopFingerTutorial();

  void Fields(engine::FieldVisitor& v) override;

 protected:
  // Seconds the star stays up.
  virtual float StarTime() const = 0;
  // The room's static hint event, raised on every tap the room counts.
  virtual engine::Event<>& RoomHintEvent() const = 0;
  // The preference key that says whether this scene's room is finished; empty when the star is
  // not shown in this scene.
  virtual std::string RoomKey() const = 0;
  // Whether a tap has already made the star unwanted.
  virtual bool Tapped() const { return isClick; }

  // The room's first hint: the star on `array[0]`, if the room is not finished and nothing has
  // been tapped yet. Returns 0, as every hint does.
  float Hint1();
  // Every other hint of the chains shows nothing.
  static float QuietHint() { return 0; }

 private:
  engine::Delegate<void()> HideStarListener();
  engine::tween::Tween hideStarCall_;
};

}  // namespace game
