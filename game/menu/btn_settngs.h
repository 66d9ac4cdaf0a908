// The title view's settings button: a press on its own collider opens the settings panel in the
// play button's place; with the panel open its collider covers the view, so a tap anywhere
// closes it.
#pragma once

#include "platform/objects.h"
#include "platform/physics.h"

namespace game {

class btnSettngs : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> bthPlay;
  engine::Ref<engine::GameObject> btnMoreGames;
  engine::Ref<engine::Transform> boksPromo;
  engine::Ref<engine::BoxCollider> collidet;

  void Start() override;
  void Update() override;
  void settingsPanelSee(bool see);
  void backSkaleBtn();

  void Fields(engine::FieldVisitor& v) override {
    v("bthPlay", bthPlay);
    v("btnMoreGames", btnMoreGames);
    v("boksPromo", boksPromo);
  }
  void Messages(engine::MessageTable& t) override {
    t.Add("backSkaleBtn", &btnSettngs::backSkaleBtn);
  }

 private:
  // The press on the collider (the engine has no press callback for 3D colliders).
  void OnMouseDown();
};

}  // namespace game
