// The analytics front: the text form, the name checks, the sinks and the screen views.
#include "services/analytics/analytics_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>

#include "engine/testing/world.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "platform/application.h"
#include "platform/editor.h"
#include "platform/scene.h"
#include "tests/services/services_test_support.h"

namespace Kedo {
namespace {

using testing::RecordedEvents;

// Follows an analytics event from text to typed fields, through the name checks, to the sinks and
// the screen views. Describe and DescribeAll put the held type before each value, so that a number
// and the same digits kept as text cannot pass for one another. The fixture clears the shared
// record, switches to Android, because no sink is called on the desktop, and adds a sink that
// records what it gets; tests then compare the recorded lines.
std::string Describe(const AnalyticsValue& value) {
  if (std::holds_alternative<int32_t>(value)) return "int " + AnalyticsValueText(value);
  if (std::holds_alternative<float>(value)) return "float " + AnalyticsValueText(value);
  if (std::holds_alternative<std::string>(value)) return "text " + AnalyticsValueText(value);
  return "other " + AnalyticsValueText(value);
}

// Each field ends with a semicolon and keeps its place, so a changed order shows and an empty
// field list gives an empty string.
std::string DescribeAll(const AnalyticsFields& fields) {
  std::string text;
  for (const auto& [name, value] : fields) text += name + "=" + Describe(value) + ";";
  return text;
}

TEST(AnalyticsTextFormTest, PartsBecomeTypedFields) {
  struct Case {
    const char* message;
    const char* fields;
  } cases[] = {
      {"level:3;score:2.5;name:abc;5", "level=int 3;score=float 2.5;name=text abc;message=text 5;"},
      {"speed:-1", "speed=text -1;"},
      {"v:1.2.3", "v=text 1.2.3;"},
      {"v: 7 ;;w::x:y", "v=int 7;w=text x;"},  // trimmed, empty parts and extra pieces dropped
      {"big:99999999999", "big=text 99999999999;"},  // past 32 bits: stays text
      {"n:+4;e:1e5;d:.5", "n=text +4;e=text 1e5;d=float 0.5;"},
      {"name:", "message=text name;"},  // a lone piece is the message
      {"", ""},
      {";;;", ""},
  };
  // Plain digits become an int and digits with one point a float, so .5 reads as 0.5. A sign, an
  // exponent or a second point leaves text: +4, -1, 1e5 and 1.2.3. In w::x:y the empty piece is
  // dropped, w takes x, and y is surplus.
  for (const auto& c : cases) {
    const auto fields = AnalyticsManager::ConvertStringToFieldss(c.message);
    // An empty message is still a success with no fields; no value at all means the text was
    // refused.
    ASSERT_TRUE(fields) << c.message;
    EXPECT_EQ(DescribeAll(*fields), c.fields) << c.message;
  }
  // A repeated name refuses the whole text; neither the first nor the last value is kept.
  EXPECT_FALSE(AnalyticsManager::ConvertStringToFieldss("a:1;a:2"));
  EXPECT_FALSE(AnalyticsManager::ConvertStringToFieldss("x;y"));  // two "message" fields
}

TEST(AnalyticsTextFormTest, FieldsToTextKeepsTheirOrder) {
  // The names are deliberately out of alphabetical order, so a container that sorted them would be
  // noticed.
  const AnalyticsFields fields{{"b", int32_t{2}}, {"a", 2.5f}, {"m", std::string("x y")}};
  EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(fields), "b:2;a:2.5;m:x y");
  EXPECT_EQ(AnalyticsManager::ConvertFieldsToString({}), "");
}

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  explicit AnalyticsManagerTest(bool editor = false) : world_(Options(editor)) {
    // The record is static and outlives a test, so events of an earlier one would be counted here.
    RecordedEvents::events().clear();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    AnalyticsManager::AddOnLogEvent(&RecordedEvents::Sink);
  }
  // Static because it is called while world_ is still being constructed, before the fixture's
  // members may be used.
  static engine::testing::WorldOptions Options(bool editor) {
    engine::testing::WorldOptions options;
    options.editor = editor;
    return options;
  }
  const std::vector<std::string>& events() { return RecordedEvents::events(); }
  engine::testing::World world_;
};

TEST_F(AnalyticsManagerTest, NamesUpToFortyCharactersAreSent) {
  // Forty characters is the last length allowed; 41 and 0 are both refused, which makes the two
  // logged messages. The accepted line ends in a space because the record puts one between the
  // name and the empty field text.
  AnalyticsManager::Log(std::string(40, 'a'), "");
  AnalyticsManager::Log(std::string(41, 'b'), "x");
  AnalyticsManager::Log("", "x");
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0], std::string(40, 'a') + " ");
  EXPECT_EQ(world_.log.Count("Invalid parameter name: Param names can be 1..40 characters long!"),
            2);
}

