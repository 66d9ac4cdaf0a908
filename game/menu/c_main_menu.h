// The house: the title view in the sky and the night view of the house front with one window per
// room. The play button glides down to the night view, a window opens its room, a finished room
// shows its window dark; when all are dark a closing voice plays and the view glides back up.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/model/c_enums.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/routines.h"

namespace game {

class C_ButtonType;

class C_MainMenu : public engine::Behaviour {
 public:
  static constexpr const char* site_url_setting = "https://nightlight.example.org/";

  engine::Ref<engine::Transform> ms_Camera;
  engine::Ref<engine::GameObject> UI_canvas;
  std::string m_Menu = "00_MenuLoop";
  std::string m_Night = "00_Night_bg_Loop";
  std::string but1 = "00_Button_01";
  std::string but0 = "00_Button_02";
  bool isMove = false;
  engine::Ref<C_ButtonType> mc_ButType;
  engine::Ref<engine::BoxCollider> ms_BoxCollider;
  // The dark picture of each window, index = room key - 1.
  std::vector<engine::Ref<engine::GameObject>> ml_Window;
  std::vector<engine::Ref<engine::BoxCollider>> ml_boxcol;
  engine::Ref<engine::GameObject> canvasDown;
  std::vector<engine::Ref<engine::GameObject>> windowSleep;
  // The maker's page that eSite opens.
  std::string m_SiteUrl = site_url_setting;

  static C_MainMenu* instance();
  static bool& m_isStart();
  // Room key of the room being played (its ButtonType value).
  static int& m_CurentKeyScene();
  // Room key -> level number for loadlewel.
  static std::map<int, int>& md_LoadScenes();

  // Sets a room's finished flag in the register.
  static void f_SetDictType(int key, bool value);
  // The window of the first unfinished room; null when all are finished.
  engine::Transform* f_GetNextWindow() const;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void GoToNight();
  void f_MoveUp();
  void f_IsFin();
  void EnableQuitMenu(bool on);
  void f_SetWindow();
  void f_setDark(int numWindow, int numSleep);
  void loadlewel(int LevelNun);
  engine::Coroutine c_moveBack();

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 private:
  void f_CamMove();
  void f_Click();
  void f_ButClick(ButtonType kind);
  void ArriveAtNight();
  void HideSleepers();
  void SetWindowCollidersEnabled(bool on);
};

}  // namespace game
