// What is checked before the game starts, so that a mistake in the command line or the build
// gives one clear line instead of a run that quietly does something else.
#pragma once

#include "app/options.h"

namespace app {

// The data and cache folders given can be made and used, and the audio capture's folder exists.
// Prints one line for the first that fails.
bool FoldersUsable(const Options& options);
// Every scene of the build has its file; logs one error line for each that does not.
bool BuildScenesPresent();

}  // namespace app
