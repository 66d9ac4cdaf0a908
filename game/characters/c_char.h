// The grown-ups: the bear and rabbit parents, the bear grandparents and the rabbit grandpa. The
// room sends them to bed or to the couch; they walk with the boolean "move", play their joys and
// the television through their clips' events, and report that they lie down.
#pragma once

#include <string>

#include "game/rooms/c_game_living_room.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/tween.h"

namespace game {

class C_Char : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> ma_Animator;  // set in the scene (the own object's when not)
  engine::Ref<C_GameLivingRoom> mc_LivRoom;
  bool m_Grammy = false;  // the grandmother
  bool m_inBed = false;   // sent to the couch or to bed
  bool m_inBad = false;   // lies in bed
  engine::Ref<engine::BoxCollider> m_BoxCol;
  int m_BokReadCount = 0;
  bool m_isbookRead = false;
  bool isGoSleep = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Walks to `pos` with the boolean "move" on, off again at the end.
  void MoveTo(engine::Vector3 pos);
  void f_SetAnimation(const std::string& trigger);
  void f_setAnim(const std::string& name, bool value);
  // Logs `index` and sets the integer "joy".
  void f_SetAnimationJoy(int index);
  // A joy of 1, 2 or 3, drawn uniformly.
  void f_SetJoy();
  void f_Reset();

  void f_PlaySound(int index);
  // Entry `index` for the grandmother, `index + 5` for everybody else.
  void f_PlayJoy(int index);
  void f_PlayOneShot(engine::AudioClip* clip);
  void f_TvOn();
  void f_TvOnWhiteNoise();
  void f_BoxOn();
  void f_BoxOff();
  engine::Vector3 f_GetPos() const;
  void InBad();
  void PersonGoSleep();
  void RunToBed();
  void f_LoadMain();

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 private:
  void OnWalkEnd();
};

}  // namespace game
