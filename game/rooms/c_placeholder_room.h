// A room until the real one exists: the back key goes home without finishing, and a tap on its
// lamp (a "GameItem" collider) finishes the room as every room does.
#pragma once

#include "game/model/c_game_item.h"
#include "platform/objects.h"

namespace game {

class C_PlaceholderRoom : public engine::Behaviour {
 public:
  void Update() override;

 private:
  engine::Ref<C_GameItem> latched_;
  bool finished_ = false;
};

}  // namespace game
