// Ctrl-C (SIGINT) and SIGTERM end a run the way closing the window does: the main loop stops
// after its frame and the run shuts down cleanly (saved data, the finished audio capture, the
// "stopped" line). A second signal while that happens ends the process at once.
#pragma once

namespace app {

// Installs the handlers; SDL leaves handlers that are already there alone.
void CatchStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();
// "SIGINT", "SIGTERM".
const char* StopSignalName(int signal);

}  // namespace app
