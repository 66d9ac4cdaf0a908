// InputField: focus by tap, typing through Input::inputString, validation and display.
#include "platform/ui/input_field.h"

#include "engine/text/utf8.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/text.h"

namespace engine {

// Holds the validated text of a one-line field and shows it through a text component. A click
// gives focus; from the next frame on, Update hands the typed characters to Type, which appends,
// erases or ends the edit. Assigned strings and typed characters both pass through Validate one
// code point at a time. text_ is kept as UTF-8 and decoded wherever characters are counted or
// removed. After a change the display is refreshed before onValueChanged_ is invoked.
NL_REGISTER_COMPONENT(InputField, "engine");

namespace {
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
// Everything above ASCII counts as a letter, so accented and non-Latin names can be typed.
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c > 0x7F; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Returns the character to insert, perhaps with its case changed, or 0 to refuse it. Typing "mARY"
// gives "Mary". After an apostrophe the case is kept, so both "O'b" and "O'B" stay as typed.
char32_t ValidateName(std::u32string_view text, size_t position, char32_t c) {
  // Words start with a capital; a single apostrophe or space may separate them.
  const char32_t before = position > 0 ? text[position - 1] : U' ';
  if (IsLetter(c)) {
    if (before == U' ' && c >= 'a' && c <= 'z') return c - U'a' + U'A';
    if (before != U' ' && before != U'\'' && c >= 'A' && c <= 'Z') return c - U'A' + U'a';
    return c;
  }
  if ((c == U'\'' || c == U' ') && position > 0 && before != U' ' && before != U'\'') return c;
  return 0;
}
}  // namespace

// `text` is the content before `c` goes in and `position` is where it would go, at most
// text.size(). A result of 0 means refused.
char32_t InputField::Validate(CharacterValidation validation, std::u32string_view text,
                              size_t position, char32_t c) {
  switch (validation) {
    case CharacterValidation::None:
      return c < 0x20 ? 0 : c;  // control characters never go into a one-line field
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
      // Nothing may go in front of a leading minus, or "-5" could become "7-5".
      if (IsDigit(c)) return (position == 0 && !text.empty() && text[0] == U'-') ? 0 : c;
      // A minus is taken only at the start and only once: "1-2" is filtered to "12".
      if (c == U'-') return (position == 0 && text.find(U'-') == std::u32string_view::npos) ? c : 0;
      if (validation == CharacterValidation::Decimal && c == U'.' &&
          text.find(U'.') == std::u32string_view::npos) {
        return (position == 0 && !text.empty() && text[0] == U'-') ? 0 : c;
      }
      return 0;
    }
    case CharacterValidation::Alphanumeric:
      return (IsAsciiLetter(c) || IsDigit(c)) ? c : 0;
    case CharacterValidation::Name:
      return ValidateName(text, position, c);
    case CharacterValidation::EmailAddress: {
      if (IsAsciiLetter(c) || IsDigit(c)) return c;
      if (c == U'@') return text.find(U'@') == std::u32string_view::npos ? c : 0;
      static constexpr std::u32string_view kAllowed = U"!#$%&'*+-/=?^_`{|}~.";
      if (kAllowed.find(c) == std::u32string_view::npos) return 0;
      // Only the character before is compared, so "a..b" is filtered to "a.b".
      if (c == U'.' && position > 0 && text[position - 1] == U'.') return 0;
      return c;
    }
  }
  return 0;
}

// Text already held is not filtered again by the new rule; only its display is refreshed.
void InputField::SetContentType(ContentType type) {
  contentType_ = type;
  switch (type) {
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
      characterValidation_ = CharacterValidation::None;
      break;
    case ContentType::IntegerNumber:
    case ContentType::Pin:
      characterValidation_ = CharacterValidation::Integer;
      break;
    case ContentType::DecimalNumber:
      characterValidation_ = CharacterValidation::Decimal;
      break;
    case ContentType::Alphanumeric:
      characterValidation_ = CharacterValidation::Alphanumeric;
      break;
    case ContentType::Name:
      characterValidation_ = CharacterValidation::Name;
      break;
    case ContentType::EmailAddress:
      characterValidation_ = CharacterValidation::EmailAddress;
      break;
    // Custom keeps whatever validation is already set.
    case ContentType::Custom:
      break;
  }
  ShowText();
}

void InputField::SetCharacterValidation(CharacterValidation validation) {
  characterValidation_ = validation;
  contentType_ = ContentType::Custom;
}

