// One run of the game as the command line asks for it: the window or headless, the start
// scene, the main loop and what feeds or watches it (the monkey, a recording, a replay, the
// screenshots), and a clean shutdown however the run ends.
#pragma once

#include <string>

#include "app/options.h"

namespace app {

// `commandLine` goes into the log file's mark of the run's start. The result is the process's
// exit status: 0 after a normal end, 1 when the game could not start or the monkey met an error
// line, 2 for an unusable option, 3 when no window can be opened.
int RunGame(Options options, const std::string& commandLine);

}  // namespace app
