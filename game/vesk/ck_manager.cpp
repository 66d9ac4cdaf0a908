/*
 * Holds one sound toggle and one pause toggle for the whole program and lines up a scene's side
 * controls in Awake. Because the toggles are static, every CK_Manager works on the same pair. Each
 * check hands the stored flag to CK_Main and writes the answer back, which is what makes
 * successive calls alternate.
 */
#include "game/vesk/ck_manager.h"

#include "game/vesk/ck_main.h"
#include "platform/static_state.h"

namespace VeskLibrary {

NL_REGISTER_COMPONENT(CK_Manager, "custom");

namespace {
struct Toggles {
  CK_SpriteData sound;
  CK_SpriteData pause;
};
Toggles& S() {
  static Toggles toggles;
  return toggles;
}
NL_STATIC_RESET([] { S() = Toggles(); });
}  // namespace

CK_SpriteData& CK_Manager::mc_Sound() { return S().sound; }
CK_SpriteData& CK_Manager::mc_Pause() { return S().pause; }

void CK_Manager::Awake() {
  CK_Main::f_SetSide(CK_Main::me_BorderSide::left, ml_LeftPos);
  CK_Main::f_SetSide(CK_Main::me_BorderSide::right, ml_RightPos);
}

void CK_Manager::f_InitSprite(const CK_SpriteData* sound, const CK_SpriteData* pause) {
  // The whole record is copied, flag included, so later changes to the caller's object do not
  // reach the toggle.
  if (sound) S().sound = *sound;
  if (pause) S().pause = *pause;
}

void CK_Manager::f_SoundChek() {
  CK_SpriteData& d = S().sound;
  d.m_bool = CK_Main::f_SoundCheck(d.m_bool, d.ms_On.get(), d.ms_Off.get(),
                                   d.ms_SpriteRendererSound.get());
}

void CK_Manager::f_PauseCheck() {
  CK_SpriteData& d = S().pause;
  d.m_bool = CK_Main::f_PauseCheck(d.m_bool, d.ms_On.get(), d.ms_Off.get(),
                                   d.ms_SpriteRendererSound.get());
}

}  // namespace VeskLibrary
