/*
 * Holds a coroutine back until the current network is acceptable, deciding afresh at each
 * MoveNext. The panel is a side effect of waiting: ShowPanel and HidePanel keep panel and
 * dialogVisible in step with the last network state seen. The Wi-Fi only choice is shared by all
 * waits, so accepting it in one panel affects the others too.
 */
#include "scenes/loadables/wait_allow_internet.h"

#include <atomic>

#include "platform/application.h"
#include "platform/static_state.h"

namespace Kedo {
namespace {

std::atomic<bool> useWiFiOnly{false};
NL_STATIC_RESET([] { useWiFiOnly = false; });

constexpr int kNone = static_cast<int>(engine::NetworkReachability::NotReachable);
constexpr int kMobile =
    static_cast<int>(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
constexpr int kWiFi = static_cast<int>(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

std::string Text(const char* english, const char* russian) {
  return LoadableHooks::IsRussian() ? russian : english;
}

}  // namespace

WaitAllowInternet::WaitAllowInternet(std::function<bool()> still_wait,
                                     std::function<bool()> display_dialog)
    : IsStillWaitReachable(std::move(still_wait)), isDisplayDialog(std::move(display_dialog)) {}

WaitAllowInternet::~WaitAllowInternet() { HidePanel(); }

bool WaitAllowInternet::isUseWiFiOnly() { return useWiFiOnly.load(); }
void WaitAllowInternet::SetIsUseWiFiOnly(bool on) { useWiFiOnly = on; }

bool WaitAllowInternet::MoveNext() {
  const int reachability = static_cast<int>(engine::Application::internetReachability());
  // Mobile data passes only while the Wi-Fi only choice is off, so turning it off in the panel
  // ends the wait at the next check.
  if (reachability == kWiFi || (reachability == kMobile && !isUseWiFiOnly())) {
    HidePanel();
    return false;
  }
  if (IsStillWaitReachable && !IsStillWaitReachable()) {
    HidePanel();
    return false;
  }
  // A new state only takes down the old panel, whose text no longer fits. A panel for it appears
  // at the next check at the earliest, so a brief change shows nothing.
  if (reachability != currentReachability) {
    currentReachability = reachability;
    HidePanel();
    return true;
  }
  // Unlike the callback above, this one does not end the wait. The panel can come back once it
  // returns true again.
  if (isDisplayDialog && !isDisplayDialog()) {
    HidePanel();
    return true;
  }
  if (!dialogVisible) ShowPanel(reachability);
  return true;
}

void WaitAllowInternet::ShowPanel(int reachability) {
  if (reachability == kMobile) {
    panel = LoadableHooks::ShowWarningPanel(
        Text("Recommended to use WiFi only", "Рекомендуется использовать только сеть WiFi"), true,
        true);
    if (panel) {
      // The callback holds the panel weakly, since a panel that stored a shared pointer to itself
      // would never be freed.
      std::weak_ptr<INetworkWarning> shown = panel;
      panel->SetToggle(Text("Using WiFi only", "Использовать WiFi сеть"), nullptr, true)
          .OnAccept(
              [shown] {
                bool value = false;
                // If the panel is gone or has no toggle value to give, the earlier choice stays.
                if (auto p = shown.lock(); p && p->TryGetToggleValue(value))
                  SetIsUseWiFiOnly(value);
              },
              true)
          .OnCancel([] { SetIsUseWiFiOnly(false); }, true);
    }
  } else if (reachability == kNone) {
    panel = LoadableHooks::ShowWarningPanel(
        NetworkReachabilityHandler::LangTextWaitNetworcConnection(), true, true);
    if (panel) panel->SetEndlessProgress(true);
  }
  // Set even when no panel was obtained, so that showing is not tried again at every check.
  dialogVisible = true;
}

void WaitAllowInternet::HidePanel() {
  dialogVisible = false;
  if (!panel) return;
  // The members are emptied before HideMessage, so a call back into HidePanel from there finds
  // nothing left to do.
  auto shown = std::move(panel);
  panel = nullptr;
  shown->HideMessage();
}

engine::RoutinePtr NetworkReachabilityHandler::WaitAllowLoading() {
  return std::make_shared<WaitAllowInternet>();
}

engine::RoutinePtr NetworkReachabilityHandler::WaitAllowLoading(
    std::function<bool()> IsStillWaitReachable, std::function<bool()> isDisplayDialog) {
  return std::make_shared<WaitAllowInternet>(std::move(IsStillWaitReachable),
                                             std::move(isDisplayDialog));
}

std::string NetworkReachabilityHandler::LangTextWaitNetworcConnection() {
  return Text("Waiting for network connection", "Ожидание сетевого подключения");
}

}  // namespace Kedo
