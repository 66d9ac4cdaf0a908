// The game's scenes by name: the loader uses a value's name as the scene name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/objects/enum_names.h"

namespace Kedo {

enum class Scenes : int32_t {
  None = 0,
  Menu = 1,
  HomeADSBox = 2,
  Kedo_Splash = 3,
  MainMenu = 4,
  NewAdsDemo = 5,
  RateMeScene = 6,
  startScreen_Menu = 7,
  LivingRoom = 8,
  lighthouse = 9,
  GiraffParentsRoom = 10,
  GiraffGirlRoom = 11,
  GiraffBoyRoom = 12,
  badRoomRebbecaParents = 13,
  badRoomRebbeca = 14,
  badRoomParents = 15,
  badRoom = 16,
  aquarium = 17,
};

// The value's name; and a name back to the value ignoring case (None when it is not listed).
std::string SceneName(Scenes scene);
Scenes SceneFromName(std::string_view name);

}  // namespace Kedo

NL_ENUM_NAMES(Kedo::Scenes, None, Menu, HomeADSBox, Kedo_Splash, MainMenu, NewAdsDemo, RateMeScene,
              startScreen_Menu, LivingRoom, lighthouse, GiraffParentsRoom, GiraffGirlRoom,
              GiraffBoyRoom, badRoomRebbecaParents, badRoomRebbeca, badRoomParents, badRoom,
              aquarium);
