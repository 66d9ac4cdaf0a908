// What the loadables need from the layers above them, plugged in when those layers start.
//
// The resource step and the network helpers speak to the player: in the current language, in
// the service message panel and in the warning panel. Localization and the service panels are
// built on top of the loadables, so the loadables cannot call them directly. Instead each of
// those modules sets its hook here once (from a start-up registrar or its start-up entry point)
// and the loadables go through the hooks:
//
//   LoadableHooks::SetCurrentLanguage([] { return Languages::GetLanguage(); });
//   LoadableHooks::SetServiceMessage(show, hide);   // ServiceMessage.Show / ServiceMessage.Hide
//   LoadableHooks::SetWarningPanel(show);           // WarningPanel.Show(text, above_fade, ordered)
//
// With no hook set the texts are the English ones and no panel is shown (the show functions
// return null). Hooks are wiring, not game state: a test world does not reset them, so a test
// that replaces one puts the previous one back (LoadableHooks::Saved).
// All of it is main-thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/settings/language.h"

namespace Kedo {

// The message panel that shows the downloaded bytes (an instance of the service message).
class ILoadingMessage {
 public:
  virtual ~ILoadingMessage() = default;
  // One of the nine anchors, 0 = upper left ... 8 = lower right, row by row.
  virtual ILoadingMessage& SetPosition(int anchor) = 0;
  // Text alignment, the same nine anchors.
  virtual ILoadingMessage& SetAlligment(int anchor) = 0;
  virtual ILoadingMessage& SetMessage(const std::string& message) = 0;
};

// The warning panel that asks for a connection (an instance of the warning panel).
class INetworkWarning {
 public:
  virtual ~INetworkWarning() = default;
  // A toggle with `toggle_message`; `on_toggle` (may be empty) hears its changes.
  virtual INetworkWarning& SetToggle(const std::string& toggle_message,
                                     std::function<void(bool)> on_toggle, bool def_value) = 0;
  virtual INetworkWarning& OnAccept(std::function<void()> on_accept, bool close_on_accept) = 0;
  virtual INetworkWarning& OnCancel(std::function<void()> on_cancel, bool cloase_on_cancel) = 0;
  // False when the panel has no toggle to read.
  virtual bool TryGetToggleValue(bool& value) = 0;
  virtual INetworkWarning& SetEndlessProgress(bool with_rotation) = 0;
  virtual void HideMessage() = 0;
};

class LoadableHooks {
 public:
  using CurrentLanguageHook = std::function<Language()>;
  // ServiceMessage.Show(message, duration): the shown panel, or null.
  using ShowMessageHook =
      std::function<std::shared_ptr<ILoadingMessage>(const std::string& message, float duration)>;
  // ServiceMessage.Hide(delay).
  using HideMessageHook = std::function<void(float delay)>;
  // WarningPanel.Show(message, layer_above_fade, isOrderedView): the shown panel, or null.
  using ShowWarningHook = std::function<std::shared_ptr<INetworkWarning>(
      const std::string& message, bool layer_above_fade, bool isOrderedView)>;

  static void SetCurrentLanguage(CurrentLanguageHook hook);
  static void SetServiceMessage(ShowMessageHook show, HideMessageHook hide);
  static void SetWarningPanel(ShowWarningHook show);

  // The current language; English without a hook (or when the hook throws).
  static Language CurrentLanguage();
  static bool IsRussian() { return CurrentLanguage() == Language::Russian; }
  // Null without a hook.
  static std::shared_ptr<ILoadingMessage> ShowServiceMessage(const std::string& message,
                                                             float duration);
  static void HideServiceMessage(float delay);
  static std::shared_ptr<INetworkWarning> ShowWarningPanel(const std::string& message,
                                                           bool layer_above_fade,
                                                           bool isOrderedView);

  // Keeps the hooks as they are now and puts them back when it goes (for tests).
  class Saved {
   public:
    Saved();
    ~Saved();
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

   private:
    CurrentLanguageHook language_;
    ShowMessageHook show_;
    HideMessageHook hide_;
    ShowWarningHook warning_;
  };
  // Removes every hook (for tests: the plain behaviour).
  static void ClearAll();
};

}  // namespace Kedo
