/*
 * Keeps a button's icon and caption in step with the current language and fills a list with
 * language toggles. Awake maps each icon to a language by its sprite name, and ShowLanguage and
 * SpawnToggles both read that map. While enabled, the button listens for loaded languages;
 * OnEnable first shows the current one, which covers changes made while it was disabled. The
 * spawned toggles change the language themselves through LangToggle, and the button learns of it
 * from the event.
 */
#include "localization/ui/lang_button.h"

#include <algorithm>

#include "foundation/diagnostics/kedo_debug.h"
#include "localization/languages.h"
#include "localization/localization_manager.h"
#include "localization/ui/lang_toggle.h"
#include "platform/ui/selectable.h"

namespace Kedo {

NL_REGISTER_COMPONENT(LangButton, "Kedo");

void LangButton::Fields(engine::FieldVisitor& v) {
  v("lang_array", lang_array);
  v("img", img);
  v("parentSettings", parentSettings);
  v("toggles_parrent", toggles_parrent);
  v("toggle_prefab", toggle_prefab);
  v("language_text", language_text);
}

std::string LangButton::GetLangText(Language lang) {
  switch (lang) {
    case Language::Belarusian:
      return "Мова: Беларуская";
    case Language::Catalan:
      return "Idioma: català";
    case Language::Chinese:
      return "语言中文";
    case Language::Czech:
      return "Jazyk: čeština";
    case Language::Danish:
      return "Sprog: dansk";
    case Language::Dutch:
      return "Taal: Nederlands";
    case Language::Finnish:
      return "Suomalainen";
    case Language::French:
      return "Langue: Française";
    case Language::German:
      return "Sprache: Deutsche";
    case Language::Greek:
      return "ελληνική γλώσσα";
    case Language::Indonesian:
      return "Bahasa: Indonesia";
    case Language::Italian:
      return "lingua italiana";
    case Language::Japanese:
      return "日本語";
    case Language::Korean:
      return "언어 한국어";
    case Language::Norwegian:
      return "Norsk språk";
    case Language::Polish:
      return "Język: Polski";
    case Language::Portuguese:
      return "Idioma: Portugues";
    case Language::Romanian:
      return "limba română";
    case Language::Russian:
      return "Язык: Русский";
    case Language::Spanish:
      return "Lengua: Española";
    case Language::Turkish:
      return "Dil Türkçe";
    case Language::Ukrainian:
      return "Мова: Українська";
    case Language::Vietnamese:
      return "Tiếng việt";
    case Language::Hindi:
      return "भाषा हिंदी";
    // A language without a caption above gets an English one made from its enumeration name.
    default:
      return "Language: " + engine::EnumName(lang);
  }
}

void LangButton::BuildIcons() {
  lang_icons.clear();
  for (int i = 0; i < static_cast<int>(lang_array.size()); ++i) {
    const engine::Sprite* sprite = lang_array[i].get();
    // An empty slot is skipped but still counted in i, so the stored indexes keep pointing into
    // lang_array.
    if (!sprite) continue;
    const auto lang = engine::ParseEnum<Language>(sprite->name(), true);
    if (!lang || *lang == Language::None) {
      KedoDebugExtensions::Error(KedoDebug::Localization,
                                 "Icon Key should be language name, but is: " + sprite->name());
      continue;
    }
    auto known = std::find_if(lang_icons.begin(), lang_icons.end(),
                              [&](const auto& entry) { return entry.first == *lang; });
    if (known != lang_icons.end()) {
      // It keeps the place of the first one: icons Russian, French, Russian give (Russian, 2),
      // (French, 1).
      known->second = i;  // a later icon of the same language replaces the earlier one
    } else {
      lang_icons.emplace_back(*lang, i);
    }
  }
}

engine::Sprite* LangButton::GetLangSprite(Language lang) const {
  for (const auto& [language, index] : lang_icons) {
    if (language == lang) return lang_array[index].get();
  }
  return nullptr;
}

void LangButton::Awake() {
  // With one language or none there is nothing to choose, so the whole settings entry is hidden.
  if (Languages::available_languages().size() <= 1 && parentSettings) {
    parentSettings->SetActive(false);
  }
  // Replaces any image set through the fields with the one on this object, or with null if it has
  // none.
  img = gameObject()->GetComponent<engine::Image>();
  BuildIcons();
}

void LangButton::OnEnable() {
  ShowLanguage(Languages::GetLanguage());
  LocalizationManager::OnLanguageLoaded() += NL_BIND(this, &LangButton::ShowLanguage);
}

// Must remove the same binding that OnEnable added, or a disabled button would go on reacting to
// language changes.
void LangButton::OnDisable() {
  LocalizationManager::OnLanguageLoaded() -= NL_BIND(this, &LangButton::ShowLanguage);
}

// Without an icon for the language the previous picture stays and an error is logged, but the
// caption still changes.
void LangButton::ShowLanguage(Language lang) {
  if (engine::Sprite* icon = GetLangSprite(lang)) {
    if (img) img->SetSprite(icon);
  } else {
    KedoDebugExtensions::Error(KedoDebug::Localization,
                               "Language icon not found for name: " + engine::EnumName(lang));
  }
  if (language_text) language_text->SetText(GetLangText(lang));
}

void LangButton::SpawnToggles() {
  const engine::GameObject* prefab = toggle_prefab.get();
  if (!toggles_parrent || !prefab) return;
  // SpawnToggles can also be called by message, perhaps before Awake has built the map.
  if (lang_icons.empty()) BuildIcons();
  engine::Transform* container = toggles_parrent.get();
  // The loop ends only because the destruction is immediate; a deferred one would leave childCount
  // unchanged and spin here forever.
  while (container->childCount() > 0) {
    engine::Object::DestroyImmediate(container->GetChild(0)->gameObject());
  }
  // The toggles wake only once they know their language: the list is switched off meanwhile.
  engine::GameObject* list = container->gameObject();
  const bool wasActive = list->activeSelf();
  list->SetActive(false);
  auto* group = list->GetComponent<engine::ToggleGroup>();
  for (const auto& [lang, index] : lang_icons) {
    engine::GameObject* item = engine::Instantiate(prefab, container);
    item->SetName(engine::EnumName(lang));
    item->transform()->SetLocalScale(engine::Vector3::one());
    auto* toggle = item->GetComponent<engine::Toggle>();
    if (toggle) {
      if (engine::Image* picture = toggle->image()) picture->SetSprite(lang_array[index].get());
      // Joining the group makes the toggles exclusive: choosing one switches the previous one off.
      if (group) toggle->SetGroup(group);
    }
    auto* choice = item->GetComponent<LangToggle>();
    // The prefab need not carry a LangToggle; one is added when it is lacking.
    if (!choice) choice = item->AddComponent<LangToggle>();
    choice->lang = lang;
  }
  // If the list was active, the toggles wake here: LangToggle::Awake reads lang, hides itself for
  // an unavailable language and switches itself on for the current one. An inactive list stays so,
  // and they wake when it is opened.
  list->SetActive(wasActive);
}

}  // namespace Kedo
