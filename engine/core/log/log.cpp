/*
 * Turns messages and exceptions into log entries and sends them to stderr, an optional file and
 * the registered listeners. The Debug functions add a stack trace where the settings ask for one
 * and end in Emit, which writes the sinks first and raises the event afterwards on the same
 * thread. The switches are atomics, while sinkMutex guards the file and the writes. It is released
 * before listeners run, so a listener may log: its message reaches the sinks but raises no second
 * event.
 */
#include "platform/log.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <typeinfo>

#include "platform/exceptions.h"
#include "platform/static_state.h"
#include "platform/type_name.h"

namespace engine {
namespace detail::logging {
namespace {

// The arrays below are indexed by the numeric value of LogType, so their order and this count must
// change together with the enum.
constexpr std::size_t kLogTypeCount = 5;

std::size_t IndexOf(LogType type) { return static_cast<std::size_t>(type); }
// A negative value would turn into a huge index in the cast, so this one comparison rejects it as
// well.
bool IsValid(LogType type) { return IndexOf(type) < kLogTypeCount; }

constexpr std::array<bool, kLogTypeCount> kDefaultStackTraces = {
    true,   // Error
    true,   // Assert
    false,  // Warning
    false,  // Log
    true,   // Exception
};

// The file sink names every type; stderr leaves info lines bare.
constexpr std::array<const char*, kLogTypeCount> kFilePrefixes = {
    "Error: ", "Assert: ", "Warning: ", "Log: ", "Exception: "};
constexpr std::array<const char*, kLogTypeCount> kStderrPrefixes = {
    "Error: ", "Assert: ", "Warning: ", "", "Exception: "};

struct LogState {
  std::atomic<bool> stderrEnabled{true};
  std::atomic<bool> debugBuild{false};
  std::array<std::atomic<bool>, kLogTypeCount> stackTraces{};
  Event<const LogMessage&> received;

  std::mutex sinkMutex;  // guards the file and keeps messages whole on both sinks
  std::FILE* file = nullptr;

  LogState() { RestoreDefaults(); }

