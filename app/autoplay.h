// Plays the whole evening as a child would, through the real input path: in the house the play
// button and then every window in turn; in each room every character and toy once, then the
// beds and the couch, then the lamp about once a second until the house comes back. It knows no
// room: it reads the room's tappable items (C_GameItem colliders tagged "GameItem") and taps
// their screen points. On a phone it answers the rate-me dialogue as a parent would (the close
// button the first time, the fifth star and the rate button the next) and waits out a
// full-screen ad until its close button shows, then taps it; it never taps into the banner. One
// line per room with its game time; done when the title view is back with every window lit.
//
//   app::Autoplay autoplay;
//   while (!autoplay.over()) {
//     autoplay.BeforeFrame();
//     engine.RunFrame();
//   }
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/model/c_game_item.h"
#include "platform/math/vector2.h"
#include "platform/objects.h"

namespace app {

class Autoplay {
 public:
  struct Limits {
    double evening = 1200.0;  // game seconds for the whole evening
    double room = 240.0;      // game seconds in one room
  };

  explicit Autoplay(Limits limits);
  Autoplay() : Autoplay(Limits{}) {}

  // Every line the autoplay has to say (one per room, the end); printed by the executable.
  std::function<void(const std::string&)> say;

  // Looks at the game and queues this frame's input (half a tap at most). Main thread, before
  // the frame runs.
  void BeforeFrame();

  bool over() const { return complete_ || !failure_.empty(); }
  bool complete() const { return complete_; }
  // Why the evening did not complete; empty while it runs or when it did.
  const std::string& failure() const { return failure_; }
  int roomsFinished() const { return roomsFinished_; }
  // What the evening met on the way.
  int rateMeAnswers() const { return rateMeAnswers_; }
  int adsClosed() const { return adsClosed_; }
  bool bannerSeen() const { return bannerSeen_; }

 private:
  enum class Phase { Toys, Beds, Lamp };

  bool AnswerFullScreenAd(double now);
  void AnswerRateMe(double now);
  void InHouse(double now);
  void InRoom(double now);
  void EnterRoom(const std::string& scene, double now);
  void LeaveRoom(double now);
  void Fail(const std::string& why);
  bool TapObjectNamed(const std::string& name);
  bool TapItem(game::C_GameItem* item);
  bool Tapped(const game::C_GameItem* item) const;
  bool TapUi(engine::GameObject* go);
  void Press(engine::Vector2 point);

  Limits limits_;
  bool complete_ = false;
  std::string failure_;
  bool releasePending_ = false;
  engine::Vector2 pressed_;
  double waitUntil_ = 0.0;

  std::string scene_;  // the settled scene seen last
  int roomsFinished_ = 0;
  int roomKey_ = 0;  // the window tapped last
  std::string roomScene_;
  double roomStart_ = 0.0;
  Phase phase_ = Phase::Toys;
  std::vector<engine::Ref<game::C_GameItem>> tapped_;
  size_t lampTurn_ = 0;

  int rateMeAnswers_ = 0;
  int rateMeTaps_ = 0;  // taps into the dialogue showing now
  int adsClosed_ = 0;
  bool adOnScreen_ = false;
  double adShownAt_ = 0.0;
  bool inRateMe_ = false;
  bool bannerSeen_ = false;
};

}  // namespace app
