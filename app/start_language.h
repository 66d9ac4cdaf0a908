// --language: the language spoken from the first scene on.
#pragma once

#include <string>

namespace app {

// Sets the start language from its name (any case). A name the game does not know or does not
// offer is one line on the terminal and false. An empty name keeps the detected language.
bool ChooseStartLanguage(const std::string& name);

}  // namespace app
