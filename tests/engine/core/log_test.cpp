/*
 * Checks the readable type names, the exception texts, the path of a log message to its listeners,
 * stderr and the log file, and the reset of editor settings. The logging tests share a fixture
 * that subscribes to the message event and collects what arrives. Logging settings and listeners
 * are global to the process, so the fixture resets them before and after each test. Several tests
 * compare stack frames with function names, so renaming, moving or inlining those functions
 * changes the result.
 */
#include "platform/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/editor.h"
#include "platform/exceptions.h"
#include "platform/static_state.h"
#include "platform/type_name.h"

namespace log_fixture {

// The virtual destructor makes the type polymorphic. Without it, typeid on a base reference would
// give the static type, and FancyWidget could not be recognised through a Widget.
struct Widget {
  struct Part {};
  virtual ~Widget() = default;
};
struct FancyWidget : Widget {};
template <class T>
struct Box {};

// Named, with external linkage, so that its frame has a name in a stack trace.
[[gnu::noinline]] void ThrowMissingCallback() { throw engine::ArgumentNullException("callback"); }

}  // namespace log_fixture

namespace engine {
namespace {

using log_fixture::Box;
using log_fixture::Widget;

// Splits at line breaks. A final line break adds no empty entry, and empty text gives an empty
// list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Reads the whole file. One that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The tests stay out of the anonymous namespace: stack traces name only functions with
// external linkage, and some tests look for their own frame.

// [Type names]

TEST(TypeNameTest, DottedAndShortNames) {
  struct Row {
    // A reference is enough, since type_info objects live until the program ends.
    const std::type_info& type;
    const char* full;
    const char* shortName;
  };
  // The short name drops the qualifiers of the outermost type only; template arguments keep
  // theirs. Box<Box<int>> therefore becomes "Box<log_fixture.Box<int>>".
  const Row rows[] = {
      {typeid(Widget), "log_fixture.Widget", "Widget"},
      {typeid(Widget::Part), "log_fixture.Widget.Part", "Part"},
      {typeid(Box<Widget>), "log_fixture.Box<log_fixture.Widget>", "Box<log_fixture.Widget>"},
      {typeid(Box<Box<int>>), "log_fixture.Box<log_fixture.Box<int>>", "Box<log_fixture.Box<int>>"},
      {typeid(int), "int", "int"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TypeNameOf(row.type), row.full);
    EXPECT_EQ(ShortTypeNameOf(row.type), row.shortName);
  }
  EXPECT_EQ(TypeName<Box<Box<int>>>(), "log_fixture.Box<log_fixture.Box<int>>");
  EXPECT_EQ(ShortTypeName<Box<Widget>>(), "Box<log_fixture.Widget>");
  // Compares addresses, not texts: both calls must return a reference to the same stored string.
  EXPECT_EQ(&TypeName<Widget>(), &TypeName<Widget>()) << "computed once, then cached";

  const log_fixture::FancyWidget fancy;
  const Widget& asBase = fancy;
  EXPECT_EQ(TypeNameOf(typeid(asBase)), "log_fixture.FancyWidget");
}

// [Exceptions]

TEST(ExceptionTest, TextsAndParameterNames) {
  struct Row {
    std::function<void()> raise;
    const char* what;
    const char* paramName;
    const char* rawMessage;
  };
  // The two-argument forms differ in order: ArgumentException takes the text first and the
  // parameter second, ArgumentOutOfRangeException the other way round. Mixing them up compiles,
  // since both arguments are strings.
  const Row rows[] = {
      {[] { throw ArgumentException("Bad key"); }, "Bad key", "", "Bad key"},
      {[] { throw ArgumentException("Bad key", "key"); }, "Bad key (Parameter 'key')", "key",
       "Bad key"},
      {[] { throw ArgumentNullException("callback"); },
       "Value cannot be null. (Parameter 'callback')", "callback", "Value cannot be null."},
      {[] { throw ArgumentOutOfRangeException("index", "Too far"); }, "Too far (Parameter 'index')",
       "index", "Too far"},
  };
  // Catching the base by reference keeps the derived object whole and also checks that all the
  // types thrown here derive from ArgumentException. what() and message() carry the parameter
  // suffix, while rawMessage() leaves it out.
  for (const Row& row : rows) {
    try {
      row.raise();
      ADD_FAILURE() << "no exception for " << row.what;
    } catch (const ArgumentException& e) {
      EXPECT_STREQ(e.what(), row.what);
      EXPECT_EQ(e.message(), row.what);
      EXPECT_EQ(e.paramName(), row.paramName);
      EXPECT_EQ(e.rawMessage(), row.rawMessage);
    }
  }
  EXPECT_STREQ(NotSupportedException().what(), "Specified method is not supported.");
}

// [Debug]

class LogTest : public ::testing::Test {
 protected:
  // The reset has to come first: it removes all listeners and turns stderr back on, so it would
  // undo the two lines after it.
  void SetUp() override {
    StaticState::ResetAll();
    Debug::SetStderrEnabled(false);
    Debug::logMessageReceived() += [this](const LogMessage& m) { received.push_back(m); };
  }
  // The listener holds a pointer to this fixture. Removing it here keeps later messages from being
  // written to a list that no longer exists.
  void TearDown() override { StaticState::ResetAll(); }

