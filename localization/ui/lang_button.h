// The settings entry's language button: shows the current language's icon and caption, and can
// spawn one toggle per icon into its list.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/settings/language.h"
#include "platform/objects.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace Kedo {

class LangButton : public engine::Behaviour {
 public:
  // Icons, each named after a language ("Russian").
  std::vector<engine::AssetRef<engine::Sprite>> lang_array;
  // Language -> index into lang_array, in the order the icons come.
  std::vector<std::pair<Language, int>> lang_icons;
  engine::Ref<engine::Image> img;
  engine::Ref<engine::GameObject> parentSettings;
  engine::Ref<engine::Transform> toggles_parrent;
  engine::AssetRef<engine::GameObject> toggle_prefab;
  engine::Ref<engine::Text> language_text;

  engine::Sprite* GetLangSprite(Language lang) const;
  engine::Image* GetButtonImage() const { return img.get(); }
  // The language's name as its own speakers write it.
  static std::string GetLangText(Language lang);
  // Rebuilds the toggles of the list: one per icon, named and pictured after its language.
  void SpawnToggles();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
  void Messages(engine::MessageTable& table) override {
    table.Add("SpawnToggles", &LangButton::SpawnToggles);
  }

 private:
  void BuildIcons();
  void ShowLanguage(Language lang);
};

}  // namespace Kedo
