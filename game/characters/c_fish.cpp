#include "game/characters/c_fish.h"

#include "game/characters/room_sound.h"
#include "platform/log.h"

namespace game {

NL_REGISTER_COMPONENT(C_Fish, "custom");

// Fetched on waking too, so that a room that talks to the character in its own Start (which may
// run first) finds it.
void C_Fish::Awake() {
  ma_Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void C_Fish::Start() {
  ma_Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void C_Fish::f_SetAnimation(int index) {
  if (!ma_Animator) ma_Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (!ma_Animator) return;
  // A tired fish only sleeps or refuses.
  if (mc_Game && mc_Game->m_TimeToSleep) index = index == kSleep ? kSleep : kDoNotWant;
  ma_Animator->SetInteger("Game", index);
}

void C_Fish::f_Tired() {
  if (ma_Animator) ma_Animator->SetBool("tired", true);
}

void C_Fish::f_Reset() {
  if (ma_Animator) ma_Animator->SetInteger("Game", -1);
}

void C_Fish::f_PlaySound(int index) {
  engine::Debug::Log("play");
  PlayRoomSound(index);
}

void C_Fish::f_EndGame() {}

void C_Fish::Fields(engine::FieldVisitor& v) { v("mc_Game", mc_Game); }

void C_Fish::Messages(engine::MessageTable& t) {
  t.Add("f_SetAnimation", &C_Fish::f_SetAnimation);
  t.Add("f_Play1", &C_Fish::f_Play1);
  t.Add("f_Play2", &C_Fish::f_Play2);
  t.Add("f_Feed", &C_Fish::f_Feed);
  t.Add("f_Sleep", &C_Fish::f_Sleep);
  t.Add("f_DoNotWant", &C_Fish::f_DoNotWant);
  t.Add("f_Tired", &C_Fish::f_Tired);
  t.Add("f_Reset", &C_Fish::f_Reset);
  t.Add("f_PlaySound", &C_Fish::f_PlaySound);
  t.Add("f_EndGame", &C_Fish::f_EndGame);
}

}  // namespace game
