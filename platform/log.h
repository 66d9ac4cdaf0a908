// The engine's log: Debug.Log-style calls, stack traces and the log-message event.
//
// Every message goes to the sinks (stderr by default, optionally a log file) and is raised on
// Debug::logMessageReceived() on the thread that logged it. Any thread may log.
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogMessage {
  LogType type;
  std::string message;
  std::string stackTrace;  // one frame per line, innermost first; empty when not captured
};

class StackTrace {
 public:
  // The calling thread's stack as text, one demangled frame per line, innermost first. The
  // logger's own frames (and an engine::Exception's constructors) are left out, then
  // `skipFrames` more. A frame whose module has no symbol table (a stripped executable)
  // shows as "??" with its module offset. Costly: symbolises every frame.
  static std::string Current(int skipFrames = 0);
};

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void LogAssertion(std::string_view message);
  // Logs `message` as `type`.
  static void Log(LogType type, std::string_view message);

  // "<dynamic type name>: <what()>", with the exception's own stack trace when it is an
  // engine::Exception, else the current one.
  static void LogException(const std::exception& exception);
  // As above; anything that is not a std::exception logs as "Unknown exception". A null
  // pointer logs nothing.
  static void LogException(std::exception_ptr exception);

  // Logs an assertion with `message` when `condition` is false.
  static void Assert(bool condition, std::string_view message = "Assertion failed");

  // The development-build flag; off by default, on with the executable's --development.
  static bool isDebugBuild();
  static void SetDebugBuild(bool debugBuild);

  // Whether messages of `type` carry a stack trace; by default Error, Assert and Exception.
  static bool stackTraceFor(LogType type);
  static void SetStackTraceFor(LogType type, bool enabled);

  // Raised for every message on the logging thread. Messages logged by a listener reach the
  // sinks but do not raise the event again.
  static Event<const LogMessage&>& logMessageReceived();

  // The stderr sink: info lines bare, others prefixed with "Warning: ", "Error: ", ...
  static bool stderrEnabled();
  static void SetStderrEnabled(bool enabled);

  // Appends every message to `path` from now on (replacing an open log file). Returns false
  // and logs a warning when the file cannot be opened; an open log file then stays open.
  static bool OpenLogFile(const std::filesystem::path& path);
  static void CloseLogFile();
  // Writes `line` to the log file only (no stderr, no event): marks such as where a run starts.
  // Nothing happens without a log file.
  static void WriteToLogFile(std::string_view line);
};

}  // namespace engine
