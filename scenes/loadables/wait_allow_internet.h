// Waiting for a connection the player allows: Wi-Fi, or mobile data unless "Wi-Fi only" is on.
// While it waits it shows the warning panel: on mobile data a recommendation to use Wi-Fi with a
// "Wi-Fi only" toggle; without a connection a waiting message with a rotating indicator.
//
//   co_yield NetworkReachabilityHandler::WaitAllowLoading();
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/routines.h"
#include "scenes/loadables/loadable_hooks.h"

namespace Kedo {

class WaitAllowInternet : public engine::Routine {
 public:
  static constexpr int reachability_none_seen = 255;

  WaitAllowInternet() = default;
  // `IsStillWaitReachable` false: stop waiting. `isDisplayDialog` false: wait without a panel.
  WaitAllowInternet(std::function<bool()> IsStillWaitReachable,
                    std::function<bool()> isDisplayDialog);
  // A routine stopped while its panel is up takes the panel with it.
  ~WaitAllowInternet() override;
  WaitAllowInternet(const WaitAllowInternet&) = delete;
  WaitAllowInternet& operator=(const WaitAllowInternet&) = delete;

  bool MoveNext() override;
  engine::WaitCondition Current() const override { return {}; }

  // The player's choice for this run of the game (not stored).
  static bool isUseWiFiOnly();
  static void SetIsUseWiFiOnly(bool on);

  std::function<bool()> IsStillWaitReachable;
  std::function<bool()> isDisplayDialog;
  bool dialogVisible = false;
  int currentReachability = reachability_none_seen;
  std::shared_ptr<INetworkWarning> panel;

 private:
  void HidePanel();
  void ShowPanel(int reachability);
};

class NetworkReachabilityHandler {
 public:
  static bool isUseWiFiOnly() { return WaitAllowInternet::isUseWiFiOnly(); }
  static void SetIsUseWiFiOnly(bool on) { WaitAllowInternet::SetIsUseWiFiOnly(on); }
  static engine::RoutinePtr WaitAllowLoading();
  static engine::RoutinePtr WaitAllowLoading(std::function<bool()> IsStillWaitReachable,
                                             std::function<bool()> isDisplayDialog);
  // "Waiting for network connection" in the current language.
  static std::string LangTextWaitNetworcConnection();
};

}  // namespace Kedo
