/*
 * Picks the wording for the language the caller passes in and returns it as a fresh string. The
 * fixed messages share one two-way choice, while the waiting text has its own table. No language
 * is remembered here, so a switch takes effect at the next request.
 */
#include "service_ui/warning_texts.h"

namespace Kedo {

namespace {
// Everyone but Russian gets the second text: French yields "Update is available!" although
// PleaseWait has a French entry.
std::string RussianOr(Language lang, const char* russian, const char* other) {
  return lang == Language::Russian ? russian : other;
}
}  // namespace

std::string WarningTexts::UpdateTitle(Language lang) {
  return RussianOr(lang, "Вышло важное обновление!", "Update is available!");
}

std::string WarningTexts::UpdateMessage(Language lang) {
  return RussianOr(lang, "Пожалуйста, обновите игру!", "Please update!");
}

std::string WarningTexts::TryLater(Language lang) {
  return RussianOr(lang, "Ой, что-то сломалось. Пожалуйста, повторите попытку позже.",
                   "Oh, something broken. Please try again later.");
}

std::string WarningTexts::PleaseWait(Language lang) {
  switch (lang) {
    case Language::Arabic:
      return "ارجوك انتظر";
    case Language::Chinese:
      return "请耐心等待";
    case Language::French:
      return "S'il vous plaît, attendez";
    case Language::German:
      return "Warten Sie mal";
    case Language::Italian:
      return "Attendere prego";
    case Language::Polish:
      return "Proszę czekać";
    case Language::Portuguese:
      return "Por favor aguarde";
    case Language::Russian:
      return "Пожалуйста, подождите";
    case Language::Spanish:
      return "Por favor espera";
    // A Language value without a case ends here, so the result is never empty.
    default:
      return "Please wait";
  }
}

}  // namespace Kedo
