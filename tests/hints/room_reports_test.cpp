// What each room's events controller reports for the taps of a visit, tapped through the camera
// as a child would: one table of taps per room, with the characters sent to bed in between.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/characters/c_char.h"
#include "game/characters/c_giraf.h"
#include "game/rooms/c_game3_bad_room.h"
#include "game/rooms/c_game_fish.h"
#include "game/rooms/c_game_living_room.h"
#include "game/rooms/c_game_rebeka_bad_room.h"
#include "game/rooms/c_giraf_main.h"
#include "game/rooms/c_giraf_parents.h"
#include "game/rooms/c_main_game4.h"
#include "game/rooms/c_r_grand.h"
#include "hints/rooms/aquarium_hints.h"
#include "hints/rooms/game3_hints.h"
#include "hints/rooms/giraffe_hints.h"
#include "hints/rooms/giraffe_parents_hints.h"
#include "hints/rooms/murra_grands_hints.h"
#include "hints/rooms/murra_parents_hints.h"
#include "hints/rooms/rebeka_hints.h"
#include "hints/rooms/rebekka_grandpa_hints.h"
#include "hints/rooms/rebekka_parents_hints.h"
#include "tests/hints/hints_fixture.h"

namespace game::testing {
namespace {

using engine::testing::World;
using Report = std::vector<int32_t>;
using enum C_Enums::GameItem;

// One line of a visit: tap `item` (after sending `send` to bed, when given) and expect `report`
// (none when empty).
struct Step {
  // Taps depend on the ones before them in the table: the same item may report differently the
  // second time, so the order of the steps matters.
  GameItem item;
  // Order inside the list matters too, since it is compared element by element.
  Report report;
  // Must be a key of the visit's send map. Nothing here clears the flag it sets, so the later
  // steps of the table also run with that character in bed.
  const char* send = nullptr;
};

// Both ends are included: Steps(0, 6) gives the seven steps 0 to 6. With first above last the list
// is empty, which a table reads as no report at all.
Report Steps(int32_t first, int32_t last) {
  Report steps;
  for (int32_t i = first; i <= last; ++i) steps.push_back(i);
  return steps;
}

// A fixture room of one kind, with its characters by name and a way to send each to bed.
struct Visit {
  std::function<void(World&, GameItem)> tap;
  std::map<std::string, std::function<void()>> send;
};

// Builds the room from the table itself. The set keeps one item of each kind however often it is
// tapped, which is enough because Tap finds an item by its kind. Call it with the test's World
// already alive, since it creates game objects.
template <class Hints, class Events>
Visit MakeVisit(engine::Event<>& roomEvent, const std::vector<Step>& steps,
                const std::function<void(Events*, Visit&)>& characters = nullptr) {
  std::set<GameItem> kinds;
  for (const Step& step : steps) kinds.insert(step.item);
  // Shared because the tap function captures it and std::function needs a copyable target; the
  // room struct then lives as long as the visit does.
  auto room = std::make_shared<FixtureRoomScene<Hints, Events>>(
      roomEvent, std::vector<GameItem>(kinds.begin(), kinds.end()));
  Visit visit;
  visit.tap = [room](World& world, GameItem item) { room->Tap(world, item); };
  // Runs once the events controller exists, so the callback can set its character references and
  // fill the send map. Rooms whose table sends nobody to bed pass no callback.
  if (characters) characters(room->events, visit);
  return visit;
}

template <class Character>
Character* AddCharacter(const char* name) {
  return engine::GameObject::Create(name)->AddComponent<Character>();
}

// Takes a member pointer because the flag differs by class: C_Giraf has inBed, C_Char has m_inBed.
// The raw pointer is captured, so the function may be called only while the character's world is
// alive.
template <class Character, class Flag>
std::function<void()> Sender(Character* who, Flag Character::*flag) {
  return [who, flag] { who->*flag = true; };
}

struct RoomCase {
  const char* room;
  // A function rather than a ready room, because the table is built once and shared while each
  // case needs its objects made in its own world.
  std::function<Visit(const std::vector<Step>&)> make;
  std::vector<Step> steps;
};

const std::vector<RoomCase>& Cases() {
  static const std::vector<RoomCase> cases = {
      {"kids' bedroom",
       [](const auto& steps) {
         // A bed tap also reports the steps of the taps leading to it: bedpepa gives peppa's 0 and
         // bear's 3 with its own 5. The first lamp tap reports all seven steps, and 6 comes from
         // no other tap.
         return MakeVisit<Game3HintsController, Game3EventsHintsController>(
             C_Game3_BadRoom::OnClickMurra(), steps);
       },
       {{peppa, {0}},
        {georg, {1}},
        {dino, {2}},
        {bear, {3}},
        {bedpepa, {0, 3, 5}},
        {bedgeorge, {1, 2, 4}},
        {fish, {}},
        {lamp, Steps(0, 6)},
        {lamp, {}}}},
      {"aquarium",
       [](const auto& steps) {
         // The first fish tap reports 0, and the later ones report 2 alone, without repeating 0.
         return MakeVisit<AquariumHintsController, AquariumEventsHintsController>(
             C_GameFish::OnClickFish(), steps);
       },
       {{fish, {0}}, {fish, {2}}, {fish, {2}}, {food, {1}}, {lamp, {0, 1, 2}}, {lamp, {}}}},
      {"giraffe",
       [](const auto& steps) {
         // Here a repeated georg tap adds to the list instead of replacing it: {0}, then {0, 3},
         // and {0, 3, 5} once the giraffe is in bed.
         return MakeVisit<GiraffeHintsController, GiraffeEventsHintsController>(
             C_GirafMain::OnClickBoy(), steps, [](auto* events, Visit& visit) {
               events->mc_Giraf = engine::Ref<C_Giraf>(AddCharacter<C_Giraf>("Giraffe"));
               visit.send["giraffe"] = Sender(events->mc_Giraf.get(), &C_Giraf::inBed);
             });
       },
       {{georg, {0}},
        {georg, {0, 3}},
        {georg, {0, 3}},
        {dino, {2}},
        {bear, {1}},
        {bedgeorge, Steps(0, 4)},
        {georg, {0, 3, 5}, "giraffe"},
        {georg, {0, 3, 5}},
        {lamp, Steps(0, 6)},
        {lamp, {}}}},
      {"giraffe parents",
       [](const auto& steps) {
         // Each parent has its own flag and count: sending papa to bed opens 3 and then 5 for him,
         // while mama still reports only 1 until she is sent.
         return MakeVisit<GiraffeParentsHintsController, GiraffeParentsEventsHintsController>(
             C_GirafPArents::OnClickDad(), steps, [](auto* events, Visit& visit) {
               events->mc_Papa = engine::Ref<C_Giraf>(AddCharacter<C_Giraf>("Papa"));
               events->mc_Mama = engine::Ref<C_Giraf>(AddCharacter<C_Giraf>("Mama"));
               visit.send["papa"] = Sender(events->mc_Papa.get(), &C_Giraf::inBed);
               visit.send["mama"] = Sender(events->mc_Mama.get(), &C_Giraf::inBed);
             });
       },
       {{papa, {0}},
        {papa, {0}},
        {papa, {0, 3}, "papa"},  // the taps before bed did not count
        {papa, {0, 3, 5}},
        {papa, {0, 3, 5}},
        {mama, {1}},
        {mama, {1, 4}, "mama"},
        {mama, {1, 4, 6}},
        {bed, {0, 1, 2}},
        {lamp, Steps(0, 7)},
        {lamp, {}}}},
      {"living room",
       [](const auto& steps) {
         // One character stands for both grandparents. In bed, successive taps add 2, 3 and 4,
         // after which the list stays {0, 2, 3, 4}.
         return MakeVisit<MurraGrandsHintsController, MurraGrandsEventsHintsController>(
             C_GameLivingRoom::OnClickRGrand(), steps, [](auto* events, Visit& visit) {
               events->mc_GrandParent = engine::Ref<C_Char>(AddCharacter<C_Char>("Grandpa"));
               visit.send["grandparents"] = Sender(events->mc_GrandParent.get(), &C_Char::m_inBed);
             });
       },
       {{gParents, {0}},
        {gParents, {0}},
        {coach, {0, 1}},
        {gParents, {0, 2}, "grandparents"},
        {gParents, {0, 2, 3}},
        {gParents, {0, 2, 3, 4}},
        {gParents, {0, 2, 3, 4}},
        {lamp, Steps(0, 5)},
        {lamp, {}}}},
      {"parents' bedroom",
       [](const auto& steps) {
         // Three taps in bed add a step each, 3, 5, 7 for papa and 4, 6, 8 for mama. The
         // paparebbit tap raises the same room event but must report nothing here.
         return MakeVisit<MurraParentsHintsController, MurraParentsEventsHintsController>(
             C_MainGame4::OnClickPapa(), steps, [](auto* events, Visit& visit) {
               events->mc_Papa = engine::Ref<C_Char>(AddCharacter<C_Char>("Papa"));
               events->mc_Mama = engine::Ref<C_Char>(AddCharacter<C_Char>("Mama"));
               visit.send["papa"] = Sender(events->mc_Papa.get(), &C_Char::m_inBed);
               visit.send["mama"] = Sender(events->mc_Mama.get(), &C_Char::m_inBed);
             });
       },
       {{papa, {0}},
        {papa, {0, 3}, "papa"},
        {papa, {0, 3, 5}},
        {papa, {0, 3, 5, 7}},
        {papa, {0, 3, 5, 7}},
        {mama, {1}},
        {mama, {1}},
        {mama, {1, 4}, "mama"},
        {mama, {1, 4, 6}},
        {mama, {1, 4, 6, 8}},
        {paparebbit, {}},
        {bed, {0, 1, 2}},
        {lamp, Steps(0, 9)},
        {lamp, {}}}},
      {"rabbit kids",
       [](const auto& steps) {
         // A second peppa tap reports 4 in place of 0, and georg goes from 1 to 5 likewise. The
         // bedgeorge tap is silent, while bedpepa reports everything up to 6.
         return MakeVisit<RebekaHintsController, RebekaEventsHintsController>(
             C_GameRebeka_BadRoom::OnClickRebeca(), steps);
       },
       {{peppa, {0}},
        {peppa, {4}},
        {peppa, {4}},
        {georg, {1}},
        {georg, {5}},
        {dino, {2}},
        {bear, {3}},
        {bedgeorge, {}},
        {bedpepa, Steps(0, 6)},
        {lamp, Steps(0, 7)},
        {lamp, {}}}},
      {"rabbit parents",
       [](const auto& steps) {
         // Uses the same room event as the parents' bedroom, so the tapped item has to tell them
         // apart: papa is silent here. Each parent has two steps in bed, not three.
         return MakeVisit<RebekkaParentsHintsController, RebekkaParentsEventsHintsController>(
             C_MainGame4::OnClickPapa(), steps, [](auto* events, Visit& visit) {
               events->mc_Papa = engine::Ref<C_Char>(AddCharacter<C_Char>("Papa"));
               events->mc_Mama = engine::Ref<C_Char>(AddCharacter<C_Char>("Mama"));
               visit.send["papa"] = Sender(events->mc_Papa.get(), &C_Char::m_inBed);
               visit.send["mama"] = Sender(events->mc_Mama.get(), &C_Char::m_inBed);
             });
       },
       {{paparebbit, {0}},
        {paparebbit, {0, 3}, "papa"},
        {paparebbit, {0, 3, 5}},
        {paparebbit, {0, 3, 5}},
        {mamarebbit, {1}},
        {mamarebbit, {1, 4}, "mama"},
        {mamarebbit, {1, 4, 6}},
        {papa, {}},
        {bed, {0, 1, 2}},
        {lamp, Steps(0, 7)},
        {lamp, {}}}},
      {"lighthouse",
       [](const auto& steps) {
         // No step builds on another before the lamp, so repeated gradyrabit taps keep reporting
         // 0.
         return MakeVisit<RebekkaGrandpaHintsController, RebekkaGrandpaEventsHintsController>(
             C_RGrand::OnClickRGrand(), steps);
       },
       {{gradyrabit, {0}},
        {gradyrabit, {0}},
        {phone, {1}},
        {bandgo, {2}},
        {lamp, {0, 1, 2, 3}},
        {lamp, {}}}},
  };
  return cases;
}

TEST(RoomReportsTest, EveryRoomReportsItsTapsAsItsTableSays) {
  for (const RoomCase& c : Cases()) {
    World world;
    std::vector<Report> reports;
    // A single step is stored as a one-element list, so reports from both events land in one
    // record, in order of arrival. The tables therefore do not say which of the two events carried
    // a lone step.
    AEventsHintsController::tapOn() += [&reports](int32_t i) { reports.push_back({i}); };
    AEventsHintsController::tapOnMas() +=
        [&reports](const std::vector<int32_t>& list) { reports.push_back(list); };
    Visit visit = c.make(c.steps);
    // Gives the controllers their first frame before any tap.
    world.RunFrames(1);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      // The flag has to be set before the tap, as this very tap is expected to show its effect. A
      // name missing from the map makes at() throw.
      if (step.send) visit.send.at(step.send)();
      // Drops what earlier taps or the setup reported, leaving only this tap's reports to compare.
      reports.clear();
      visit.tap(world, step.item);
      // Exactly one report is expected, or none: {0, 3, 5} must come as one list, so three single
      // reports or the same list twice would fail.
      const std::vector<Report> expected =
          step.report.empty() ? std::vector<Report>{} : std::vector<Report>{step.report};
      EXPECT_EQ(reports, expected)
          << c.room << ", tap " << i + 1 << " (" << engine::EnumName(step.item) << ")";
    }
  }
}

}  // namespace
}  // namespace game::testing
