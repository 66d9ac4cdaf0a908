// Finds a developer's most important app on their store page (for the last-page promotion).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/application.h"

namespace engine {
class WebRequest;
}

namespace Kedo {

class AccountInfo : public std::enable_shared_from_this<AccountInfo> {
 public:
  using Result = std::function<void(std::optional<std::string> appId)>;

  AccountInfo(Result result, engine::RuntimePlatform platform);

  Result result;
  engine::RuntimePlatform platform;

  // Android: the store site + "/" + accountID + "&hl=en"; iOS: the store site +
  // "/us/developer/id" + accountID. An id not in a store id's form is not looked up.
  std::shared_ptr<engine::WebRequest> LoadMostImportantApp(const std::string& accountID);

 private:
  void OnCompleted(const engine::WebRequest& operation);
  void Report(std::optional<std::string> appId);
};

// The update check of the app's own version: there is none; kept for its callers.
class CheckVersionModule {
 public:
  static bool IsAvailableUpdateApp() { return false; }
  // Never raised.
  static void AddOnVersionChecked(std::function<void(const std::string&)>) {}
};

}  // namespace Kedo
