/*
 * Holds one process-wide set of callbacks through which loadables reach the language and the
 * message panels. Setters replace a stored callback, and the calling functions first test whether
 * it is set, then run it through Guarded. An exception derived from std::exception is logged there
 * and turned into a fallback value, so callers see the same result for a missing hook and a
 * failing one.
 */
#include "scenes/loadables/loadable_hooks.h"

#include "foundation/diagnostics/kedo_debug.h"

namespace Kedo {
namespace {

// The member order matters: Saved's destructor fills this aggregate by position.
struct Hooks {
  LoadableHooks::CurrentLanguageHook language;
  LoadableHooks::ShowMessageHook showMessage;
  LoadableHooks::HideMessageHook hideMessage;
  LoadableHooks::ShowWarningHook showWarning;
};

Hooks& H() {
  // Built on first use, so a start-up registrar in another source file can set a hook before this
  // file's own statics would be ready.
  static Hooks hooks;
  return hooks;
}

// A panel that cannot be shown must not stop the loading behind it.
template <class R, class F>
R Guarded(const char* context, F&& call, R fallback = R{}) {
  try {
    return call();
  } catch (const std::exception& e) {
    KedoDebugExtensions::Exception(KedoDebug::SceneLoader, context, e);
    return fallback;
  }
}

}  // namespace

void LoadableHooks::SetCurrentLanguage(CurrentLanguageHook hook) { H().language = std::move(hook); }

void LoadableHooks::SetServiceMessage(ShowMessageHook show, HideMessageHook hide) {
  H().showMessage = std::move(show);
  H().hideMessage = std::move(hide);
}

void LoadableHooks::SetWarningPanel(ShowWarningHook show) { H().showWarning = std::move(show); }

Language LoadableHooks::CurrentLanguage() {
  if (!H().language) return Language::English;
  return Guarded<Language>(
      "Current language", [] { return H().language(); }, Language::English);
}

std::shared_ptr<ILoadingMessage> LoadableHooks::ShowServiceMessage(const std::string& message,
                                                                   float duration) {
  if (!H().showMessage) return nullptr;
  // No fallback is passed, so a hook that throws yields a null pointer, which callers must already
  // expect.
  return Guarded<std::shared_ptr<ILoadingMessage>>(
      "Service message", [&] { return H().showMessage(message, duration); });
}

void LoadableHooks::HideServiceMessage(float delay) {
  if (!H().hideMessage) return;
  Guarded<bool>("Service message", [&] {
    H().hideMessage(delay);
    // Guarded has to return a value, so this supplies one that is then ignored.
    return true;
  });
}

std::shared_ptr<INetworkWarning> LoadableHooks::ShowWarningPanel(const std::string& message,
                                                                 bool layer_above_fade,
                                                                 bool isOrderedView) {
  if (!H().showWarning) return nullptr;
  return Guarded<std::shared_ptr<INetworkWarning>>(
      "Warning Panel", [&] { return H().showWarning(message, layer_above_fade, isOrderedView); });
}

// Takes copies, so hooks replaced or cleared during its lifetime can still be put back.
LoadableHooks::Saved::Saved()
    : language_(H().language),
      show_(H().showMessage),
      hide_(H().hideMessage),
      warning_(H().showWarning) {}

// Overwrites the whole set, including hooks set since the copy was taken; nested instances
// therefore unwind correctly in reverse order.
LoadableHooks::Saved::~Saved() { H() = {language_, show_, hide_, warning_}; }

void LoadableHooks::ClearAll() { H() = {}; }

}  // namespace Kedo
