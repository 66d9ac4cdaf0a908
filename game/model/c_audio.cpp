#include "game/model/c_audio.h"

#include <string>
#include <vector>

#include "audio/facade/audio_controller.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_start.h"
#include "platform/math.h"
#include "platform/objects.h"
#include "platform/static_state.h"
#include "platform/tween.h"
#include "scenes/loader/scene_loader.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {

using Kedo::Audio::AudioController;
using Kedo::Audio::StreamGroup;

namespace {
engine::Event<>& PhraseEvent() {
  static engine::Event<> event;
  return event;
}
NL_STATIC_RESET([] { PhraseEvent().Clear(); });
}  // namespace

engine::Event<>& C_Audio::OnEndPhrasePlayed() { return PhraseEvent(); }

float C_Audio::PlayRandomStartPhrase(int start_with) {
  const int index = engine::Random::Range(start_with, static_cast<int>(ml_AudioStart.size()));
  const char* name = ml_AudioStart[static_cast<size_t>(index)];
  return AudioController::PlaySound(name, StreamGroup::VOICE, 1, false).TimeLeft();
}

float C_Audio::_PlayCompletePhrase() {
  const int k = engine::Random::Range(0, static_cast<int>(ml_AudioEnd.size()));
  const std::vector<std::string> names = {ml_AudioEnd[static_cast<size_t>(k)],
                                          std::to_string(C_MainMenu::m_CurentKeyScene())};
  return AudioController::PlaySound(names, StreamGroup::VOICE, 0, 1, false).TimeLeft();
}

void C_Audio::PlayCompletePhrase() {
  const float delay = _PlayCompletePhrase();
  // Real time: a paused room still goes home once the phrase is over. The call belongs to the
  // room's scene: a child who left the room meanwhile (the back key) may already be in another
  // room, which this call must not leave.
  engine::GameObject* room = engine::GameObject::Create(kPendingReturnName);
  engine::tween::DOVirtual::DelayedCall(delay, &C_Audio::OnReviewFinished, true).SetTarget(room);
  C_MainMenu::f_SetDictType(C_MainMenu::m_CurentKeyScene(), true);
  ++C_Start::countMiniGame();
  PhraseEvent().Invoke();
}

void C_Audio::OnReviewFinished() {
  // Leaving already (the back key during the phrase): the house is on its way.
  if (Kedo::SceneLoaderBase::IsLoadingLevel()) return;
  Kedo::SceneLoader::SwitchToScene(Kedo::Scenes::startScreen_Menu, -1);
}

}  // namespace game
