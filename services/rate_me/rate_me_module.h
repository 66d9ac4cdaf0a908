// The rate-me dialogue's state: when it may show, what it says, and what a star, the rate
// button or the close button does. One decision per showing: once rate or close has been
// handled, further taps are ignored until the dialogue is shown again.
//
//   RateMeModule::ShowDialogue(true, false, false);     // the stand-alone overlay, if allowed
//   RateMeModule::OnCloseDialogue() += NL_BIND(this, &Offer::OnCloseDialog);
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/scheduling/safe_event.h"
#include "platform/audio.h"
#include "platform/objects/enum_names.h"
#include "platform/scene.h"

namespace Kedo {

class RateMeModule {
 public:
  enum class DialogState : int32_t {
    Hide = 0,
    ShowWithScene = 1,   // the dialogue lives in the offer's scene
    ShowPrefabOnly = 2,  // the dialogue is the stand-alone overlay
  };

  static constexpr const char* prefCloseCountKey = "RateMeModule:closed";
  static constexpr const char* prefNegativeCountKey = "RateMeModule:negative";
  static constexpr const char* prefPositiveCountKey = "RateMeModule:positive";
  static constexpr const char* resourcesFolderName = "RateMeModuleRes/";
  static constexpr int32_t blockDialogAfterNegativeReviewLimit = 2;
  static constexpr int32_t blockDialogAfterCloseLimit = 3;
  // Real time from a positive star to the rating, when nothing else is tapped.
  static constexpr float autoReviewDelay = 1.0f;

  // Hides (false) or shows: with `load_scene` inside the offer's scene, else as the overlay;
  // unless `ignoreInternalDelay`, only when CanShow(now). Whether the state was entered.
  static bool ShowDialogue(bool show, bool ignoreInternalDelay, bool load_scene);
  // Off a mobile platform (and outside the editor) every state is refused. Showing resets the
  // star and the decision; hiding stops the voice and paces the next overlay.
  static bool SetDialogueState(DialogState state);
  static bool IsVisible();
  // The limits: no positive rating, fewer than two negative ones, fewer than three dismissals.
  static bool IsValidEvaluation();
  // The overlay: online, after the pause since the last one, and within the limits.
  static bool CanShow(float t);
  [[deprecated(
      "Deprecated! For set Offer show interval use override Interval() in offer. Or "
      "SetIntervalNotScene() for not offer logic.")]] static void
  SetInterval(float delay);
  static void SetIntervalNotScene(float delay);

  // Stops the voice line; with `play`, starts it again in the VOICE group.
  static void PlaySound(bool play);
  // The line of the current language in "RateMeModuleRes/RateMeText" (English when it has
  // none); empty, with an error, when neither is there.
  static std::string GetLocalisedText();
  // "RateMeModuleRes/rateme_<language>", else the English clip (with an error).
  static engine::AudioClip* GetLocalisedAudio();
  // The review flow with nothing to do afterwards.
  static void RateApplication();
  // Raised with the last star's `positive` when the dialogue has finished.
  static SafeEvent<void(bool)>& OnCloseDialogue();

  // ---- Reactions to the dialogue's controls ----
  static void OnRateStarClicked(bool positive, float xOffset);
  static void OnRateButtonClicked();
  static void OnDialogClosed();
  static void OnReviewCompleted();

  // ---- State ----
  static DialogState dialogState();
  static bool positive();
  static void SetPositive(bool value);
  static int32_t countOfCloseDialog();
  static int32_t countOfNegativeReview();
  static int32_t countOfPositiveReview();
  static float dialogInterval();
  static float lastDialogTime();
  // A positive star waits for its automatic continuation.
  static bool HasPendingAutoReview();
  // Rate or close has been handled since the dialogue was last shown.
  static bool decided();
  // The stand-alone overlay, kept across scene loads; null before the first.
  static engine::GameObject* rate_me_panel();

 private:
  static void EnsureStarted();
  static bool EnsureOverlay();
  static void CancelAutoReview();
  static void Count(int32_t& counter, const char* key);
};

}  // namespace Kedo

NL_ENUM_NAMES(Kedo::RateMeModule::DialogState, Hide, ShowWithScene, ShowPrefabOnly);
