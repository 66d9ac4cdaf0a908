/*
 * Runs the rate-me dialogue as a small state machine over one static State. ShowDialogue checks
 * whether showing is allowed and SetDialogueState enters the state; taps then arrive through the
 * controls' static events, to which EnsureStarted subscribes. A star stores its meaning and, when
 * positive, starts a delayed rating. The rate button, the close button or that delay settles the
 * showing through `decided`, raises one counter and leads to OnReviewCompleted, which hides the
 * dialogue and tells the listeners. The counters outlive the run in Prefs and limit later
 * showings.
 */
#include "services/rate_me/rate_me_module.h"

#include <optional>
#include <string_view>

#include "audio/facade/audio_controller.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/scheduling/delayed_call_handler.h"
#include "foundation/scheduling/next_frame_call.h"
#include "foundation/settings/language.h"
#include "localization/languages.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/objects/game_object.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/routines.h"
#include "platform/static_state.h"
#include "platform/time.h"
#include "services/rate_me/in_app_review.h"
#include "services/rate_me/rate_me_controls.h"

namespace Kedo {
namespace {

constexpr const char* kCanvasPath = "RateMeModuleRes/RateMeCanvas";
constexpr const char* kTextPath = "RateMeModuleRes/RateMeText";

struct State {
  bool started = false;
  int32_t countOfCloseDialog = 0;
  int32_t countOfNegativeReview = 0;
  int32_t countOfPositiveReview = 0;
  float dialogInterval = 60.0f;
  // Holds the end of the pause, not the moment of the last showing: hiding at 100 with an interval
  // of 60 stores 160.
  float lastDialogTime = 0.0f;
  RateMeModule::DialogState dialogState = RateMeModule::DialogState::Hide;
  Audio::PlayingSound activeSound;
  engine::RoutineHandle delayToAutoReciew;
  bool positive = false;
  // Rate or close handled: the rest of this showing ignores the controls.
  bool decided = false;
  engine::Ref<engine::GameObject> rate_me_panel;
  SafeEvent<void(bool)> OnCloseDialogue;
};

// Never destroyed: the registered offers unsubscribe from its close event in their own
// destructors, which run among the other statics at exit, possibly after this one would.
State& state() {
  static State* s = new State;
  return *s;
}

// A fresh State also clears `started`, so the next EnsureStarted reads the counters from Prefs and
// subscribes to the controls again.
NL_STATIC_RESET([] { state() = State{}; });

bool PlatformAllowsDialogue() {
  return engine::Application::isMobilePlatform() || engine::Application::isEditor();
}

// The rest of the first line that starts with `language`, after one separator character.
std::optional<std::string> LineFor(std::string_view text, std::string_view language) {
  // For "English", the line "English Rate us!" yields "Rate us!". A line holding just the name is
  // passed over, while the name plus a separator counts as found, with empty text.
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Text with CRLF line ends would otherwise carry the carriage return into the dialogue.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > language.size() && line.substr(0, language.size()) == language)
      return std::string(line.substr(language.size() + 1));
    // After the last line this is text.size() + 1, which ends the loop.
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace

void RateMeModule::EnsureStarted() {
  State& s = state();
  // A second pass would subscribe the handlers again, so each tap would be handled twice.
  if (s.started) return;
  s.started = true;
  // Read once per run: clearing the store re-enables the dialogue from the next start.
  s.countOfCloseDialog = engine::Prefs::GetInt(prefCloseCountKey, 0);
  s.countOfNegativeReview = engine::Prefs::GetInt(prefNegativeCountKey, 0);
  s.countOfPositiveReview = engine::Prefs::GetInt(prefPositiveCountKey, 0);
  StarScript::OnStarClicked() += &RateMeModule::OnRateStarClicked;
  RateButtonScript::OnRateClicked() += &RateMeModule::OnRateButtonClicked;
  CloseButton::OnClose() += &RateMeModule::OnDialogClosed;
}

bool RateMeModule::ShowDialogue(bool show, bool ignoreInternalDelay, bool load_scene) {
  EnsureStarted();
  if (!show) {
    SetDialogueState(DialogState::Hide);
    return false;
  }
  // `ignoreInternalDelay` skips more than the pause: the network check and the rating limits are
  // part of CanShow too.
  if (!ignoreInternalDelay && !CanShow(engine::Time::time())) return false;
  return SetDialogueState(load_scene ? DialogState::ShowWithScene : DialogState::ShowPrefabOnly);
}

bool RateMeModule::SetDialogueState(DialogState next) {
  EnsureStarted();
  if (!PlatformAllowsDialogue()) return false;
  State& s = state();
  if (next == DialogState::Hide) {
    // Tested before the state is overwritten: hiding an already hidden dialogue must not push the
    // end of the pause further out.
    if (s.dialogState != DialogState::Hide)
      s.lastDialogTime = engine::Time::time() + s.dialogInterval;
    PlaySound(false);
    if (s.dialogState == DialogState::ShowPrefabOnly && s.rate_me_panel)
      s.rate_me_panel->SetActive(false);
    s.dialogState = DialogState::Hide;
    return false;
  }
  s.positive = false;
  s.decided = false;
  // A delay left from an earlier showing would otherwise act as the rate button in this one and,
  // with `positive` just cleared, count as a negative review.
  CancelAutoReview();
  if (next == DialogState::ShowPrefabOnly) {
    // The new state is written after this step, so a missing prefab leaves IsVisible() as it was.
    if (!EnsureOverlay()) return false;
    s.rate_me_panel->SetActive(true);
  }
  s.dialogState = next;
  return true;
}

bool RateMeModule::EnsureOverlay() {
  State& s = state();
  if (s.rate_me_panel) return true;
  auto* prefab = engine::Resources::Load<engine::GameObject>(kCanvasPath);
  if (!prefab) {
    engine::Debug::LogError(
        "RateMeCanvas prefab not found in Resources/RateMeModuleRes/ directory.");
    return false;
  }
  // The copy takes over the inactive flag, so the overlay stays hidden until SetDialogueState
  // activates it.
  prefab->SetActive(false);
  engine::GameObject* panel = engine::Instantiate(prefab);
  engine::Object::DontDestroyOnLoad(panel);
  s.rate_me_panel = panel;
  return true;
}

bool RateMeModule::IsVisible() { return state().dialogState != DialogState::Hide; }

bool RateMeModule::IsValidEvaluation() {
  EnsureStarted();
  const State& s = state();
  // Two dismissals and one negative review still pass; one more of either blocks the dialogue, in
  // later runs as well because the counts are stored.
  return s.countOfPositiveReview <= 0 &&
         s.countOfNegativeReview < blockDialogAfterNegativeReviewLimit &&
         s.countOfCloseDialog < blockDialogAfterCloseLimit;
}

bool RateMeModule::CanShow(float t) {
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable)
    return false;
  // The comparison is strict: with 160 stored, a time of 160 is still refused.
  return t > state().lastDialogTime && IsValidEvaluation();
}

void RateMeModule::SetInterval(float delay) { SetIntervalNotScene(delay); }
// Takes effect at the next hide; the end of a pause already running was computed with the old
// interval.
void RateMeModule::SetIntervalNotScene(float delay) { state().dialogInterval = delay; }

void RateMeModule::PlaySound(bool play) {
  State& s = state();
  if (!s.activeSound.IsEmpty()) s.activeSound.Stop();
  // Dropping the handle keeps a later call from stopping the same sound again, also when no new
  // clip is found below.
  s.activeSound = Audio::PlayingSound();
  if (!play) return;
  if (engine::AudioClip* clip = GetLocalisedAudio())
    s.activeSound = Audio::AudioController::PlaySound(clip, Audio::StreamGroup::VOICE);
}

std::string RateMeModule::GetLocalisedText() {
  auto* asset = engine::Resources::Load<engine::TextAsset>(kTextPath);
  if (!asset) {
    engine::Debug::LogError("RateMeText not found in Resources/RateMeModuleRes/ directory.");
    return {};
  }
  std::string language = engine::EnumName(Languages::GetLanguage());
  if (auto line = LineFor(asset->text(), language)) return *line;
  if (Languages::GetLanguage() != Language::English) {
    language = engine::EnumName(Language::English);
    if (auto line = LineFor(asset->text(), language)) return *line;
  }
  // After the fallback `language` is English, so the error names English and not the language
  // asked for first.
  engine::Debug::LogError("RateMeText have no text for " + language + " language.");
  return {};
}

engine::AudioClip* RateMeModule::GetLocalisedAudio() {
  const std::string language = engine::EnumName(Languages::GetLanguage());
  const std::string folder = resourcesFolderName;
  if (auto* clip = engine::Resources::Load<engine::AudioClip>(folder + "rateme_" + language))
    return clip;
  engine::Debug::LogError("Sound rateme_" + language +
                          " not found in Resources/RateMeModuleRes/ directory.");
  // Null when the English clip is missing too; PlaySound then stays silent.
  return engine::Resources::Load<engine::AudioClip>(folder + "rateme_" +
                                                    engine::EnumName(Language::English));
}

void RateMeModule::RateApplication() { InAppReview::Launch(nullptr); }

SafeEvent<void(bool)>& RateMeModule::OnCloseDialogue() { return state().OnCloseDialogue; }

// ---- Reactions ---------------------------------------------------------------------------------

void RateMeModule::OnRateStarClicked(bool positive, float /*xOffset*/) {
  State& s = state();
  if (s.decided) return;
  s.positive = positive;
  // The last star wins: a negative one calls off the pending rating, and a positive one restarts
  // the wait. Positive taps at 0 and 0.6 seconds lead to a rating at about 1.6.
  CancelAutoReview();
  if (positive) {
    s.delayToAutoReciew =
        DelayedCallHandler::DelayedCall([] { OnRateButtonClicked(); }, autoReviewDelay);
  }
}

void RateMeModule::OnRateButtonClicked() {
  State& s = state();
  CancelAutoReview();
  if (s.decided) return;
  // Set before the review flow starts, because the dialogue stays visible until the flow's
  // callback arrives and taps in between must not count again.
  s.decided = true;
  if (s.positive) {
    Count(s.countOfPositiveReview, prefPositiveCountKey);
    InAppReview::Launch([] { OnReviewCompleted(); });
    return;
  }
  // Also reached when no star was tapped, since showing the dialogue sets `positive` to false.
  Count(s.countOfNegativeReview, prefNegativeCountKey);
  OnReviewCompleted();
}

void RateMeModule::OnDialogClosed() {
  State& s = state();
  if (s.decided) return;
  // Closing after a positive star counts as a rating, not as a dismissal, and does not wait for
  // the delay.
  if (s.positive) {
    OnRateButtonClicked();
    return;
  }
  CancelAutoReview();
  s.decided = true;
  Count(s.countOfCloseDialog, prefCloseCountKey);
  OnReviewCompleted();
}

void RateMeModule::OnReviewCompleted() {
  // Hidden before the event is raised, so a listener sees the dialogue as finished and may show it
  // again without this call hiding it afterwards.
  SetDialogueState(DialogState::Hide);
  state().OnCloseDialogue.Invoke(state().positive);
}

// `counter` refers to a field of State, so IsValidEvaluation sees the new value at once, although
// Prefs is read just once per run.
void RateMeModule::Count(int32_t& counter, const char* key) {
  counter += 1;
  engine::Prefs::SetInt(key, counter);
  NextFrameCall::SavePrefs();
}

void RateMeModule::CancelAutoReview() {
  State& s = state();
  if (s.delayToAutoReciew) DelayedCallHandler::StopDelayedCall(s.delayToAutoReciew);
  // Cleared even after the delay has fired, so no finished handle is stopped later.
  s.delayToAutoReciew = nullptr;
}

// ---- State -------------------------------------------------------------------------------------

RateMeModule::DialogState RateMeModule::dialogState() { return state().dialogState; }
bool RateMeModule::positive() { return state().positive; }
void RateMeModule::SetPositive(bool value) { state().positive = value; }
int32_t RateMeModule::countOfCloseDialog() {
  EnsureStarted();
  return state().countOfCloseDialog;
}
int32_t RateMeModule::countOfNegativeReview() {
  EnsureStarted();
  return state().countOfNegativeReview;
}
int32_t RateMeModule::countOfPositiveReview() {
  EnsureStarted();
  return state().countOfPositiveReview;
}
float RateMeModule::dialogInterval() { return state().dialogInterval; }
float RateMeModule::lastDialogTime() { return state().lastDialogTime; }
bool RateMeModule::HasPendingAutoReview() {
  return state().delayToAutoReciew && !state().delayToAutoReciew.isDone();
}
bool RateMeModule::decided() { return state().decided; }
engine::GameObject* RateMeModule::rate_me_panel() { return state().rate_me_panel.get(); }

}  // namespace Kedo
