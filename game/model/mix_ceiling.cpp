// The game's sound never peaks above -6 dBFS: voices, music and the rooms' effects are each made
// quieter than that, and a limiter on the mix catches the moments they happen to meet.
#include "platform/audio.h"
#include "platform/startup.h"

namespace game {
namespace {

constexpr float kMinus6Dbfs = 0.5f;

void LimitTheMix() { engine::AudioListener::SetPeakCeiling(kMinus6Dbfs); }
NL_RUNTIME_INITIALIZE(engine::StartupPhase::BeforeSceneLoad, LimitTheMix);

}  // namespace
}  // namespace game
