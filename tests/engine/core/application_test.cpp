// Application and Screen: identity, platform emulation, reachability, OpenURL, Quit,
// orientation and sleep timeout.
#include "platform/application.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/world.h"
#include "platform/screen.h"

namespace engine {
namespace {

// Sets (or, with null, removes) environment variables for one test and puts them back after.
class EnvironmentScope {
 public:
  void Set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvironmentScope() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// ---- Identity and settings ---------------------------------------------------------------------

TEST(ApplicationTest, IdentityAndSettingsStartFromTheirDefaultsInEveryWorld) {
  {
    testing::World world;
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    Application::SetTargetFrameRate(30);
    Application::OpenURL("https://example.org/");
    Application::SetHeadless(false);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Screen::SetAutorotateToLandscapeLeft(false);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    Screen::SetFullScreen(true);
  }
  testing::World world;
  EXPECT_EQ(Application::identifier(), "com.veroruvuziv.nightlight");
  EXPECT_EQ(Application::version(), "1.0.0");
  EXPECT_EQ(Application::productName(), "Nightlight");
  EXPECT_EQ(Application::companyName(), "Veroruvuziv");
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_TRUE(Application::isHeadless());
  EXPECT_EQ(Application::lastOpenedURL(), "");
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(Screen::autorotateToLandscapeLeft());
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
  EXPECT_FALSE(Screen::fullScreen());
}

TEST(ApplicationTest, PlatformNamesParseAndDecideWhatIsMobile) {
  testing::World world;
  struct Case {
    std::string_view name;
    std::optional<RuntimePlatform> platform;  // nullopt: refused
  };
  const Case kCases[] = {
      {"desktop", RuntimePlatform::LinuxPlayer},
      {"android", RuntimePlatform::Android},
      {"ios", RuntimePlatform::IPhonePlayer},
      {"Android", RuntimePlatform::Android},
      {"IOS", RuntimePlatform::IPhonePlayer},
      {"", std::nullopt},
      {"linux", std::nullopt},
      {"android ", std::nullopt},
      {"andro", std::nullopt},
      {std::string_view("ios\0x", 5), std::nullopt},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name));
    world.log.Clear();
    const auto before = static_cast<RuntimePlatform>(-1);  // none of the three
    RuntimePlatform parsed = before;
    EXPECT_EQ(Application::ParsePlatformName(c.name, parsed), c.platform.has_value());
    if (c.platform) {
      EXPECT_EQ(parsed, *c.platform);
    } else {
      EXPECT_EQ(parsed, before) << "a refused name leaves the value alone";
      EXPECT_TRUE(world.log.Contains(LogType::Warning, "expected desktop, android or ios"));
    }
  }
  EXPECT_TRUE(world.log.Contains("Unknown platform 'ios?x'")) << "garbage is logged printable";

  const std::pair<RuntimePlatform, bool> kMobile[] = {{RuntimePlatform::LinuxPlayer, false},
                                                      {RuntimePlatform::Android, true},
                                                      {RuntimePlatform::IPhonePlayer, true}};
  for (const auto& [platform, mobile] : kMobile) {
    Application::SetPlatform(platform);
    EXPECT_EQ(Application::platform(), platform);
    EXPECT_EQ(Application::isMobilePlatform(), mobile);
    EXPECT_EQ(Screen::fullScreen(), mobile) << "full screen follows the platform until set";
  }
  Screen::SetFullScreen(false);
  EXPECT_FALSE(Screen::fullScreen());
}

TEST(ApplicationTest, ReachabilityChangesWhileTheGameRuns) {
  testing::World world;
  world.RunFrames(1);
  Application::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
  // Network workers read it off the main thread.
  NetworkReachability seen = NetworkReachability::ReachableViaLocalAreaNetwork;
  std::thread([&] { seen = Application::internetReachability(); }).join();
  EXPECT_EQ(seen, NetworkReachability::NotReachable);
  Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Application::internetReachability(),
            NetworkReachability::ReachableViaCarrierDataNetwork);
}

// ---- OpenURL -----------------------------------------------------------------------------------

