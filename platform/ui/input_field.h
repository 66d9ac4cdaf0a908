// A one-line text field edited with the keyboard: tap to focus, type, Backspace deletes,
// Return ends the edit. Its Text child shows the text (asterisks for PINs and passwords).
#pragma once

#include <string>
#include <string_view>

#include "platform/objects/enum_names.h"
#include "platform/objects/scene_event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  enum class ContentType {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
    Custom = 9
  };
  enum class CharacterValidation {
    None = 0,
    Integer = 1,
    Decimal = 2,
    Alphanumeric = 3,
    Name = 4,
    EmailAddress = 5
  };

  const std::string& text() const { return text_; }
  // Sets the text, dropping what the validation refuses and what passes the character limit;
  // listeners hear of a change.
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);
  // A content type other than Custom also sets the validation (Pin: Integer, hidden).
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType type);
  CharacterValidation characterValidation() const { return characterValidation_; }
  void SetCharacterValidation(CharacterValidation validation);
  // Characters at most (code points); 0: no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int limit) { characterLimit_ = limit; }
  // A read-only field can be focused but not changed.
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* graphic) { placeholder_ = graphic; }
  // Whether typed text goes into this field.
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  SceneEvent<std::string>& onValueChanged() { return onValueChanged_; }
  SceneEvent<std::string>& onEndEdit() { return onEndEdit_; }

  // The character `c` (a code point) typed at `position` of `text`, as the validation lets it
  // in; 0 when it is refused.
  static char32_t Validate(CharacterValidation validation, std::u32string_view text,
                           size_t position, char32_t c);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnDeselect() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Applies typed text ("\b" deletes, "\n" ends the edit).
  void Type(std::string_view typed);
  void Append(char32_t c);
  void SetTextInternal(std::string_view text, bool notify);
  void ShowText();
  bool hidesText() const {
    return contentType_ == ContentType::Pin || contentType_ == ContentType::Password;
  }

  std::string text_;
  ContentType contentType_ = ContentType::Standard;
  CharacterValidation characterValidation_ = CharacterValidation::None;
  int characterLimit_ = 0;
  bool readOnly_ = false;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  SceneEvent<std::string> onValueChanged_;
  SceneEvent<std::string> onEndEdit_;
  bool focused_ = false;
  int focusedFrame_ = -1;
};

}  // namespace engine

NL_ENUM_NAMES(engine::InputField::ContentType, Standard, Autocorrected, IntegerNumber,
              DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Custom);
NL_ENUM_NAMES(engine::InputField::CharacterValidation, None, Integer, Decimal, Alphanumeric, Name,
              EmailAddress);