  // The test name and process id keep tests and parallel runs out of each other's files. An old
  // file is removed because opening a log appends, and leftover lines would upset the comparisons.
  std::filesystem::path TempLogPath() const {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto path =
        std::filesystem::path(::testing::TempDir()) /
        (std::string("nightlight_") + test->name() + "-" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(path);
    return path;
  }

  std::vector<LogMessage> received;
};

TEST_F(LogTest, MessagesReachTheEventWithTypeAndStackTrace) {
  struct Row {
    std::function<void()> log;
    LogType type;
    bool hasStackTrace;
  };
  // By default only errors and assertions carry a stack trace. Assert(false) must arrive just like
  // LogAssertion, and an assertion that holds, checked after the loop, sends nothing.
  const Row rows[] = {
      {[] { Debug::Log("m"); }, LogType::Log, false},
      {[] { Debug::LogWarning("m"); }, LogType::Warning, false},
      {[] { Debug::LogError("m"); }, LogType::Error, true},
      {[] { Debug::LogAssertion("m"); }, LogType::Assert, true},
      {[] { Debug::Assert(false, "m"); }, LogType::Assert, true},
  };
  for (const Row& row : rows) {
    received.clear();
    row.log();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].type, row.type);
    EXPECT_EQ(received[0].message, "m");
    EXPECT_EQ(received[0].stackTrace.empty(), !row.hasStackTrace);
  }
  received.clear();
  Debug::Assert(true, "fine");
  EXPECT_TRUE(received.empty());
}

TEST_F(LogTest, StackTraceStartsAtTheCaller) {
  Debug::LogError("here");
  ASSERT_EQ(received.size(), 1u);
  // Frame 0 must be the code that logged. The logger's own frames are cut off, as the two searches
  // at the end confirm.
  const auto frames = Lines(received[0].stackTrace);
  ASSERT_FALSE(frames.empty());
  EXPECT_NE(frames[0].find("LogTest_StackTraceStartsAtTheCaller_Test::TestBody()"),
            std::string::npos)
      << received[0].stackTrace;
  EXPECT_EQ(received[0].stackTrace.find("engine::Debug::"), std::string::npos);
  EXPECT_EQ(received[0].stackTrace.find("engine::StackTrace::"), std::string::npos);
}

}  // namespace engine

namespace {

// Internal linkage: only the executable file's own symbol table knows this name.
[[gnu::noinline]] void LogFromAHiddenFunction() {
  engine::Debug::LogError("hidden");
  asm volatile("");  // keeps the call a call, not a jump that leaves no frame
}

}  // namespace