TEST(ApplicationTest, OpenUrlOpensOnlyWebAndMailAddresses) {
  testing::World world;
  struct Refused {
    const char* url;
    const char* warning;
  };
  const Refused kRefused[] = {
      {"ftp://example.org/file",
       "OpenURL: refused the scheme 'ftp'; only http, https and mailto addresses are opened"},
      {"file:///etc/passwd", "OpenURL: refused the scheme 'file'"},
      {"javascript:alert(1)", "OpenURL: refused the scheme 'javascript'"},
      {"intent://scan/#Intent;end", "OpenURL: refused the scheme 'intent'"},
      {"example.org", "OpenURL: refused an address without a scheme"},
      {"-h", "OpenURL: refused an address without a scheme"},
      {":https://example.org", "OpenURL: refused an address without a scheme"},
      {"https://exa\nmple.org", "OpenURL: refused an address with control characters"},
  };
  for (const Refused& r : kRefused) {
    SCOPED_TRACE(r.url);
    world.log.Clear();
    Application::OpenURL(r.url);
    const std::string address(r.url);
    EXPECT_TRUE(world.log.Contains(LogType::Log,
                                   "OpenURL: " + address.substr(0, address.find_first_of("?#"))));
    EXPECT_TRUE(world.log.Contains(LogType::Warning, r.warning)) << world.log.Dump();
    EXPECT_EQ(Application::lastOpenedURL(), "");
  }

  for (const char* url : {"https://example.org/a", "HTTP://example.org/b", "mailto:hi@example.org",
                          "Https://example.org/c?x=1&y=2"}) {
    world.log.Clear();
    Application::OpenURL(url);
    EXPECT_EQ(Application::lastOpenedURL(), url);
    EXPECT_FALSE(world.log.Contains(LogType::Warning, "OpenURL")) << world.log.Dump();
  }
}

TEST(ApplicationTest, OpenUrlLogsNoQueryFragmentOrCredentials) {
  testing::World world;
  const std::pair<const char*, const char*> cases[] = {
      {"https://example.org/store?token=secret#top", "OpenURL: https://example.org/store"},
      {"Https://user:pass@example.org/a?key=1", "OpenURL: Https://example.org/a"},
      {"mailto:hi@example.org?subject=secret", "OpenURL: mailto:hi@example.org"},
      {"intent://scan/#Intent;secret;end", "OpenURL: intent://scan/"},
  };
  for (const auto& [url, logged] : cases) {
    SCOPED_TRACE(url);
    world.log.Clear();
    Application::OpenURL(url);
    EXPECT_TRUE(world.log.Contains(LogType::Log, logged)) << world.log.Dump();
    EXPECT_FALSE(world.log.Contains("secret")) << world.log.Dump();
    EXPECT_FALSE(world.log.Contains("pass")) << world.log.Dump();
  }
}

// A stand-in for xdg-open first on PATH: it writes its argument count and first argument to
// `calls` and then creates `done`.
struct FakeBrowserOpener {
  explicit FakeBrowserOpener(const std::string& folder) : folder(folder) {
    const std::string script = folder + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << folder
                          << "/calls'\ntouch '" << folder << "/done'\n";
    chmod(script.c_str(), 0755);
  }
  // Waits for the stand-in to finish, for at most `seconds`; a process start is not instant.
  bool WaitUntilDone(double seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!std::filesystem::exists(folder + "/done")) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  std::string Calls() const {
    std::ifstream in(folder + "/calls");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string folder;
};

TEST(ApplicationTest, OpenUrlStartsTheBrowserOnlyWithADisplayOutsideHeadlessRuns) {
  testing::World world;
  const FakeBrowserOpener opener(world.MakeTemporaryFolder());
  EnvironmentScope environment;
  environment.Set("PATH", (opener.folder + ":/usr/bin:/bin").c_str());
  environment.Set("WAYLAND_DISPLAY", nullptr);
  environment.Set("DISPLAY", ":99");
  // Shell syntax in the address must reach the browser as it is, never run.
  const std::string url = "https://example.org/a?b=1&c=$(touch " + opener.folder + "/ran);'d'`x`";

  ASSERT_TRUE(Application::isHeadless());
  Application::OpenURL("https://example.org/headless");
  EXPECT_EQ(Application::lastOpenedURL(), "https://example.org/headless");

  Application::SetHeadless(false);
  environment.Set("DISPLAY", nullptr);
  Application::OpenURL("https://example.org/no-display");
  EXPECT_FALSE(world.log.Contains("xdg-open")) << "nothing started yet";

  environment.Set("WAYLAND_DISPLAY", "wayland-0");
  Application::OpenURL(url);
  EXPECT_TRUE(world.log.Contains("OpenURL: handed to xdg-open"));
  ASSERT_TRUE(opener.WaitUntilDone(30.0));
  EXPECT_EQ(opener.Calls(), "1|" + url + "\n") << "one start, one argument, passed verbatim";
  EXPECT_FALSE(std::filesystem::exists(opener.folder + "/ran"));
}

TEST(ApplicationTest, OpenUrlWithoutXdgOpenWarnsAndGoesOn) {
  testing::World world;
  EnvironmentScope environment;
  environment.Set("PATH", world.MakeTemporaryFolder().c_str());
  environment.Set("DISPLAY", ":99");
  Application::SetHeadless(false);
  Application::OpenURL("https://example.org/");
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "OpenURL: cannot start xdg-open"));
  world.RunFrames(1);
}

