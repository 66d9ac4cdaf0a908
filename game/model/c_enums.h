// The game's vocabulary: the kinds of tappable house objects (whose values 1-10 are also the room
// keys), the kinds of tappable room items, the fish animator's states, and a few enumerations
// kept for the scenes that still name them.
#pragma once

#include <cstdint>

#include "platform/objects.h"
#include "platform/objects/enum_names.h"

namespace game {

// Carries the enumerations only; scenes may still hold one.
class C_Enums : public engine::Behaviour {
 public:
  enum class ButtonType : int32_t {
    eEmpty = 0,
    ePlayBadRoomMurro = 1,
    ePlayBadRoomParentsMurro = 2,
    ePlayFish = 3,
    eLivingRoomMurro = 4,
    eGreddyRabbit = 5,
    eRebekaParent = 6,
    eRebekaRoom = 7,
    eGyrafBoy = 8,
    eGyrafGirl = 9,
    eGyrafParents = 10,
    eSite = 11,
    eRate = 12,
    // 13 is reserved: no button of that kind exists.
    eMenu = 14,
    eBack = 15,
    eSound = 16,
    eExit = 17,
    ePlay = 18,
    blocker = 19,
  };

  enum class GameItem : int32_t {
    fish = 0,
    food = 1,
    lamp = 2,
    gPapa = 3,
    gMama = 4,
    coach = 5,
    TV = 6,
    gParents = 7,
    peppa = 8,
    georg = 9,
    dino = 10,
    bear = 11,
    bedpepa = 12,
    bedgeorge = 13,
    papa = 14,
    mama = 15,
    bed = 16,
    mamarebbit = 17,
    paparebbit = 18,
    gradyrabit = 19,
    bandgo = 20,
    phone = 21,
  };

  // The fish animator's integer parameter "Game".
  enum class Fish : int32_t {
    f_Idle = 0,
    f_Play1 = 1,
    f_Play2 = 2,
    f_Feed = 3,
    f_Sleep = 4,
    f_DoNotWant = 5
  };

  enum class Local : int32_t {
    ENG = 0,
    ISP = 1,
    ITAL = 2,
    GER = 3,
    POL = 4,
    PORT = 5,
    RUS = 6,
    FRA = 7,
    GRES = 8,
    CHI = 9,
    CHE = 10,
    DAU = 11,
    none = 12,
  };

  enum class Voises : int32_t {
    GazelSay = 0,
    SusiSay1_0 = 1,
    PeppaSay1_0 = 2,
    SysiSay1_1 = 3,
    PeppaWeareHave = 4,
    SusiNoButhave = 5,
    SusiYep = 6,
    PeppaPay = 7,
    PeppaCoins = 8,
    PeppaThanks0 = 9,
    PeppaThanks1 = 10,
    peppaNext = 11,
  };

  enum class CharVoises : int32_t { iCan = 0, HowMauch = 1, ThanksPeppa = 2 };

  enum class Goods : int32_t {
    orange = 0,
    apple = 1,
    ball = 2,
    banana = 3,
    car = 4,
    crown = 5,
    cucumber = 6,
    dinosaur = 7,
    drum = 8,
    horse = 9,
    jokeBox = 10,
    kettle = 11,
    lemon = 12,
    pineapple = 13,
    plane = 14,
    ship = 15,
    spagetti = 16,
    teddybear = 17,
    tomato = 18,
    rocket = 19,
  };
};

using ButtonType = C_Enums::ButtonType;
using GameItem = C_Enums::GameItem;

// The number of room windows of the house: room keys run from 1 to this.
inline constexpr int kRoomCount = 10;

}  // namespace game

NL_ENUM_NAMES(game::C_Enums::ButtonType, eEmpty, ePlayBadRoomMurro, ePlayBadRoomParentsMurro,
              ePlayFish, eLivingRoomMurro, eGreddyRabbit, eRebekaParent, eRebekaRoom, eGyrafBoy,
              eGyrafGirl, eGyrafParents, eSite, eRate, eMenu, eBack, eSound, eExit, ePlay, blocker);
NL_ENUM_NAMES(game::C_Enums::GameItem, fish, food, lamp, gPapa, gMama, coach, TV, gParents, peppa,
              georg, dino, bear, bedpepa, bedgeorge, papa, mama, bed, mamarebbit, paparebbit,
              gradyrabit, bandgo, phone);
NL_ENUM_NAMES(game::C_Enums::Fish, f_Idle, f_Play1, f_Play2, f_Feed, f_Sleep, f_DoNotWant);
NL_ENUM_NAMES(game::C_Enums::Local, ENG, ISP, ITAL, GER, POL, PORT, RUS, FRA, GRES, CHI, CHE, DAU,
              none);
NL_ENUM_NAMES(game::C_Enums::Voises, GazelSay, SusiSay1_0, PeppaSay1_0, SysiSay1_1, PeppaWeareHave,
              SusiNoButhave, SusiYep, PeppaPay, PeppaCoins, PeppaThanks0, PeppaThanks1, peppaNext);
NL_ENUM_NAMES(game::C_Enums::CharVoises, iCan, HowMauch, ThanksPeppa);
NL_ENUM_NAMES(game::C_Enums::Goods, orange, apple, ball, banana, car, crown, cucumber, dinosaur,
              drum, horse, jokeBox, kettle, lemon, pineapple, plane, ship, spagetti, teddybear,
              tomato, rocket);
