/*
 * Drives a grown-up's animator, sounds and room props through small calls that code can make
 * directly or by name. A walk is bracketed by one boolean: MoveTo raises it and hands OnWalkEnd to
 * the walk helper to lower it again. While enabled, the object listens to the main room's bedtime
 * event, which sets a flag that nothing here clears. The animator, room, collider and clip are
 * tested before use, so an incomplete scene skips the effect.
 */
#include "game/characters/c_char.h"

#include <string>

#include "game/characters/room_sound.h"
#include "game/characters/walk.h"
#include "game/model/c_tv.h"
#include "game/rooms/c_main_game4.h"
#include "platform/log.h"
#include "platform/math.h"

namespace game {

NL_REGISTER_COMPONENT(C_Char, "custom");

void C_Char::Awake() {
  // Set in the scene; a grown-up placed without it uses its own.
  if (!ma_Animator) ma_Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void C_Char::OnEnable() { C_MainGame4::OnGoBed() += NL_BIND(this, &C_Char::PersonGoSleep); }

// Must name the same object and method as OnEnable, or the room's event would keep calling a
// disabled grown-up.
void C_Char::OnDisable() { C_MainGame4::OnGoBed() -= NL_BIND(this, &C_Char::PersonGoSleep); }

void C_Char::MoveTo(engine::Vector3 pos) {
  // Raised before the walk starts, so the false from OnWalkEnd comes last even if the walk ends at
  // once.
  f_setAnim("move", true);
  AdultWalk(transform(), pos, NL_BIND(this, &C_Char::OnWalkEnd));
}

void C_Char::OnWalkEnd() { f_setAnim("move", false); }

void C_Char::f_SetAnimation(const std::string& trigger) {
  if (ma_Animator) ma_Animator->SetTrigger(trigger);
}

void C_Char::f_setAnim(const std::string& name, bool value) {
  if (ma_Animator) ma_Animator->SetBool(name, value);
}

void C_Char::f_SetAnimationJoy(int index) {
  engine::Debug::Log(std::to_string(index));
  if (ma_Animator) ma_Animator->SetInteger("joy", index);
}

void C_Char::f_SetJoy() { f_SetAnimationJoy(engine::Random::Range(1, 4)); }

void C_Char::f_Reset() {
  if (!ma_Animator) return;
  // -1 lies outside the 1 to 3 that f_SetJoy draws, so a cleared "joy" can't be mistaken for a
  // drawn one.
  ma_Animator->SetInteger("Game", -1);
  ma_Animator->SetInteger("joy", -1);
}

void C_Char::f_PlaySound(int index) { PlayRoomSound(index); }
// Both groups share the room's sound entries: joy 2 plays entry 2 with m_Grammy set and entry 7
// without it.
void C_Char::f_PlayJoy(int index) { PlayRoomSound(m_Grammy ? index : index + 5); }

void C_Char::f_PlayOneShot(engine::AudioClip* clip) {
  if (clip) engine::AudioSource::PlayClipAtPoint(clip, engine::Vector3::zero());
}

void C_Char::f_TvOn() {
  if (mc_LivRoom && mc_LivRoom->ms_TvOff) mc_LivRoom->ms_TvOff->SetActive(false);
}

// Goes through the shared television instance, so it works without mc_LivRoom.
void C_Char::f_TvOnWhiteNoise() {
  if (C_TV* tv = C_TV::instance()) tv->f_SetSound(C_TV::WHITE_NOISE, true);
}

void C_Char::f_BoxOn() {
  if (m_BoxCol) m_BoxCol->SetEnabled(true);
}

void C_Char::f_BoxOff() {
  if (m_BoxCol) m_BoxCol->SetEnabled(false);
}

engine::Vector3 C_Char::f_GetPos() const { return transform()->position(); }
void C_Char::InBad() { m_inBad = true; }
void C_Char::PersonGoSleep() { isGoSleep = true; }
void C_Char::RunToBed() {}
void C_Char::f_LoadMain() {}

void C_Char::Fields(engine::FieldVisitor& v) {
  v("ma_Animator", ma_Animator);
  v("mc_LivRoom", mc_LivRoom);
  v("m_Grammy", m_Grammy);
  v("m_inBed", m_inBed);
  v("m_inBad", m_inBad);
  v("m_BoxCol", m_BoxCol);
  v("m_BokReadCount", m_BokReadCount);
  v("m_isbookRead", m_isbookRead);
  v("isGoSleep", isGoSleep);
}

// Calls by name go by these strings, so renaming a method must leave its string unchanged.
void C_Char::Messages(engine::MessageTable& t) {
  t.Add("f_SetAnimation", &C_Char::f_SetAnimation);
  t.Add("f_SetAnimationJoy", &C_Char::f_SetAnimationJoy);
  t.Add("f_SetJoy", &C_Char::f_SetJoy);
  t.Add("f_Reset", &C_Char::f_Reset);
  t.Add("f_PlaySound", &C_Char::f_PlaySound);
  t.Add("f_PlayJoy", &C_Char::f_PlayJoy);
  t.Add("f_PlayOneShot", &C_Char::f_PlayOneShot);
  t.Add("f_TvOn", &C_Char::f_TvOn);
  t.Add("f_TvOnWhiteNoise", &C_Char::f_TvOnWhiteNoise);
  t.Add("f_BoxOn", &C_Char::f_BoxOn);
  t.Add("f_BoxOff", &C_Char::f_BoxOff);
  t.Add("InBad", &C_Char::InBad);
  t.Add("PersonGoSleep", &C_Char::PersonGoSleep);
  t.Add("RunToBed", &C_Char::RunToBed);
  t.Add("f_LoadMain", &C_Char::f_LoadMain);
}

}  // namespace game
