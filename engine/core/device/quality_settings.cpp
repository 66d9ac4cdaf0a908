// QualitySettings: a fixed table of levels; the renderer reads antiAliasing().
#include <algorithm>
#include <atomic>

#include "platform/device.h"
#include "platform/log.h"
#include "platform/static_state.h"

namespace engine {
namespace {

constexpr int kDefaultLevel = 3;  // "High"
// Samples for each level, in the order of names(). Both lists need the same length, because Clamp
// takes its limit from names() and the result indexes this array.
constexpr int kAntiAliasing[] = {0, 0, 0, 2, 4, 8};

std::atomic<int> level{kDefaultLevel};
// The value in use, which may differ from that of `level` after a change that left out the
// expensive part.
std::atomic<int> activeAntiAliasing{kAntiAliasing[kDefaultLevel]};

NL_STATIC_RESET([] {
  level = kDefaultLevel;
  activeAntiAliasing = kAntiAliasing[kDefaultLevel];
});

// With six names, -1 becomes 0 and 9 becomes 5.
int Clamp(int index) {
  return std::clamp(index, 0, static_cast<int>(QualitySettings::names().size()) - 1);
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> kNames = {"Very Low", "Low",       "Medium",
                                                  "High",     "Very High", "Ultra"};
  return kNames;
}

int QualitySettings::GetQualityLevel() { return level.load(); }

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
  const int clamped = Clamp(index);
  if (clamped != index) {
    Debug::LogWarning("Quality level " + std::to_string(index) + " does not exist; using " +
                      std::to_string(clamped));
  }
  level = clamped;
  // Going from level 3 to 5 without expensive changes reports level 5 but keeps 2 samples instead
  // of 8.
  if (applyExpensiveChanges) activeAntiAliasing = kAntiAliasing[clamped];
}

int QualitySettings::antiAliasing() { return activeAntiAliasing.load(); }

int QualitySettings::AntiAliasingOfLevel(int index) { return kAntiAliasing[Clamp(index)]; }

}  // namespace engine
