/*
 * Looks up a developer's page in the store of the given platform and hands one app id, or nothing,
 * to a callback. LoadMostImportantApp checks the account id, then sends the request and returns
 * it; on completion OnCompleted gives the bytes to that platform's page parser. Success and
 * failure both end in Report, which gives the callback away so that it runs once.
 */
#include "services/store/account_info.h"

#include "foundation/diagnostics/kedo_debug.h"
#include "platform/net.h"
#include "services/store/application_info_loader.h"
#include "services/store/store_page_parser.h"
#include "services/store/store_settings.h"

namespace Kedo {

AccountInfo::AccountInfo(Result result_, engine::RuntimePlatform platform_)
    : result(std::move(result_)), platform(platform_) {}

std::shared_ptr<engine::WebRequest> AccountInfo::LoadMostImportantApp(
    const std::string& accountID) {
  const bool android = platform == engine::RuntimePlatform::Android;
  const bool wellFormed =
      android ? StorePages::IsAndroidAccountId(accountID) : StorePages::IsStoreId(accountID);
  std::shared_ptr<engine::WebRequest> operation;
  if (wellFormed) {
    const StoreSettings sites = StoreSettings::current();
    operation = MakeStoreRequest(android ? sites.androidStoreSite + "/" + accountID + "&hl=en"
                                         : sites.iosStoreSite + "/us/developer/id" + accountID);
  }
  // An ill-formed id and a refused address both end here: the callback runs before this method
  // returns null.
  if (!operation) {
    KedoDebugExtensions::Warning(KedoDebug::ADS, "Load Account page with NULL operation");
    Report(std::nullopt);
    return nullptr;
  }
  // The object must be owned by a shared_ptr, or shared_from_this throws. The listener's copy
  // keeps it alive until the answer arrives, even if the caller drops its own.
  auto self = shared_from_this();
  // The listener must not hold the request: the request holds its listeners.
  operation->completed().Add([self](engine::AsyncOperation& done) {
    self->OnCompleted(static_cast<engine::WebRequest&>(done));
  });
  operation->SendWebRequest();
  return operation;
}

void AccountInfo::OnCompleted(const engine::WebRequest& operation) {
  if (!operation.error().empty()) {
    KedoDebugExtensions::Warning(KedoDebug::ADS, "Load Account page error:" + operation.error());
    Report(std::nullopt);
    return;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(operation.data().data()),
                               operation.data().size());
  Report(platform == engine::RuntimePlatform::Android ? StorePages::ParseAndroidDeveloperPage(bytes)
                                                      : StorePages::ParseiOSDeveloperPage(bytes));
}

void AccountInfo::Report(std::optional<std::string> appId) {
  // Emptying the member before the call makes a repeated Report do nothing.
  auto callback = std::move(result);
  result = nullptr;
  if (callback) callback(std::move(appId));
}

}  // namespace Kedo
