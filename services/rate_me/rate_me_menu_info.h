// The developer menu's line about the rate-me offer: whether the game has one, after which
// scenes it shows and how often. The menu registers it; this module only writes the text.
#pragma once

#include <string>

namespace Kedo {

// Appends "Rate Me ..." and a line end for the game's offer, found among the marked offer types
// of the game's module by its class name.
void AddRateMeInfoToHiddenMenu(std::string& infoBuilder);

}  // namespace Kedo
