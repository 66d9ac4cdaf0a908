// Moving an unreadable store out of the way, so that the game can start a fresh one and the
// old file stays for a look at what went wrong.
#pragma once

#include <chrono>
#include <string>

namespace engine::detail {

struct SetAsideResult {
  bool ok = false;
  std::string newPath;  // the store's new name, when ok
  std::string error;    // why the rename failed, when not ok
};

// Renames the store at `path` to "<path>.corrupt-<UTC yyyymmdd-hhmmss>" (with "-2", "-3"... when
// that name is taken), together with its -wal, -shm and -journal files, which keep SQLite's
// naming so that the set-aside copy still opens with its log.
SetAsideResult SetAsideStore(const std::string& path, std::chrono::system_clock::time_point now);

}  // namespace engine::detail
