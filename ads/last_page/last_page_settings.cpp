/*
 * Holds one shared settings value that callers copy out and replace as a whole, so a later Set
 * leaves copies already taken unchanged.
 */
#include "ads/last_page/last_page_settings.h"

#include "platform/static_state.h"

namespace Kedo::Ads {

namespace {
LastPageAdSettings& Instance() {
  static LastPageAdSettings settings;
  return settings;
}
NL_STATIC_RESET([] { Instance() = LastPageAdSettings{}; });
}  // namespace

LastPageAdSettings LastPageAdSettings::current() { return Instance(); }
void LastPageAdSettings::Set(LastPageAdSettings settings) { Instance() = std::move(settings); }

}  // namespace Kedo::Ads