  // Runs at construction and again on every static reset, where it also drops all listeners and
  // closes an open log file.
  void RestoreDefaults() {
    stderrEnabled = true;
    debugBuild = false;
    for (std::size_t i = 0; i < kLogTypeCount; ++i) stackTraces[i] = kDefaultStackTraces[i];
    received.Clear();
    std::lock_guard lock(sinkMutex);
    if (file != nullptr) std::fclose(file);
    file = nullptr;
  }
};

// Never destroyed: code may log from static destructors of other files.
LogState& State() {
  static LogState& state = *new LogState;
  return state;
}

NL_STATIC_RESET([] { State().RestoreDefaults(); });

// Set while this thread raises logMessageReceived, so that a listener that logs cannot
// recurse.
thread_local bool t_raisingEvent = false;

// "<prefix><message>\n" with every further line of the message and each stack frame indented.
std::string FormatEntry(const char* prefix, const LogMessage& entry, bool withStack) {
  // With prefix "Error: ", message "a\nb" and trace "f\n" the result is "Error: a\n  b\n  f\n".
  std::string text = prefix;
  for (char c : entry.message) {
    text += c;
    if (c == '\n') text += "  ";
  }
  text += '\n';
  // Starting at the end of the trace skips the loop, which leaves the stack out.
  std::size_t start = withStack ? 0 : entry.stackTrace.size();
  while (start < entry.stackTrace.size()) {
    std::size_t end = entry.stackTrace.find('\n', start);
    if (end == std::string::npos) end = entry.stackTrace.size();
    text += "  ";
    text.append(entry.stackTrace, start, end - start);
    text += '\n';
    start = end + 1;
  }
  return text;
}

void WriteToSinks(LogState& state, const LogMessage& entry) {
  const std::size_t type = IndexOf(entry.type);
  // Held across both sinks, so that entries from several threads appear in the same order in each.
  std::lock_guard lock(state.sinkMutex);
  if (state.stderrEnabled) {
    // The terminal shows stack traces in development builds only; the log file always has them.
    const std::string text = FormatEntry(kStderrPrefixes[type], entry, state.debugBuild);
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
  if (state.file != nullptr) {
    const std::string text = FormatEntry(kFilePrefixes[type], entry, true);
    std::fwrite(text.data(), 1, text.size(), state.file);
    std::fflush(state.file);  // a crash must not lose the last lines
  }
}

void Raise(LogState& state, const LogMessage& entry) {
  // The flag is per thread: while one thread is raising, entries from other threads still reach
  // the listeners.
  if (t_raisingEvent) return;
  t_raisingEvent = true;
  // Clears the flag even when Invoke throws; otherwise this thread would never raise the event
  // again.
  struct Guard {
    ~Guard() { t_raisingEvent = false; }
  } guard;
  state.received.Invoke(entry);
}

void Emit(LogType type, std::string_view message, std::string stackTrace) {
  LogState& state = State();
  const LogMessage entry{type, std::string(message), std::move(stackTrace)};
  WriteToSinks(state, entry);
  Raise(state, entry);
}

}  // namespace

// Outside the anonymous namespace on purpose: StackTrace::Current recognises the logger's frames
// by the prefix of their qualified names.
std::string TraceFor(LogType type) {
  return Debug::stackTraceFor(type) ? StackTrace::Current() : std::string();
}

void EmitWithTrace(LogType type, std::string_view message) {
  // An unknown type is logged as an error instead of being lost. This must come before Emit, which
  // indexes the prefix tables without a check.
  if (!IsValid(type)) type = LogType::Error;
  Emit(type, message, TraceFor(type));
}

void ReportListenerFailure(std::exception_ptr failure) noexcept {
  // An exception that left this noexcept function would end the process.
  try {
    Debug::LogException(failure);
  } catch (...) {
    // Out of memory while logging: nothing sensible is left to do for this listener.
  }
}

}  // namespace detail::logging

using detail::logging::EmitWithTrace;
using detail::logging::State;

void Debug::Log(std::string_view message) { EmitWithTrace(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { EmitWithTrace(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { EmitWithTrace(LogType::Error, message); }
void Debug::LogAssertion(std::string_view message) { EmitWithTrace(LogType::Assert, message); }
void Debug::Log(LogType type, std::string_view message) { EmitWithTrace(type, message); }

void Debug::LogException(const std::exception& exception) {
  // typeid on the reference yields the dynamic type, so a derived exception is logged under its
  // own name.
  const std::string message = TypeNameOf(typeid(exception)) + ": " + exception.what();
  std::string trace;
  if (stackTraceFor(LogType::Exception)) {
    // An engine Exception carries the trace of where it was made. Other exceptions have none, so
    // the trace shows where they were logged.
    const auto* own = dynamic_cast<const Exception*>(&exception);
    trace = own ? own->stackTrace() : StackTrace::Current();
  }
  // Goes to Emit directly, because EmitWithTrace would replace the exception's own trace with a
  // new one.
  detail::logging::Emit(LogType::Exception, message, std::move(trace));
}

void Debug::LogException(std::exception_ptr exception) {
  // rethrow_exception must not be given a null pointer.
  if (!exception) return;
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    LogException(e);
  } catch (...) {
    // Reached for thrown values that do not derive from std::exception, such as an int.
    EmitWithTrace(LogType::Exception, "Unknown exception");
  }
}

void Debug::Assert(bool condition, std::string_view message) {
  if (!condition) LogAssertion(message);
}

bool Debug::isDebugBuild() { return State().debugBuild; }
void Debug::SetDebugBuild(bool debugBuild) { State().debugBuild = debugBuild; }

bool Debug::stackTraceFor(LogType type) {
  return detail::logging::IsValid(type) &&
         State().stackTraces[detail::logging::IndexOf(type)].load();
}

void Debug::SetStackTraceFor(LogType type, bool enabled) {
  if (detail::logging::IsValid(type)) State().stackTraces[detail::logging::IndexOf(type)] = enabled;
}

Event<const LogMessage&>& Debug::logMessageReceived() { return State().received; }

bool Debug::stderrEnabled() { return State().stderrEnabled; }
void Debug::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }

bool Debug::OpenLogFile(const std::filesystem::path& path) {
  // Append mode keeps what the file already holds.
  std::FILE* file = std::fopen(path.c_str(), "a");
  if (file == nullptr) {
    // errno is read at once, before another call can change it.
    const std::string reason = std::error_code(errno, std::generic_category()).message();
    // Logged while sinkMutex is not held: WriteToSinks locks it, and locking it twice on one
    // thread would deadlock.
    LogWarning("Could not open the log file '" + path.string() + "': " + reason);
    return false;
  }
  auto& state = State();
  std::lock_guard lock(state.sinkMutex);
  // The old file is closed only once the new one is open, so a failed call leaves logging to the
  // old file in place.
  if (state.file != nullptr) std::fclose(state.file);
  state.file = file;
  return true;
}

// Writes the line without prefix or trace, and to neither stderr nor the listeners; without an
// open file it is dropped.
void Debug::WriteToLogFile(std::string_view line) {
  auto& state = State();
  std::lock_guard lock(state.sinkMutex);
  if (state.file == nullptr) return;
  std::fwrite(line.data(), 1, line.size(), state.file);
  std::fputc('\n', state.file);
  std::fflush(state.file);
}

void Debug::CloseLogFile() {
  auto& state = State();
  std::lock_guard lock(state.sinkMutex);
  if (state.file != nullptr) std::fclose(state.file);
  // Later writes test for null, so the closed file is not used again.
  state.file = nullptr;
}

}  // namespace engine
