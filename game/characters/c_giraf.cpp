/*
 * Walks a giraffe to its bed and answers messages by switching sprites, animator parameters,
 * sounds and colliders. MoveTo hands OnFinishMove to the walk; on arrival the "jump" flag goes up
 * and the giraffe's own collider is moved and enabled. The room's go-to-bed event raises
 * isGoSleep, without which RunToBed does not set "walk". Lying in bed is a state of its own,
 * m_inbed, which InBed raises and Start clears.
 */
#include "game/characters/c_giraf.h"

#include <string>

#include "game/characters/room_sound.h"
#include "game/characters/walk.h"
#include "game/menu/c_main_menu.h"
#include "game/rooms/c_giraf_main.h"
#include "platform/log.h"
#include "platform/physics.h"

namespace game {

NL_REGISTER_COMPONENT(C_Giraf, "custom");

// Needs the matching removal in OnDisable, with the same object and method, or the event would go
// on calling a disabled giraffe.
void C_Giraf::OnEnable() { C_GirafMain::OnGoBed() += NL_BIND(this, &C_Giraf::PersonGoSleep); }

void C_Giraf::OnDisable() { C_GirafMain::OnGoBed() -= NL_BIND(this, &C_Giraf::PersonGoSleep); }

// Fetched on waking too, so that a room that talks to the character in its own Start (which may
// run first) finds it.
void C_Giraf::Awake() {
  ma_Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void C_Giraf::Start() {
  ma_Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  m_inbed = false;
}

engine::Animator* C_Giraf::Anim() {
  if (!ma_Animator) ma_Animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  return ma_Animator.get();
}

void C_Giraf::MoveTo(engine::Vector3 pos) {
  // A second call before arrival replaces the first walk, so only the latest destination leads to
  // OnFinishMove.
  KidWalk(transform(), pos, NL_BIND(this, &C_Giraf::OnFinishMove));
}

void C_Giraf::OnFinishMove() {
  canMove = false;
  f_SetAnimation("jump", true);
  // The bed is now where the giraffe is tapped.
  if (auto* box = GetComponent<engine::BoxCollider>()) {
    // The centre is set first, so a collider that was off comes on already in its new place.
    box->SetCenter(kBedColliderCenter);
    box->SetEnabled(true);
  }
}

namespace {
// An unset renderer is skipped, so a giraffe without a plane or a horse can still receive those
// messages.
void Show(engine::Ref<engine::SpriteRenderer>& renderer, bool on) {
  if (renderer) renderer->SetEnabled(on);
}
}  // namespace

void C_Giraf::f_ItemOn() { Show(msr_Item, true); }
void C_Giraf::f_ItemOff() { Show(msr_Item, false); }

void C_Giraf::f_ItemInHandsOn() {
  for (auto& item : msr_ItemInHands) Show(item, true);
}

void C_Giraf::f_ItemInHandsOff() {
  for (auto& item : msr_ItemInHands) Show(item, false);
}

void C_Giraf::f_Rotate(int index) {
  engine::Vector3 scale = transform()->localScale();
  scale.x *= static_cast<float>(index);
  transform()->SetLocalScale(scale);
}

void C_Giraf::f_SetAnimation(const std::string& trigger) {
  if (auto* animator = Anim()) animator->SetTrigger(trigger);
}

// Sets a bool that lasts until it is changed, where the one-argument overload fires a trigger.
// "walk" and "jump" are bools here; leaving out the second argument would compile and address a
// trigger instead.
void C_Giraf::f_SetAnimation(const std::string& name, bool value) {
  if (auto* animator = Anim()) animator->SetBool(name, value);
}

void C_Giraf::f_SpriteOff() { Show(sprenOdejalo, false); }
void C_Giraf::f_SpritePlaneOFF() { Show(sprenPlane, false); }
void C_Giraf::f_SpritePlaneOn() { Show(sprenPlane, true); }
void C_Giraf::f_SpriteHorseOFF() { Show(sprenHorse, false); }
void C_Giraf::f_SpriteHorseOn() { Show(sprenHorse, true); }

// Enables the bed collider that belongs to the room, not the giraffe's own one that OnFinishMove
// moves.
void C_Giraf::f_BoxColBedOn() {
  C_GirafMain* room = C_GirafMain::instance();
  if (room && room->ms_BoxBed) room->ms_BoxBed->SetEnabled(true);
}

void C_Giraf::f_Reset() {
  if (auto* animator = Anim()) animator->SetInteger("Game", -1);
}

// Index 2 plays entry 2 with m_load and entry 3 without. Without m_load the last index of a list
// therefore falls one past its end, and PlayRoomSound only warns.
void C_Giraf::f_PlaySound(int index) { PlayRoomSound(m_load ? index : index + 1); }
void C_Giraf::f_PlaySoundPar(int index) { PlayRoomSound(index); }

void C_Giraf::f_Load() {
  if (m_load) engine::Debug::Log(std::to_string(C_MainMenu::m_CurentKeyScene()));
}

void C_Giraf::RunToBed() {
  if (isGoSleep) f_SetAnimation("walk", true);
}

void C_Giraf::InBed() { m_inbed = true; }
// Does nothing, but stays in the message table; the giraffe's collider keeps its state when the
// message comes.
void C_Giraf::f_BoxColof() {}
void C_Giraf::PersonGoSleep() { isGoSleep = true; }

void C_Giraf::Fields(engine::FieldVisitor& v) {
  v("msr_Item", msr_Item);
  v("msr_ItemInHands", msr_ItemInHands);
  v("sprenOdejalo", sprenOdejalo);
  v("sprenPlane", sprenPlane);
  v("sprenHorse", sprenHorse);
  v("canMove", canMove);
  v("inBed", inBed);
  v("isGoSleep", isGoSleep);
  v("m_load", m_load);
  v("m_inbed", m_inbed);
  v("currentNumberAnim", currentNumberAnim);
}

void C_Giraf::Messages(engine::MessageTable& t) {
  using SetTrigger = void (C_Giraf::*)(const std::string&);
  t.Add("f_ItemOn", &C_Giraf::f_ItemOn);
  t.Add("f_ItemOff", &C_Giraf::f_ItemOff);
  t.Add("f_ItemInHandsOn", &C_Giraf::f_ItemInHandsOn);
  t.Add("f_ItemInHandsOff", &C_Giraf::f_ItemInHandsOff);
  t.Add("f_Rotate", &C_Giraf::f_Rotate);
  // The cast picks the trigger overload, since the bare name fits two methods; the bool overload
  // is not reachable by message.
  t.Add("f_SetAnimation", static_cast<SetTrigger>(&C_Giraf::f_SetAnimation));
  t.Add("f_SpriteOff", &C_Giraf::f_SpriteOff);
  t.Add("f_SpritePlaneOFF", &C_Giraf::f_SpritePlaneOFF);
  t.Add("f_SpritePlaneOn", &C_Giraf::f_SpritePlaneOn);
  t.Add("f_SpriteHorseOFF", &C_Giraf::f_SpriteHorseOFF);
  t.Add("f_SpriteHorseOn", &C_Giraf::f_SpriteHorseOn);
  t.Add("f_BoxColBedOn", &C_Giraf::f_BoxColBedOn);
  t.Add("f_Reset", &C_Giraf::f_Reset);
  t.Add("f_PlaySound", &C_Giraf::f_PlaySound);
  t.Add("f_PlaySoundPar", &C_Giraf::f_PlaySoundPar);
  t.Add("f_Load", &C_Giraf::f_Load);
  t.Add("RunToBed", &C_Giraf::RunToBed);
  t.Add("InBed", &C_Giraf::InBed);
  t.Add("f_BoxColof", &C_Giraf::f_BoxColof);
  t.Add("PersonGoSleep", &C_Giraf::PersonGoSleep);
}

}  // namespace game
