#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

[[noreturn]] void Fail(const char* step, const std::string& path, std::error_code error) {
  throw std::filesystem::filesystem_error(step, std::filesystem::path(path), error);
}

// Every byte, through short writes and interruptions.
bool WriteAll(int file, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(file, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Makes the folder's new entry last. The new file is in place already, so a folder that cannot
// be synced (some file systems refuse) is no failure of the write.
void SyncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

// Writes `contents` into `file`, made anew, and waits until they are on the disk; the step that
// failed, with `error`, or null.
const char* WriteDurably(const std::string& file, std::string_view contents,
                         std::error_code& error) {
  const int handle = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (handle < 0) {
    error = LastError();
    return "cannot write";
  }
  const char* failed = nullptr;
  if (!WriteAll(handle, contents)) {
    failed = "cannot write";
  } else if (::fsync(handle) != 0) {
    failed = "cannot sync";
  }
  if (failed) error = LastError();
  if (::close(handle) != 0 && !failed) {
    error = LastError();
    failed = "cannot write";
  }
  return failed;
}

}  // namespace

void Files::WriteAtomically(const std::string& path, std::string_view contents) {
  const std::string aside = path + ".tmp";
  std::error_code error;
  if (const char* failed = WriteDurably(aside, contents, error)) {
    ::unlink(aside.c_str());
    Fail(failed, aside, error);
  }
  if (::rename(aside.c_str(), path.c_str()) != 0) {
    error = LastError();
    ::unlink(aside.c_str());
    Fail("cannot replace", path, error);
  }
  SyncFolderOf(path);
}

}  // namespace engine
