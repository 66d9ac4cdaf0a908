// The loadables speak in the current language: they learn it through their hook.
#include "localization/languages.h"
#include "scenes/loadables/loadable_hooks.h"

namespace Kedo {
namespace {

[[maybe_unused]] const bool hooked = [] {
  LoadableHooks::SetCurrentLanguage([] { return Languages::GetLanguage(); });
  return true;
}();

}  // namespace
}  // namespace Kedo
