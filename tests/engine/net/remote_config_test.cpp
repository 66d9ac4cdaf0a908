// The remote-configuration SDK stand-in and the engine's remote settings: values from a file or
// a loopback https address, activation, failures, typed reads and the settings section.
#include "platform/remote_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/sdk/remote_config/remote_config_settings.h"
#include "engine/testing/world.h"
#include "platform/application.h"
#include "platform/guid.h"
#include "platform/net.h"
#include "platform/records.h"
#include "tests/engine/net/loopback_https.h"

namespace engine {
namespace {

using testing::RunUntilReal;

// Points the shared client and RemoteSettings at JSON in a temporary file, at a loopback server or
// at a parsed section, then checks what readers get at each stage. The client works in two steps:
// a fetch stages values and an activation makes them readable, so the order is settings, fetch,
// activate, read. RemoteSettings loads separately and announces the end of a load through its
// Updated event. The sample below mixes a string, a boolean, integers, a nested object and a
// fraction, so that one load can serve several typed reads.
constexpr const char* kValues =
    R"({"welcome":"Hello","isUsedNitification":false,"СuttingScreenViewEvent":1,)"
    R"("KedoAdsDepthLevel":{"a":0.5,"b":1.0},"share":2.5,"big":9007199254740993})";

std::string WriteFile(const std::string& folder, const std::string& name, const std::string& text) {
  const std::string path = folder + "/" + name;
  // The stream is a temporary, so it is flushed and closed when this statement ends. The file is
  // therefore complete before a caller hands its path to the client.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

RemoteConfigSettings FromSource(std::string source) {
  RemoteConfigSettings settings;
  settings.source = std::move(source);
  // A short delay keeps a fetch well inside the five-second waits of the tests.
  settings.delaySeconds = 0.01;
  return settings;
}

class RemoteConfigTest : public ::testing::Test {
 protected:
  // The failing cases hold several of these files at once, all named values.json, so each call
  // needs a folder of its own.
  std::string Values(const std::string& text = kValues) {
    return WriteFile(world_.MakeTemporaryFolder(), "values.json", text);
  }
  // As a member it is alive before a test body first touches the client and until that body has
  // returned.
  testing::World world_;
};

TEST_F(RemoteConfigTest, FetchedValuesBecomeCurrentOnActivation) {
  RemoteConfigClient::SetSettings(FromSource(Values()));
  auto& client = RemoteConfigClient::DefaultInstance();
  // The instance stays the same object, so a test can keep the reference while it changes the
  // settings.
  EXPECT_EQ(&client, &RemoteConfigClient::DefaultInstance());

  // A fetch alone stages the values. Until an activation, a read still reports the source Static.
  auto fetch = client.FetchAsync();
  ASSERT_TRUE(fetch.Wait(5));
  EXPECT_TRUE(fetch.IsCompletedSuccessfully());
  EXPECT_EQ(client.GetValue("welcome").source(), ConfigValue::Source::Static);  // not yet active

  // The result tells whether this activation brought in new values; it is not a success flag. The
  // second one below also completes without a fault, yet gives false.
  auto activate = client.ActivateAsync();
  ASSERT_TRUE(activate.Wait(5));
  EXPECT_TRUE(activate.Result());
  auto again = client.ActivateAsync();
  ASSERT_TRUE(again.Wait(5));
  EXPECT_FALSE(again.Result());  // nothing new to activate

  EXPECT_EQ(client.GetValue("welcome").StringValue(), "Hello");
  EXPECT_EQ(client.GetValue("welcome").source(), ConfigValue::Source::Remote);
  EXPECT_FALSE(client.GetValue("isUsedNitification").BooleanValue());
  EXPECT_EQ(client.GetValue("СuttingScreenViewEvent").LongValue(), 1);
  // This is 2^53 + 1, which a double cannot hold: read through one, it would come back as
  // 9007199254740992.
  EXPECT_EQ(client.GetValue("big").LongValue(), 9007199254740993);
  EXPECT_DOUBLE_EQ(client.GetValue("share").DoubleValue(), 2.5);
  // A nested object is handed out as JSON text, which must parse again with both its members, a
  // and b.
  const auto levels = Json::DeserializeObject(client.GetValue("KedoAdsDepthLevel").StringValue());
  ASSERT_TRUE(levels);
  EXPECT_EQ(levels->size(), 2u);
  EXPECT_EQ(client.GetValue("missing").StringValue(), "");
  // These are the six members of the sample. The read of "missing" just above must not have added
  // a key.
  EXPECT_EQ(client.GetKeys().size(), 6u);
}

TEST_F(RemoteConfigTest, FailedFetchesFaultTheirTaskAndKeepTheValues) {
  const std::string good = Values();
  RemoteConfigClient::SetSettings(FromSource(good));
  auto& client = RemoteConfigClient::DefaultInstance();
  // One good load comes first, so that every failing case has active values to preserve.
  ASSERT_TRUE(client.FetchAndActivateAsync().Wait(5));

  struct Case {
    const char* name;
    RemoteConfigSettings settings;
    bool offline;
    const char* messagePart;
  };
  RemoteConfigSettings failing = FromSource(good);
  failing.fail = true;
  // Each row breaks one thing. The "fail switch" and "offline" rows keep the good file, so their
  // failure can come only from the switch or from the reachability.
  const Case cases[] = {
      {"fail switch", failing, false, "the server did not answer"},
      {"no source", FromSource(""), false, "no source of remote values is set"},
      {"offline", FromSource(good), true, "No internet connection"},
      {"missing file", FromSource("/nonexistent/values.json"), false, "cannot read"},
      {"not an object", FromSource(Values("[1,2]")), false, "expected a JSON object"},
      {"truncated", FromSource(Values(R"({"welcome":"Hel)")), false, "malformed JSON"},
      {"plain http", FromSource("http://127.0.0.1:1/values?key=secret"), false, "only from https"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteConfigClient::SetSettings(c.settings);
    // Set on every pass, not just for the offline row: otherwise "missing file" would still be
    // offline and fail with the wrong message.
    Application::SetInternetReachability(c.offline
                                             ? NetworkReachability::NotReachable
                                             : NetworkReachability::ReachableViaLocalAreaNetwork);
    auto task = client.FetchAndActivateAsync();
    ASSERT_TRUE(task.Wait(5));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_NE(task.ExceptionMessage().find("Remote config fetch failed"), std::string::npos);
    EXPECT_NE(task.ExceptionMessage().find(c.messagePart), std::string::npos)
        << task.ExceptionMessage();
    // The "plain http" row has key=secret in its query, and the error text must not repeat it.
    EXPECT_EQ(task.ExceptionMessage().find("secret"), std::string::npos);
    // A faulted task throws here instead of giving false, so a failure cannot be mistaken for
    // "nothing new to activate".
    EXPECT_THROW(task.Result(), InvalidOperationException);
    EXPECT_EQ(client.GetValue("welcome").StringValue(), "Hello");
  }
}

TEST_F(RemoteConfigTest, ValuesComeFromAnHttpsAddress) {
  testing::LoopbackHttps server(world_.MakeTemporaryFolder());
  server.SetValues(R"({"welcome":"From the server"})");
  WebRequestSettings trust;
  // The server's certificate is self-signed, so the fetch succeeds only while it is listed here.
  // The trust belongs to WebRequest and not to the remote-config settings.
  trust.extraTrustedCertificatesPem = server.certificatePem();
  WebRequest::SetSettings(trust);
  RemoteConfigClient::SetSettings(FromSource(server.Url("/values")));
  auto task = RemoteConfigClient::DefaultInstance().FetchAndActivateAsync();
  ASSERT_TRUE(task.Wait(10));
  ASSERT_TRUE(task.IsCompletedSuccessfully()) << task.ExceptionMessage();
  EXPECT_EQ(RemoteConfigClient::DefaultInstance().GetValue("welcome").StringValue(),
            "From the server");

  WebRequest::SetSettings({});  // the test server's certificate is not trusted any more
  // The source is still the server's address and the server is still running, so the lost trust is
  // what makes this fetch fail.
  auto refused = RemoteConfigClient::DefaultInstance().FetchAsync();
  ASSERT_TRUE(refused.Wait(10));
  EXPECT_TRUE(refused.IsFaulted());
}

TEST(RemoteConfigRunsTest, ValuesFetchedInAnEarlierRunActivateInTheNext) {
  // One data folder for two runs of the game, outlived by neither world.
  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("nightlight-runs-" + Guid::NewGuid().ToString());
  std::filesystem::create_directories(dataDir);
  const std::string values = WriteFile(dataDir.string(), "values.json", kValues);
  testing::WorldOptions options;
  options.dataDir = dataDir.string();
  {
    // The scope ends this world before the next one opens the same folder. Nothing is activated
    // here, so the run ends with its values still staged.
    testing::World first(options);
    RemoteConfigClient::SetSettings(FromSource(values));
    ASSERT_TRUE(RemoteConfigClient::DefaultInstance().FetchAsync().Wait(5));
  }
  {
    // This run sets no source and fetches nothing. What it activates can only be what the first
    // run left behind.
    testing::World second(options);
    auto& client = RemoteConfigClient::DefaultInstance();
    EXPECT_EQ(client.GetValue("welcome").source(), ConfigValue::Source::Static);
    auto activate = client.ActivateAsync();
    ASSERT_TRUE(activate.Wait(5));
    EXPECT_TRUE(activate.Result());
    EXPECT_EQ(client.GetValue("welcome").StringValue(), "Hello");
  }
  std::filesystem::remove_all(dataDir);
}

TEST(ConfigValueTest, TypedReadsAcceptTheirFormsAndRefuseOthers) {
  struct Case {
    const char* text;
    int boolean;  // 1 true, 0 false, -1 FormatException
    bool isLong;
    std::int64_t longValue;
  };
  // The two reads are judged apart: "1" is both true and 1, "-42" is a number but no boolean, and
  // an empty text is false but no number. "12abc" is refused because the whole text has to be a
  // number. Twenty nines exceed the largest 64-bit value, 9223372036854775807, and are refused,
  // not clamped.
  const Case cases[] = {
      {"true", 1, false, 0},
      {"YES", 1, false, 0},
      {"1", 1, true, 1},
      {"0", 0, true, 0},
      {"", 0, false, 0},
      {"off", 0, false, 0},
      {"maybe", -1, false, 0},
      {"-42", -1, true, -42},
      {"2.5", -1, false, 0},
      {"12abc", -1, false, 0},
      {"99999999999999999999", -1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ConfigValue value(c.text, ConfigValue::Source::Remote);
    if (c.boolean < 0) {
      EXPECT_THROW(value.BooleanValue(), FormatException);
    } else {
      EXPECT_EQ(value.BooleanValue(), c.boolean == 1);
    }
    if (c.isLong) {
      EXPECT_EQ(value.LongValue(), c.longValue);
    } else {
      EXPECT_THROW(value.LongValue(), FormatException);
    }
  }
  EXPECT_DOUBLE_EQ(ConfigValue("2.5", ConfigValue::Source::Remote).DoubleValue(), 2.5);
  EXPECT_THROW(ConfigValue("x", ConfigValue::Source::Remote).DoubleValue(), FormatException);
}

TEST_F(RemoteConfigTest, RemoteSettingsLoadAndAnnounceOnTheMainThread) {
  // The client's own source stays empty and only settingsSource is filled in, so the load shows
  // that RemoteSettings reads from the latter.
  RemoteConfigSettings settings = FromSource("");
  settings.settingsSource =
      Values(R"({"СuttingScreenViewEvent":1,"isUsedNitification":false,"name":"x","f":0.5})");
  RemoteConfigClient::SetSettings(settings);
  const auto mainThread = std::this_thread::get_id();
  // Plain variables are enough, because the handler is expected on the thread that also reads
  // them.
  int updates = 0;
  bool onMain = false;
  RemoteSettings::Updated() += [&] {
    ++updates;
    onMain = std::this_thread::get_id() == mainThread;
  };
  EXPECT_EQ(RemoteSettings::GetInt("СuttingScreenViewEvent", 10), 10);  // defaults before the load
  RemoteSettings::ForceUpdate();
  // ForceUpdate returns before the values are in. The world has to keep running until the
  // announcement arrives.
  ASSERT_TRUE(RunUntilReal(world_, [&] { return updates == 1; }));
  EXPECT_TRUE(onMain);
  EXPECT_EQ(RemoteSettings::GetInt("СuttingScreenViewEvent", 10), 1);
  EXPECT_FALSE(RemoteSettings::GetBool("isUsedNitification", true));
  EXPECT_TRUE(RemoteSettings::GetBool("missing", true));
  EXPECT_EQ(RemoteSettings::GetInt("name", 7), 7);  // wrong type: the default
  EXPECT_TRUE(RemoteSettings::GetBool("name", true));
  EXPECT_FLOAT_EQ(RemoteSettings::GetFloat("f", 0), 0.5f);
  // All four members count, even "name", which reads neither as an integer nor as a boolean.
  EXPECT_EQ(RemoteSettings::GetCount(), 4);

  Application::SetInternetReachability(NetworkReachability::NotReachable);
  RemoteSettings::ForceUpdate();
  ASSERT_TRUE(RunUntilReal(world_, [&] { return updates == 2; }));  // a failed load still announces
  EXPECT_TRUE(world_.log.Contains(LogType::Warning,
                                  "RemoteSettings: could not update: No internet connection"));
  EXPECT_EQ(RemoteSettings::GetInt("СuttingScreenViewEvent", 10), 1);  // and keeps the values
}

TEST(RemoteConfigSettingsTest, ASectionOfTheServiceConfigurationApplies) {
  testing::World world;
  std::string error;
  // The unknown member "extra" costs a warning, but the rest of the section still applies.
  ASSERT_TRUE(detail::ApplyRemoteConfigSettings(
      nlohmann::json::parse(
          R"({"source":"https://cfg.example.org/v.json","delay":2,"fail":true,"extra":1})"),
      &error));
  RemoteConfigSettings applied = RemoteConfigClient::settings();
  EXPECT_EQ(applied.source, "https://cfg.example.org/v.json");
  EXPECT_DOUBLE_EQ(applied.delaySeconds, 2.0);
  EXPECT_TRUE(applied.fail);
  // The section names no separate source for RemoteSettings, so the client's source serves for
  // both.
  EXPECT_EQ(detail::RemoteSettingsSource(applied), "https://cfg.example.org/v.json");
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "unknown member \"extra\""));

  // In turn: a source of the wrong type, a negative delay, a switch of the wrong type, and a
  // section that is no object. A refused section must leave the settings applied above in force.
  const char* bad[] = {R"({"source":3})", R"({"delay":-1})", R"({"fail":"yes"})", "[]"};
  for (const char* text : bad) {
    EXPECT_FALSE(detail::ApplyRemoteConfigSettings(nlohmann::json::parse(text), &error)) << text;
    EXPECT_EQ(RemoteConfigClient::settings().source, applied.source);  // unchanged
  }
}

}  // namespace
}  // namespace engine
