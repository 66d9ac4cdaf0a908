// The aquarium's fish: the room picks an animation by number; once the aquarium's sleep time has
// come, every animation but sleeping turns into the refusal.
#pragma once

#include "game/rooms/c_game_fish.h"
#include "platform/animation.h"
#include "platform/objects.h"

namespace game {

class C_Fish : public engine::Behaviour {
 public:
  // The fish's animations, the values of its integer "Game".
  static constexpr int kPlay1 = 1;
  static constexpr int kPlay2 = 2;
  static constexpr int kFeed = 3;
  static constexpr int kSleep = 4;
  static constexpr int kDoNotWant = 5;

  engine::Ref<engine::Animator> ma_Animator;  // the own object's, fetched when it wakes and starts
  engine::Ref<C_GameFish> mc_Game;

  void Awake() override;
  void Start() override;

  // Sets "Game" to `index`; after the sleep time 4 stays 4 and everything else becomes 5.
  void f_SetAnimation(int index);
  void f_Play1() { f_SetAnimation(kPlay1); }
  void f_Play2() { f_SetAnimation(kPlay2); }
  void f_Feed() { f_SetAnimation(kFeed); }
  void f_Sleep() { f_SetAnimation(kSleep); }
  void f_DoNotWant() { f_SetAnimation(kDoNotWant); }
  void f_Tired();
  void f_Reset();
  void f_PlaySound(int index);
  void f_EndGame();

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;
};

}  // namespace game
