/*
 * Plays clips either on a source the caller supplies or at a point in the world, logging their
 * names on the way. The calls that take a source need a valid one, since they use it unchecked,
 * while the others go through PlayClipAtPoint and need none. f_PlayNextSound keeps its place in a
 * static counter, so its result depends on the calls made before it.
 */
#include "game/vesk/ck_audio.h"

#include <string>

#include "foundation/utility/utils.h"
#include "platform/camera.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/static_state.h"

namespace VeskLibrary {

namespace {
int& Counter() {
  static int count = 0;
  return count;
}
NL_STATIC_RESET([] { Counter() = 0; });

// Gives null clips a printable name, so a gap in a list can be logged like any other entry.
std::string Name(const engine::AudioClip* clip) { return clip ? clip->name() : "null"; }

// The list's text form, by clip name.
std::string ListText(const std::vector<engine::AudioClip*>& list) {
  std::vector<std::string> names;
  names.reserve(list.size());
  for (const auto* clip : list) names.push_back(Name(clip));
  return Kedo::Utils::ConvertToString(names);
}
}  // namespace

int CK_Audio::m_RandomCount() { return Counter(); }

void CK_Audio::f_PlayOneShotSound(engine::AudioSource* source, engine::AudioClip* clip) {
  engine::Debug::LogError("f_PlayOneShotSound " + Name(clip));
  source->PlayOneShot(clip);
}

float CK_Audio::f_PlaySound(engine::AudioSource* source, engine::AudioClip* clip) {
  engine::Debug::LogError("f_PlaySound " + Name(clip));
  source->SetClip(clip);
  if (source->isPlaying()) source->Stop();
  source->Play();
  // A null clip counts as zero seconds, so a caller that waits for the returned time goes on at
  // once.
  return clip ? clip->length() : 0.0f;
}

void CK_Audio::f_PlaySound(engine::AudioClip* clip) {
  if (!clip) return;
  engine::Debug::LogError("f_PlaySound " + clip->name());
  engine::Camera* camera = engine::Camera::main();
  // Without a main camera the clip is still played, at the world origin.
  const engine::Vector3 at = camera ? camera->transform()->position() : engine::Vector3::zero();
  engine::AudioSource::PlayClipAtPoint(clip, at, 0.5f);
}

void CK_Audio::f_PlayRandomSound(const std::vector<engine::AudioClip*>& list) {
  engine::Debug::Log("f_PlayRandomSound " + ListText(list));
  if (list.empty()) return;
  // The upper bound is exclusive for integers, so three clips give index 0, 1 or 2. An empty list
  // has to leave before this, as it has no valid index.
  const int index = engine::Random::Range(0, static_cast<int>(list.size()));
  engine::AudioSource::PlayClipAtPoint(list[static_cast<size_t>(index)], engine::Vector3::zero());
}

// With three clips, calls from a counter of 0 play 0, 1, 2 and then 0 again. If the counter stands
// at 2 when a list of two clips comes in, it is set back to 0 before the lookup. An empty list
// leaves the counter untouched.
void CK_Audio::f_PlayNextSound(const std::vector<engine::AudioClip*>& list) {
  int& count = Counter();
  engine::Debug::Log("f_PlayNextSound " + std::to_string(count) + " + " + ListText(list));
  if (list.empty()) return;
  // Another list may have left the shared counter past this one's end.
  if (count >= static_cast<int>(list.size())) count = 0;
  engine::AudioSource::PlayClipAtPoint(list[static_cast<size_t>(count)], engine::Vector3::zero());
  ++count;
  if (count == static_cast<int>(list.size())) count = 0;
}

void CK_Audio::f_SetDictinary(const std::vector<engine::AudioClip*>& list,
                              std::map<int, engine::AudioClip*>& dict) {
  // Existing keys below the list's size are overwritten; keys beyond it stay in the map.
  for (size_t i = 0; i < list.size(); ++i) dict[static_cast<int>(i)] = list[i];
}

}  // namespace VeskLibrary
