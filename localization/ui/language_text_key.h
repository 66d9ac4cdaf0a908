// Puts the current language's text for a key into the user-interface text on its object, and
// again whenever the language or its text table changes. One per object.
#pragma once

#include <string>

#include "foundation/settings/language.h"
#include "platform/objects.h"
#include "platform/ui/text.h"

namespace Kedo {

class LanguageTextKey : public engine::Behaviour {
 public:
  std::string text_key;  // a text key
  std::string defaultValue;

  // Shows GetString(text_key, defaultValue). The first time, an empty default becomes the text
  // the element shows, so a key the table lacks keeps the authored caption.
  void Refresh(Language any_lang);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override {
    v("text_key", text_key);
    v("defaultValue", defaultValue);
  }

 private:
  engine::Ref<engine::Text> text_;
  bool defaultTaken_ = false;
};

}  // namespace Kedo
