// What is checked before the game starts, so that a mistake in the command line or the build
// gives one clear line instead of a run that quietly does something else.
#pragma once

#include "app/options.h"

namespace app {

// The data and cache folders given can be made and used. Prints one line for the first that
// cannot.
bool FoldersUsable(const Options& options);
// The audio capture's folder exists (the screenshots may have just made it); one line if not.
bool CaptureFolderExists(const Options& options);
// Every scene of the build has its file; logs one error line for each that does not.
bool BuildScenesPresent();

}  // namespace app
