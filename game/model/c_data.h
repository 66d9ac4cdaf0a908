// The register of rooms finished this evening (in memory, for the run), and the preference keys
// through which each room remembers the same.
#pragma once

#include <array>
#include <map>

#include "platform/objects.h"

namespace game {

class C_Data : public engine::Behaviour {
 public:
  // Room key (1 to the number of house windows) -> finished in this run.
  static std::map<int, bool>& md_ScenesEnd();
  static bool m_Start();
  static C_Data* m_Initiate();

  // The preference key of each room, index = room key - 1 (0 = not finished, 1 = finished).
  static constexpr std::array<const char*, 10> room_keys = {"BadRoom",
                                                            "badRoomParents",
                                                            "Fish_BadRoom",
                                                            "MurraGrand_BadRoom",
                                                            "C_RGrand_BadRoom",
                                                            "badRoomRebbecaParents",
                                                            "Rebeka_BadRoom",
                                                            "GiraffBoy_BadRoom",
                                                            "GiraffGirl_BadRoom",
                                                            "GirafParents_BadRoom"};

  void Awake() override;
  // Every room of the house unfinished (the keys made where missing). Needs the house.
  static void f_SetDictEndScenes();
  // Writes 0 into every room's preference key.
  static void f_ClearRoomKeys();
};

}  // namespace game
