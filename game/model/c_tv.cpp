#include "game/model/c_tv.h"

#include "audio/facade/audio_controller_base.h"
#include "audio/facade/audio_handler.h"
#include "audio/groups/stream_group.h"
#include "platform/resources.h"
#include "platform/static_state.h"

namespace game {

NL_REGISTER_COMPONENT(C_TV, "custom");

namespace {
engine::Ref<C_TV>& Current() {
  static engine::Ref<C_TV> current;
  return current;
}
NL_STATIC_RESET([] { Current() = {}; });

// The channels are long loops: like music they are not decoded at start-up with the short
// sounds, but read from Sounds/Music/ the first time they play (and kept). Anything else is a
// sound of the localized tables.
engine::AudioClip* FindClip(const std::string& name) {
  if (auto* loop = engine::Resources::Load<engine::AudioClip>("Sounds/Music/" + name)) return loop;
  return Kedo::Audio::AudioControllerBase::GetSound(name);
}
}  // namespace

C_TV* C_TV::instance() { return Current().get(); }

void C_TV::Awake() { Current() = engine::Ref<C_TV>(this); }

void C_TV::f_SetSound(const std::string& clip, bool loop) {
  if (snd.IsPlaying()) snd.Stop();
  const float volume = clip == WHITE_NOISE ? 0.25f : 0.5f;
  snd = Kedo::Audio::AudioControllerBase::Play(FindClip(clip))
            .Group(static_cast<int>(Kedo::Audio::StreamGroup::FX))
            .Volume(volume)
            .Loop(loop)
            .Start();
}

}  // namespace game
