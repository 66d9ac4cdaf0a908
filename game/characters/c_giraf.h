// The giraffes: the boy or girl of the giraffe rooms and the giraffe parents. One walk, then the
// jump into bed, after which the giraffe's own collider covers the bed.
#pragma once

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/rendering.h"
#include "platform/tween.h"

namespace game {

class C_Giraf : public engine::Behaviour {
 public:
  // Where the giraffe's collider sits once it lies in bed.
  static constexpr engine::Vector3 kBedColliderCenter{5.21f, 2.36f, 0.0f};

  engine::Ref<engine::Animator> ma_Animator;  // the own object's, fetched when it wakes and starts
  engine::Ref<engine::SpriteRenderer> msr_Item;
  std::vector<engine::Ref<engine::SpriteRenderer>> msr_ItemInHands;
  engine::Ref<engine::SpriteRenderer> sprenOdejalo;  // the blanket
  engine::Ref<engine::SpriteRenderer> sprenPlane;
  engine::Ref<engine::SpriteRenderer> sprenHorse;
  bool canMove = false;
  bool inBed = false;  // sent to bed
  bool isGoSleep = false;
  bool m_load = false;   // picks the sound variant and logs the room key
  bool m_inbed = false;  // lies in bed
  int currentNumberAnim = 0;

  void OnEnable() override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void MoveTo(engine::Vector3 pos);
  void f_ItemOn();
  void f_ItemOff();
  void f_ItemInHandsOn();
  void f_ItemInHandsOff();
  void f_Rotate(int index);
  void f_SetAnimation(const std::string& trigger);
  void f_SetAnimation(const std::string& name, bool value);

  void f_SpriteOff();
  void f_SpritePlaneOFF();
  void f_SpritePlaneOn();
  void f_SpriteHorseOFF();
  void f_SpriteHorseOn();
  void f_BoxColBedOn();
  void f_Reset();
  // Entry `index` of the room's list with m_load, `index + 1` without.
  void f_PlaySound(int index);
  void f_PlaySoundPar(int index);
  void f_Load();
  void RunToBed();
  void InBed();
  void f_BoxColof();
  void PersonGoSleep();

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 private:
  void OnFinishMove();
  // The animator, fetched now when the room talks to the giraffe before it has started.
  engine::Animator* Anim();
};

}  // namespace game
