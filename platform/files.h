// Files the system writes whole: caches and records that must never be found half written.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  Files() = delete;

  // Replaces the file at `path` with `contents`, so that any reader, and the next start after a
  // crash or a power cut, finds either the old file whole or the new one whole: the bytes go to
  // "<path>.tmp" beside it and reach the disk before that file is renamed over `path`, and the
  // folder is synced after the rename so that the rename lasts too. Throws
  // std::filesystem::filesystem_error (which step failed, the path, the system's reason) when
  // the file cannot be written or replaced; the old file is kept then and the aside file
  // removed.
  static void WriteAtomically(const std::string& path, std::string_view contents);
};

}  // namespace engine