TEST_F(AnalyticsManagerTest, OverloadsBuildTheirFields) {
  AnalyticsManager::Log(AnalyticsEvents::LevelComplete, "level", int32_t{3});
  // A single value without a name is filed under "message".
  AnalyticsManager::Log(AnalyticsEvents::Promo, "shown");
  AnalyticsManager::LogStartApplication();
  AnalyticsManager::Log("Name With Space", "v");  // names are checked in the editor only
  EXPECT_EQ(events(), (std::vector<std::string>{"LevelComplete level:3", "Promo message:shown",
                                                "StartApplication ", "Name With Space message:v"}));
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
TEST_F(AnalyticsManagerTest, ObsoleteLogEventParsesAndRefusesARepeatedName) {
  AnalyticsManager::LogEvent(AnalyticsEvents::Custom, "a:1;b:x");
  AnalyticsManager::LogEvent("Empty", "");
  // The repeated name is logged as an error and nothing is sent, while the empty text before it
  // still goes out as an event without fields.
  AnalyticsManager::LogEvent("Twice", "a:1;a:2");
  EXPECT_EQ(events(), (std::vector<std::string>{"Custom a:1;b:x", "Empty "}));
  EXPECT_TRUE(world_.log.Contains(engine::LogType::Error, "a field name occurs twice"));
}
#pragma GCC diagnostic pop

TEST_F(AnalyticsManagerTest, AThrowingSinkIsLoggedAndTheOthersStillRun) {
  // The recorder is taken off and added again so that it stands behind the throwing sink. In front
  // of it, it would have recorded the event before the throw and proved nothing.
  AnalyticsManager::RemoveOnLogEvent(&RecordedEvents::Sink);
  AnalyticsManager::AddOnLogEvent(
      [](std::string_view, const AnalyticsFields&) { throw std::runtime_error("sink down"); });
  AnalyticsManager::AddOnLogEvent(&RecordedEvents::Sink);
  AnalyticsManager::Log("Promo", "x");
  EXPECT_EQ(events().size(), 1u);
  EXPECT_TRUE(world_.log.Contains("Log Event"));
  EXPECT_TRUE(world_.log.Contains("sink down"));
}

TEST_F(AnalyticsManagerTest, NoSinkIsCalledOnTheDesktop) {
  // Overrides the Android platform set by the fixture; the recording sink is still attached, so an
  // empty record means it was not called.
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  AnalyticsManager::Log("Promo", "x");
  EXPECT_TRUE(events().empty());
}

TEST_F(AnalyticsManagerTest, ScreenViewsFollowTheActiveScene) {
  AnalyticsManager::Log("Warmup", "");  // first use subscribes
  // Drop the warm-up event so that the list below holds screen views alone.
  RecordedEvents::events().clear();
  const auto change = [](const char* name) {
    engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene(name));
  };
  change("MainMenu");
  change("None");
  // A mode other than 0 is appended to the scene name, giving Room_2; going back to 0 removes the
  // suffix for the scenes that follow. The scene called None is not reported at all.
  AnalyticsManager::SetGameMode(2);
  change("Room");
  AnalyticsManager::SetGameMode(0);
  // The listener may change the name it is given: a cleared name suppresses the view, a new one
  // replaces it. If it throws, the error is logged and the view goes out under the name it had,
  // here Bad.
  AnalyticsManager::AddOnScreenViewLog([](std::string& name, engine::Scene) {
    if (name == "Secret") name.clear();
    if (name == "Bad") throw std::runtime_error("viewer down");
    if (name == "Old") name = "New";
  });
  change("Secret");
  change("Old");
  change("Bad");
  EXPECT_EQ(events(),
            (std::vector<std::string>{"LogScreen message:MainMenu", "LogScreen message:Room_2",
                                      "LogScreen message:New", "LogScreen message:Bad"}));
  EXPECT_TRUE(world_.log.Contains("OnScreenViewLog"));
}

class AnalyticsEditorTest : public AnalyticsManagerTest {
 protected:
  AnalyticsEditorTest() : AnalyticsManagerTest(true) {}
};

TEST_F(AnalyticsEditorTest, TheEditorChecksNamesAndLogsWhenDebugIsOn) {
  // Three bad names, each tried once as event name and once as field name, make the six messages
  // counted below.
  for (const char* bad : {"a b", "a:b", "a.b"}) {
    AnalyticsManager::Log(bad, "");
    AnalyticsManager::Log("Good", bad, int32_t{1});
  }
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(world_.log.Count("Param names may only contain alphanumeric characters"), 6);
  EXPECT_TRUE(world_.log.Contains("\nName: a.b"));

  // Debug mode and the analytics log are both switched on before the event whose text is looked
  // for in the log.
  engine::EditorPrefs::SetBool(AnalyticsManager::debug_mode_editor_prefs, true);
  KedoDebugExtensions::SetEnabled(KedoDebug::Analytics, true);
  AnalyticsManager::Log("Good", "level", int32_t{4});
  EXPECT_EQ(events(), std::vector<std::string>{"Good level:4"});
  EXPECT_TRUE(world_.log.Contains("Good level:4"));
}

}  // namespace
}  // namespace Kedo
