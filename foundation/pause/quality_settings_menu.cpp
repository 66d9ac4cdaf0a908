/*
 * Holds the chosen quality level in targetLevel and shows it as a name and a fill bar. Awake
 * restores the stored level and sets levelCount, which the later steps divide by and compare with.
 * A button press goes through SetLevel, which stores the choice at once, while the engine gets it
 * only in OnDisable.
 */
#include "foundation/pause/quality_settings_menu.h"

#include "platform/device.h"
#include "platform/prefs.h"

namespace Kedo {

NL_REGISTER_COMPONENT(QualitySettingsMenu, "Kedo");

void QualitySettingsMenu::Fields(engine::FieldVisitor& v) {
  v("levelName", levelName);
  v("fillProgress", fillProgress);
  v("increaseLevel", increaseLevel);
  v("decreaseLevel", decreaseLevel);
}

void QualitySettingsMenu::Awake() {
  const int current = engine::QualitySettings::GetQualityLevel();
  const int stored = engine::Prefs::GetInt(settingLevelPref, current);
  if (stored != current) engine::QualitySettings::SetQualityLevel(stored, false);
  levelCount = static_cast<int>(engine::QualitySettings::names().size()) - 1;
  if (increaseLevel) increaseLevel->OnClick(NL_BIND(this, &QualitySettingsMenu::Increase));
  if (decreaseLevel) decreaseLevel->OnClick(NL_BIND(this, &QualitySettingsMenu::Decrease));
}

// The buttons may outlive the menu (they sit elsewhere on the panel): they must not call it then.
void QualitySettingsMenu::OnDestroy() {
  if (increaseLevel) increaseLevel->click -= NL_BIND(this, &QualitySettingsMenu::Increase);
  if (decreaseLevel) decreaseLevel->click -= NL_BIND(this, &QualitySettingsMenu::Decrease);
}

// Starts from the level the engine uses now, so a change made elsewhere while the menu was off
// replaces the old target and the stored value.
void QualitySettingsMenu::OnEnable() { SetLevel(engine::QualitySettings::GetQualityLevel()); }

void QualitySettingsMenu::OnDisable() {
  engine::QualitySettings::SetQualityLevel(targetLevel, true);
}

std::string QualitySettingsMenu::GetLevelName(int level) {
  const auto& names = engine::QualitySettings::names();
  return level >= 0 && level < static_cast<int>(names.size()) ? names[static_cast<size_t>(level)]
                                                              : std::string();
}

void QualitySettingsMenu::SetLevel(int level) {
  targetLevel = level;
  // With six levels levelCount is 5, so level 2 fills 0.4 of the bar and level 5 all of it. A
  // single level gives levelCount 0 and a full bar instead of a division by zero.
  const float share =
      levelCount > 0 ? static_cast<float>(level) / static_cast<float>(levelCount) : 1.0f;
  if (fillProgress) fillProgress->SetAnchorMax(engine::Vector2(share, 1.0f));
  if (levelName) levelName->SetText(GetLevelName(level));
  engine::Prefs::SetInt(settingLevelPref, targetLevel);
}

void QualitySettingsMenu::Increase(engine::PointerEventData&) {
  if (targetLevel < levelCount) SetLevel(targetLevel + 1);
}

void QualitySettingsMenu::Decrease(engine::PointerEventData&) {
  if (targetLevel > 0) SetLevel(targetLevel - 1);
}

}  // namespace Kedo
