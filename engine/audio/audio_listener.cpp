/*
 * Passes the listener's volume, pause and peak ceiling on to AudioSystem, which keeps one value of
 * each for the whole process, so these calls are static and nothing is stored here.
 */
#include "engine/audio/audio_system.h"
#include "platform/audio.h"

namespace engine {

NL_REGISTER_COMPONENT(AudioListener, "engine");

float AudioListener::volume() { return detail::AudioSystem::listenerVolume(); }
void AudioListener::SetVolume(float volume) { detail::AudioSystem::SetListenerVolume(volume); }
bool AudioListener::pause() { return detail::AudioSystem::listenerPause(); }
void AudioListener::SetPause(bool pause) { detail::AudioSystem::SetListenerPause(pause); }
float AudioListener::peakCeiling() { return detail::AudioSystem::peakCeiling(); }
void AudioListener::SetPeakCeiling(float ceiling) { detail::AudioSystem::SetPeakCeiling(ceiling); }

}  // namespace engine
