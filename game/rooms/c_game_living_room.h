// The grandparents' living room (room key 4): a couch, a television, a lamp. The grandparents go
// to the couch, watch the channels they are switched to until they grow sleepy at the white
// noise, and the lamp ends the room once both lie on the couch.
#pragma once

#include <string>
#include <vector>

#include "game/model/c_enums.h"
#include "game/model/c_game_item.h"
#include "platform/animation.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/physics.h"
#include "platform/routines.h"
#include "platform/ui.h"

namespace game {

class C_Char;

class C_GameLivingRoom : public engine::Behaviour {
 public:
  static constexpr const char* key_pref = "MurraGrand_BadRoom";

  // Every tap the hint chain counts as activity.
  static engine::Event<>& OnClickRGrand();
  // Raised by every couch tap; nobody listens.
  static engine::Event<>& OnGoBed();

  std::vector<engine::Ref<C_Char>> ml_Parents;
  engine::Ref<engine::GameObject> ms_Dark;
  engine::Ref<engine::GameObject> ms_Lamp;  // the lamp's light picture
  engine::Ref<engine::BoxCollider> ms_LampCollider;
  engine::Ref<C_GameItem> mc_GameItem;
  engine::Vector3 m_MamaDest;  // not used
  engine::Vector3 m_PapaDest;  // not used
  std::vector<engine::Vector3> ml_DestPos;
  bool couchEmpty = true;
  // [0] the white noise, [1]..[3] the three channels.
  std::vector<engine::Ref<engine::Animator>> ml_ChanelAnimation;
  engine::Ref<engine::Animator> ma_LastAnimator;
  engine::Ref<engine::Animator> ma_CurentAnimator;
  engine::Ref<engine::GameObject> ms_TvOff;
  bool m_TVoff = true;  // stays true: channels may be switched
  int m_ClickCountChanel = 0;
  bool m_sleep = false;
  bool m_lamp = false;
  engine::Ref<engine::Animator> cam;
  bool isLightOn = true;
  engine::Ref<engine::BoxCollider> coachColl;
  engine::Ref<engine::GameObject> tv;
  engine::Ref<engine::GameObject> bed;
  engine::Ref<engine::GameObject> lamp;
  engine::Ref<engine::Button> btnBack;
  engine::Ref<engine::GameObject> btnSettings;
  bool isFirstClick = true;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Steps of the room that delayed calls and the back button reach by name.
  void f_StartGrandma();
  void f_LampReady();
  void Back();

  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& t) override;

 private:
  bool Finished() const;
  void ShowFinished();
  void StartPlaying();
  void f_ButClick(GameItem item);
  void OnLamp();
  void OnGrandparents();
  void GoToCouch();
  void SwitchChannel();
  void ShowPicture(engine::Animator* picture);
  void HidePicture(engine::Animator* picture);
  void SetOnBoth(const std::string& trigger);
  void BuildCouchPoints();
  engine::Coroutine AutomaticCouch();
};

}  // namespace game
