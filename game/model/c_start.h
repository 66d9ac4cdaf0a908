// The start-up object of the logo scene: notes the game's first start, takes the language the
// house's strip opens on, and counts the rooms completed in this run.
#pragma once

#include "game/vesk/ck_locale.h"
#include "platform/objects.h"

namespace game {

class C_Start : public engine::Behaviour {
 public:
  static constexpr const char* first_start_pref = "firstStartGame";

  bool firstStartGame = false;

  static C_Start* Instance();
  static VeskLibrary::CK_Locale::me_Local me_Locale();
  // Room completions in this run (not saved).
  static int& countMiniGame();

  void Awake() override;
  void Start() override;
  void countMinigamePlass();

  void Messages(engine::MessageTable& t) override {
    t.Add("countMinigamePlass", &C_Start::countMinigamePlass);
  }

 private:
  bool is_instance_ = false;
};

}  // namespace game
