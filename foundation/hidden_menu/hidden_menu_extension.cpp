#include "foundation/hidden_menu/hidden_menu_extension.h"

#include <utility>

namespace Kedo {
namespace {

// Filled by static initialisers of every linked module; read on the main thread.
std::vector<HiddenMenuEntry>& Registry() {
  static std::vector<HiddenMenuEntry> entries;
  return entries;
}

HiddenMenuRegistry::RateAppLauncher rateAppLauncher = nullptr;  // wiring: survives test worlds

}  // namespace

void HiddenMenuRegistry::SetRateAppLauncher(RateAppLauncher launcher) {
  rateAppLauncher = launcher;
}

void HiddenMenuRegistry::LaunchRateApp() {
  if (rateAppLauncher) rateAppLauncher();
}

void HiddenMenuRegistry::Add(HiddenMenuEntry entry) { Registry().push_back(std::move(entry)); }

std::vector<HiddenMenuEntry> HiddenMenuRegistry::Entries() { return Registry(); }

HiddenMenuRegistry::Scoped::Scoped() : saved_(std::exchange(Registry(), {})) {}

HiddenMenuRegistry::Scoped::~Scoped() { Registry() = std::move(saved_); }

}  // namespace Kedo