void InputField::SetText(std::string_view text) { SetTextInternal(text, true); }
void InputField::SetTextWithoutNotify(std::string_view text) { SetTextInternal(text, false); }

// Each character is checked against what was kept so far, not against the raw input. Refused
// characters do not use up the limit: with a limit of 3 and Integer validation, "1a234" becomes
// "123". A limit of 0 or less means no limit.
void InputField::SetTextInternal(std::string_view text, bool notify) {
  std::u32string kept;
  for (char32_t c : detail::typeset::DecodeUtf8(text)) {
    if (characterLimit_ > 0 && static_cast<int>(kept.size()) >= characterLimit_) break;
    const char32_t accepted = Validate(characterValidation_, kept, kept.size(), c);
    if (accepted != 0) kept.push_back(accepted);
  }
  std::string result = detail::typeset::EncodeUtf8(kept);
  // Compared after filtering, so input that filters down to the current text raises no event.
  if (result == text_) return ShowText();
  text_ = std::move(result);
  ShowText();
  if (notify) onValueChanged_.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  if (text) text->SetSupportRichText(false);  // typed "<b>" must show as typed
  ShowText();
}

// Hidden text shows one asterisk per code point, not per byte. The hint depends on focus as well
// as on the text, so this must also run when focus changes.
void InputField::ShowText() {
  if (Text* shown = textComponent()) {
    shown->SetText(hidesText() ? std::string(detail::typeset::DecodeUtf8(text_).size(), '*')
                               : text_);
  }
  if (Graphic* hint = placeholder()) hint->SetEnabled(text_.empty() && !focused_);
}

// Focusing again while focused restarts the one-frame pause that Update checks.
void InputField::ActivateInputField() {
  if (!isActiveAndEnabled()) return;
  focused_ = true;
  focusedFrame_ = Time::frameCount();
  ShowText();
}

// The guard gives one onEndEdit_ per edit, even when Enter is followed by a deselect. focused_ is
// cleared first, so a listener that calls back in here returns at once.
void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  ShowText();
  onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
  ActivateInputField();
}

void InputField::OnDeselect() {
  DeactivateInputField();
  Selectable::OnDeselect();
}

void InputField::Update() {
  // Text typed in the frame of the tap that focused the field was meant for something else.
  if (!focused_ || focusedFrame_ == Time::frameCount()) return;
  const std::string& typed = Input::inputString();
  if (!typed.empty()) Type(typed);
}

// Line ends are tested before readOnly_, so Enter also leaves a read-only field. The rest of the
// batch is dropped: "ab\nc" adds "ab" and ends the edit.
void InputField::Type(std::string_view typed) {
  for (char32_t c : detail::typeset::DecodeUtf8(typed)) {
    if (c == U'\n' || c == U'\r') {
      DeactivateInputField();
      return;
    }
    if (readOnly_) continue;
    if (c == U'\b') {
      std::u32string chars = detail::typeset::DecodeUtf8(text_);
      if (chars.empty()) continue;
      // Removes one code point, so a letter followed by a combining mark takes two backspaces.
      chars.pop_back();
      text_ = detail::typeset::EncodeUtf8(chars);
      ShowText();
      onValueChanged_.Invoke(text_);
      continue;
    }
    Append(c);
  }
}

void InputField::Append(char32_t c) {
  // Decoded afresh for each character, because a listener may have changed text_ after the
  // previous one.
  std::u32string chars = detail::typeset::DecodeUtf8(text_);
  if (characterLimit_ > 0 && static_cast<int>(chars.size()) >= characterLimit_) return;
  const char32_t accepted = Validate(characterValidation_, chars, chars.size(), c);
  if (accepted == 0) return;
  chars.push_back(accepted);
  text_ = detail::typeset::EncodeUtf8(chars);
  ShowText();
  onValueChanged_.Invoke(text_);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // A component that was already assigned wins over the search among the children.
  if (!textComponent_) {
    if (Text* child = GetComponentInChildren<Text>()) SetTextComponent(child);
  }
  ShowText();
}

void InputField::OnDisable() {
  // Focus ends without onEndEdit_; OnEnable refreshes the hint later.
  focused_ = false;
  Selectable::OnDisable();
}

void InputField::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("text", text_);
  v("contentType", contentType_);
  v("characterValidation", characterValidation_);
  v("characterLimit", characterLimit_);
  v("readOnly", readOnly_);
  v("textComponent", textComponent_);
  v("placeholder", placeholder_);
  v("onValueChanged", onValueChanged_);
  v("onEndEdit", onEndEdit_);
}

}  // namespace engine
