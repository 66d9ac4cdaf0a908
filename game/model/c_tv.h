// The living room's television: one channel sound at a time, the white noise quieter.
#pragma once

#include <array>
#include <string>

#include "audio/streams/playing_sound.h"
#include "platform/audio.h"
#include "platform/objects.h"

namespace game {

class C_TV : public engine::Behaviour {
 public:
  static constexpr const char* WHITE_NOISE = "04_tv_noice_loop";
  std::array<std::string, 11> ml_sounds = {"04_appl",         "04_tv_comedy",     "04_tv_races",
                                           "04_tv_animals",   "04_divan+tv_on",   "04_scream",
                                           "04_sleep_switsh", "04_tv_noice_loop", "06_uu",
                                           "06_zevok",        "04_scream_01"};
  Kedo::Audio::PlayingSound snd;
  engine::Ref<engine::AudioSource> susource;  // not used

  static C_TV* instance();

  void Awake() override;
  // Stops what plays and starts `clip` (white noise at 0.25, every other sound at 0.5).
  void f_SetSound(const std::string& clip, bool loop);
  void f_SetSound(int clip) { f_SetSound(ml_sounds.at(static_cast<size_t>(clip)), true); }

  void Messages(engine::MessageTable& t) override {
    t.Add("f_SetSound", static_cast<void (C_TV::*)(int)>(&C_TV::f_SetSound));
  }
};

}  // namespace game
