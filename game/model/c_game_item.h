// Marks a tappable room item and says which it is; its object carries a 3D collider and the tag
// "GameItem".
#pragma once

#include "game/model/c_enums.h"

namespace game {

class C_GameItem : public engine::Behaviour {
 public:
  GameItem me_ItemType = GameItem::fish;

  GameItem f_GetType() const { return me_ItemType; }
  void Fields(engine::FieldVisitor& v) override { v("me_ItemType", me_ItemType); }
};

}  // namespace game
