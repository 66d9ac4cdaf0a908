// Clip helpers on plain audio sources: one-shots, restarts, a random or the next clip of a list.
#pragma once

#include <map>
#include <vector>

#include "platform/audio.h"

namespace VeskLibrary {

class CK_Audio {
 public:
  // Plays `clip` once on `source`, leaving the source's own clip as it is.
  static void f_PlayOneShotSound(engine::AudioSource* source, engine::AudioClip* clip);
  // Restarts `source` with `clip`; the clip's length in seconds.
  static float f_PlaySound(engine::AudioSource* source, engine::AudioClip* clip);
  // Plays `clip` once at the main camera, at half volume; nothing for a null clip.
  static void f_PlaySound(engine::AudioClip* clip);
  // Plays one clip of `list`, chosen uniformly, at the world origin.
  static void f_PlayRandomSound(const std::vector<engine::AudioClip*>& list);
  // Plays the next clip of `list` at the world origin. The counter is shared by every list.
  static void f_PlayNextSound(const std::vector<engine::AudioClip*>& list);
  // dict[i] = list[i] for every index of the list.
  static void f_SetDictinary(const std::vector<engine::AudioClip*>& list,
                             std::map<int, engine::AudioClip*>& dict);

  static int m_RandomCount();
};

}  // namespace VeskLibrary