// ---- Quit --------------------------------------------------------------------------------------

TEST(ApplicationTest, QuitAsksTheRunningEngineToStop) {
  Application::Quit();  // no engine: only the log line
  testing::World world;
  world.RunFrames(1);
  EXPECT_FALSE(world.engine().quitRequested());
  Application::Quit();
  EXPECT_TRUE(world.engine().quitRequested());
  EXPECT_TRUE(world.log.Contains(LogType::Log, "Application.Quit"));
}

// ---- Screen ------------------------------------------------------------------------------------

TEST(ScreenTest, OrientationFollowsTheShapeAndTheAllowedSides) {
  testing::World world;
  struct Case {
    int width, height;
    bool left, right, portrait, upsideDown;
    ScreenOrientation expected;
  };
  const Case kCases[] = {
      {1280, 720, true, true, true, true, ScreenOrientation::LandscapeLeft},
      {720, 1280, true, true, true, true, ScreenOrientation::Portrait},
      {800, 800, true, true, true, true, ScreenOrientation::LandscapeLeft},
      {1280, 720, false, true, true, true, ScreenOrientation::LandscapeRight},
      {1280, 720, false, false, true, true, ScreenOrientation::LandscapeLeft},
      {720, 1280, true, true, false, true, ScreenOrientation::PortraitUpsideDown},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetSize(c.width, c.height);
    Screen::SetAutorotateToLandscapeLeft(c.left);
    Screen::SetAutorotateToLandscapeRight(c.right);
    Screen::SetAutorotateToPortrait(c.portrait);
    Screen::SetAutorotateToPortraitUpsideDown(c.upsideDown);
    EXPECT_EQ(Screen::orientation(), c.expected);
  }
  EXPECT_FALSE(Screen::autorotateToPortrait());
  EXPECT_TRUE(Screen::autorotateToPortraitUpsideDown());
}

TEST(ScreenTest, ASetOrientationHoldsUntilAutoRotationFollowsTheDeviceAgain) {
  testing::World world;
  Screen::SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait) << "set on a landscape window";
  Screen::SetSize(600, 1000);
  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
  Screen::SetOrientation(ScreenOrientation::AutoRotation);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait) << "the actual one, never Auto";
  Screen::SetOrientation(ScreenOrientation::Unknown);
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "Screen.orientation cannot be set to Unknown"));
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

TEST(ScreenTest, SleepTimeoutResolvesToSeconds) {
  testing::World world;
  EXPECT_EQ(Screen::deviceSleepTimeoutSeconds(), 30);
  struct Case {
    int timeout;
    int deviceSeconds;
    int effective;
  };
  const Case kCases[] = {
      {SleepTimeout::SystemSetting, 30, 30},
      {SleepTimeout::SystemSetting, 120, 120},
      {SleepTimeout::SystemSetting, SleepTimeout::NeverSleep, -1},
      {SleepTimeout::NeverSleep, 30, -1},
      {45, 30, 45},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.timeout);
    Screen::SetSleepTimeout(c.timeout);
    Screen::SetDeviceSleepTimeoutSeconds(c.deviceSeconds);
    EXPECT_EQ(Screen::sleepTimeout(), c.timeout);
    EXPECT_EQ(Screen::effectiveSleepSeconds(), c.effective);
  }
  for (int bad : {0, -3}) {
    world.log.Clear();
    Screen::SetSleepTimeout(bad);
    EXPECT_EQ(Screen::sleepTimeout(), 45) << bad << " is refused";
    EXPECT_TRUE(world.log.Contains(LogType::Warning, "Screen.sleepTimeout"));
  }
  Screen::SetDeviceSleepTimeoutSeconds(0);
  EXPECT_EQ(Screen::deviceSleepTimeoutSeconds(), 30);
}

}  // namespace
}  // namespace engine