namespace engine {

TEST_F(LogTest, StackTraceNamesFunctionsTheExecutableDoesNotExport) {
  LogFromAHiddenFunction();
  ASSERT_EQ(received.size(), 1u);
  const auto frames = Lines(received[0].stackTrace);
  // Frame 0 is the hidden helper and frame 1 the test that called it. Had the helper been inlined,
  // the test body would move up to frame 0.
  ASSERT_GE(frames.size(), 2u) << received[0].stackTrace;
  EXPECT_TRUE(frames[0].starts_with("(anonymous namespace)::LogFromAHiddenFunction() ["))
      << received[0].stackTrace;
  EXPECT_TRUE(frames[1].starts_with(
      "engine::LogTest_StackTraceNamesFunctionsTheExecutableDoesNotExport_Test::TestBody() ["))
      << received[0].stackTrace;
}

TEST_F(LogTest, StackTracePolicyIsPerTypeAndResetRestoresIt) {
  // Both settings are the opposite of the defaults, so the checks after the reset can tell
  // restored values from untouched ones.
  Debug::SetStackTraceFor(LogType::Warning, true);
  Debug::SetStackTraceFor(LogType::Error, false);
  Debug::LogWarning("w");
  Debug::LogError("e");
  ASSERT_EQ(received.size(), 2u);
  EXPECT_FALSE(received[0].stackTrace.empty());
  EXPECT_TRUE(received[1].stackTrace.empty());

  Debug::SetDebugBuild(true);
  StaticState::ResetAll();
  EXPECT_TRUE(Debug::stackTraceFor(LogType::Error));
  EXPECT_FALSE(Debug::stackTraceFor(LogType::Warning));
  EXPECT_FALSE(Debug::isDebugBuild());
  EXPECT_TRUE(Debug::stderrEnabled());
  // The reset also drops the fixture's own listener, so nothing logged from here on would reach
  // the received list.
  EXPECT_EQ(Debug::logMessageReceived().Count(), 0u);
}

TEST_F(LogTest, LogExceptionNamesTheDynamicTypeAndKeepsTheThrowSite) {
  try {
    // This exception brings its own trace, so frame 0 is the function that threw it and not the
    // catch block that logs it.
    log_fixture::ThrowMissingCallback();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
  try {
    // For a standard exception the trace need only mention the test body, which both throws and
    // logs it here. The type name is dotted as well: "std.out_of_range".
    throw std::out_of_range("no such room");
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  try {
    // An int has neither a message nor a base class to catch it by, so the log falls back to a
    // fixed text.
    throw 42;
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].type, LogType::Exception);
  EXPECT_EQ(received[0].message,
            "engine.ArgumentNullException: Value cannot be null. (Parameter 'callback')");
  const auto frames = Lines(received[0].stackTrace);
  ASSERT_FALSE(frames.empty());
  EXPECT_TRUE(frames[0].starts_with("log_fixture::ThrowMissingCallback()"))
      << received[0].stackTrace;

  EXPECT_EQ(received[1].message, "std.out_of_range: no such room");
  EXPECT_NE(received[1].stackTrace.find("TestBody"), std::string::npos);
  EXPECT_EQ(received[2].message, "Unknown exception");
}

TEST_F(LogTest, StderrPrefixesEveryTypeButInfo) {
  Debug::SetStderrEnabled(true);
  // Traces are switched off for the two types that have them by default, which leaves exactly one
  // line for each message to compare.
  Debug::SetStackTraceFor(LogType::Error, false);
  Debug::SetStackTraceFor(LogType::Assert, false);
  ::testing::internal::CaptureStderr();
  Debug::Log("plain");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  Debug::LogAssertion("wrong");
  // Turned off while the capture is still running, so "silent" would show up in the captured text
  // if it were printed.
  Debug::SetStderrEnabled(false);
  Debug::Log("silent");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "plain\nWarning: careful\nError: broken\nAssert: wrong\n");
}

TEST_F(LogTest, LogFileAppendsPrefixedLinesWithIndentedFrames) {
  const auto path = TempLogPath();
  ASSERT_TRUE(Debug::OpenLogFile(path));
  Debug::Log("first");
  Debug::LogError("second");
  Debug::CloseLogFile();
  Debug::Log("not written");
  // Opening the same path again must append: "Log: first" is still the first line at the end. In
  // the file, plain messages get a prefix too, unlike on stderr.
  ASSERT_TRUE(Debug::OpenLogFile(path));
  Debug::LogWarning("third");
  Debug::CloseLogFile();

  const auto lines = Lines(ReadFile(path));
  // At least four lines: first, second, one or more indented frames of the error, and third. The
  // number of frames varies, so the last message is checked through back().
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines.front(), "Log: first");
  EXPECT_EQ(lines[1], "Error: second");
  EXPECT_TRUE(lines[2].starts_with("  engine::LogTest_LogFileAppends")) << lines[2];
  EXPECT_EQ(lines.back(), "Warning: third");
  EXPECT_EQ(ReadFile(path).find("not written"), std::string::npos);
  std::filesystem::remove(path);
}

TEST_F(LogTest, UnopenableLogFileIsReportedAsAWarning) {
  // The failure is reported twice over: by the return value and by a warning that names the path.
  EXPECT_FALSE(Debug::OpenLogFile("/nonexistent-folder/nightlight.log"));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].type, LogType::Warning);
  EXPECT_NE(received[0].message.find("/nonexistent-folder/nightlight.log"), std::string::npos);
}

TEST_F(LogTest, ListenerThatLogsReachesTheSinksButNotTheEventAgain) {
  const auto path = TempLogPath();
  ASSERT_TRUE(Debug::OpenLogFile(path));
  // This listener logs from inside the event. If its warning were sent to the event again, it
  // would answer itself without end. The fixture's listener therefore sees only "hello", while the
  // file gets both lines, the original first.
  Debug::logMessageReceived() +=
      [](const LogMessage& m) { Debug::LogWarning("echo " + m.message); };
  Debug::Log("hello");
  Debug::CloseLogFile();

  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].message, "hello");
  EXPECT_EQ(Lines(ReadFile(path)), (std::vector<std::string>{"Log: hello", "Warning: echo hello"}));
  std::filesystem::remove(path);
}

// [Editor]

TEST(EditorPrefsTest, KeysKeepTheirKindAndResetClearsThem) {
  // There is no fixture here, so the test resets the global state itself, at the start and again
  // before the last checks.
  StaticState::ResetAll();
  EditorPrefs::SetInt("count", 3);
  EditorPrefs::SetString("name", "Moon");
  EditorPrefs::SetBool("on", true);
  EXPECT_EQ(EditorPrefs::GetInt("count"), 3);
  EXPECT_EQ(EditorPrefs::GetString("name"), "Moon");
  EXPECT_TRUE(EditorPrefs::GetBool("on"));
  // "count" holds the integer 3. Reading it as a float does not convert it but returns the given
  // default, 1.5.
  EXPECT_EQ(EditorPrefs::GetFloat("count", 1.5f), 1.5f) << "another kind reads as the default";
  EXPECT_EQ(EditorPrefs::GetString("missing", "none"), "none");
  EditorPrefs::DeleteKey("count");
  EXPECT_FALSE(EditorPrefs::HasKey("count"));
  EditorApplication::SetIsPlaying(true);

  StaticState::ResetAll();
  EXPECT_FALSE(EditorPrefs::HasKey("name"));
  EXPECT_FALSE(EditorApplication::isPlaying());
}

}  // namespace engine
