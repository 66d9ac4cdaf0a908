// The executable as a newcomer meets it: each row runs build/.../app/nightlight with its
// arguments (and environment) and checks the exit status, a line of its output and, where the
// row says so, what the run left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Runs the game with `args`; `env` entries "NAME=value" set, "NAME" alone unsets. With
// `stopWith`, the game starts with that signal blocked and already sent, so it arrives the
// moment the game listens for it, however loaded the machine is.
Outcome RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env,
                int stopWith) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    if (stopWith != 0) {
      sigset_t blocked;
      sigemptyset(&blocked);
      sigaddset(&blocked, stopWith);
      sigprocmask(SIG_BLOCK, &blocked, nullptr);
      kill(getpid(), stopWith);  // pending until the game unblocks it
    }
    alarm(120);  // a run that never stops fails the row instead of hanging the suite
    dup2(pipeFds[1], 1);
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    for (const std::string& e : env) {
      const size_t eq = e.find('=');
      if (eq == std::string::npos) {
        unsetenv(e.c_str());
      } else {
        setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
      }
    }
    std::vector<char*> argv{const_cast<char*>(NIGHTLIGHT_APP)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(NIGHTLIGHT_APP, argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  Outcome outcome;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    outcome.output.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

uint32_t BigEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

uint32_t LittleEndian(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 4; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The width and height in a PNG's header, "WxH".
std::string PngSize(const std::string& path) {
  const std::string png = Read(path);
  if (png.size() < 24) return "no picture at " + path;
  return std::to_string(BigEndian(png, 16)) + "x" + std::to_string(BigEndian(png, 20));
}

// A build list that names a scene without a file.
void BrokenBuild(const std::string& folder) {
  fs::create_directories(folder + "/assets/scenes");
  std::ofstream(folder + "/assets/build.json") << R"({"scenes": ["InitScene", "Nowhere"]})";
  fs::copy_file(std::string(NIGHTLIGHT_SOURCE_DIR) + "/assets/scenes/InitScene.scene.json",
                folder + "/assets/scenes/InitScene.scene.json");
}

// A build with only its start scene: the switch to the first scene fails with an error line.
void StartSceneOnly(const std::string& folder) {
  BrokenBuild(folder);
  std::ofstream(folder + "/assets/build.json") << R"({"scenes": ["InitScene"]})";
}

struct Case {
  const char* name;
  std::vector<std::string> args;  // "{tmp}" is the row's own folder, "{long}" a 300-letter name
  int status;
  std::vector<const char*> said;  // lines (or parts) the output must hold
  std::vector<std::string> env = {};
  std::function<void(const std::string&)> prepare = nullptr;
  std::function<void(const std::string&, const Outcome&)> check = nullptr;
  int stopWith = 0;
  int runs = 1;
};

// SDL's video start-up leaves libdbus's global buffers behind (see tests/lsan.supp).
const std::string kKeepDbusBuffers =
    std::string("LSAN_OPTIONS=suppressions=") + NIGHTLIGHT_SOURCE_DIR + "/tests/lsan.supp";

TEST(CommandLineTest, EveryCaseGivesItsStatusAndItsLine) {
  const std::string longName(300, 'a');
  const std::vector<Case> cases = {
      {"nan seconds",
       {"--headless", "--seconds", "nan"},
       105,
       {"--seconds: Value nan not in range"}},
      {"infinite seconds",
       {"--headless", "--seconds", "inf"},
       105,
       {"--seconds: Value inf not in range"}},
      {"nan picture time",
       {"--headless", "--screenshot-at", "1,nan"},
       105,
       {"--screenshot-at: Value nan not in range"}},
      {"frames in words",
       {"--headless", "--frames", "abc"},
       105,
       {"--frames: Value abc is not a whole number"}},
      {"a size of nothing", {"--headless", "--size", "0x720"}, 105, {"is not a size WxH"}},
      {"seconds are exact frames",
       {"--headless", "--seconds", "3"},
       0,
       {"Nightlight stopped after 180 frames"}},
      {"frames cut seconds short",
       {"--headless", "--seconds", "1", "--frames", "7"},
       0,
       {"Nightlight stopped after 7 frames"}},
      {"a display that is not there",
       {"--frames", "3"},
       3,
       {"nightlight: cannot open a window (SDL found no display, only its invisible",
        "run without one with: nightlight --headless"},
       {"DISPLAY=:99", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", kKeepDbusBuffers}},
      {"no display named",
       {"--frames", "3"},
       3,
       {"cannot open a window (no display: DISPLAY and WAYLAND_DISPLAY are not set)"},
       {"DISPLAY", "WAYLAND_DISPLAY"}},
      {"headless pictures have the window's size",
       {"--headless", "--screenshot-at", "0.5", "--screenshot-dir", "{tmp}/shots"},
       0,
       {"Screenshot: "},
       {},
       nullptr,
       [](const std::string& tmp, const Outcome&) {
         EXPECT_EQ(PngSize(tmp + "/shots/screenshot-01-at-0.50s.png"), "1560x720");
       }},
      {"--size sets the headless screen",
       {"--headless", "--size", "1024x768", "--screenshot-at", "0", "--screenshot-dir",
        "{tmp}/shots"},
       0,
       {"Screenshot: "},
       {},
       nullptr,
       [](const std::string& tmp, const Outcome&) {
         EXPECT_EQ(PngSize(tmp + "/shots/screenshot-01-at-0.00s.png"), "1024x768");
       }},
      {"a screenshot folder with a name too long",
       {"--headless", "--screenshot-at", "1", "--screenshot-dir", "{long}"},
       2,
       {"nightlight: cannot make the screenshot folder", "File name too long"}},
      {"audio capture into a missing folder",
       {"--headless", "--frames", "2", "--audio-capture", "{tmp}/missing/sound.wav"},
       2,
       {"nightlight: cannot write the audio capture", "there is no folder"}},
      {"a cache folder under a file",
       {"--headless", "--frames", "2", "--cache-dir", "{tmp}/file/cache"},
       2,
       {"nightlight: cannot use the cache folder", "Not a directory"},
       {},
       [](const std::string& tmp) { std::ofstream(tmp + "/file") << "not a folder"; }},
      {"a build naming a missing scene",
       {"--headless", "--frames", "2", "--assets-dir", "{tmp}/assets"},
       1,
       {"The build lists the scene Nowhere, but", "Nowhere.scene.json is missing"},
       {},
       BrokenBuild},
      {"SIGTERM finishes the capture",
       {"--headless", "--frames", "600", "--audio-capture", "{tmp}/sound.wav"},
       0,
       {"Nightlight started in", "Nightlight: SIGTERM received; stopping",
        "Nightlight stopped after 0 frames"},
       {},
       nullptr,
       [](const std::string& tmp, const Outcome&) {
         const std::string wav = Read(tmp + "/sound.wav");
         // The header holds the sizes of what was written: the RIFF size, and the size of the
         // data chunk, the last one, which runs to the end of the file.
         ASSERT_GE(wav.size(), 44u);
         EXPECT_EQ(LittleEndian(wav, 4), wav.size() - 8);
         size_t chunk = 12;
         while (chunk + 8 <= wav.size() && wav.compare(chunk, 4, "data") != 0)
           chunk += 8 + LittleEndian(wav, chunk + 4);
         ASSERT_LE(chunk + 8, wav.size()) << "no data chunk";
         EXPECT_EQ(LittleEndian(wav, chunk + 4), wav.size() - chunk - 8);
       },
       SIGTERM},
      {"SIGINT stops as the window does",
       {"--headless", "--frames", "600"},
       0,
       {"Nightlight: SIGINT received; stopping", "Nightlight stopped after 0 frames"},
       {},
       nullptr,
       nullptr,
       SIGINT},
      {"help names the environment",
       {"--help"},
       0,
       {"NIGHTLIGHT_DATA_DIR", "NIGHTLIGHT_CACHE_DIR", "NIGHTLIGHT_ASSETS_DIR", "--size",
        "--monkey", "--record-input", "--replay-input"}},
      {"the log marks each run",
       {"--headless", "--frames", "1", "--log-file", "{tmp}/game.log"},
       0,
       {"Nightlight stopped after 1 frames"},
       {},
       nullptr,
       [](const std::string& tmp, const Outcome&) {
         const std::string log = Read(tmp + "/game.log");
         size_t marks = 0;
         for (size_t at = log.find("==== Nightlight "); at != std::string::npos;
              at = log.find("==== Nightlight ", at + 1))
           ++marks;
         EXPECT_EQ(marks, 2u) << log;
         EXPECT_NE(log.find("run started "), std::string::npos) << log;
       },
       0,
       2},
      {"a quiet monkey",
       {"--headless", "--monkey", "4", "--frames", "600"},
       0,
       {"nightlight: monkey 4: 600 frames without an error line"}},
      {"the monkey stops at the first error line",
       {"--headless", "--monkey", "9", "--assets-dir", "{tmp}/assets"},
       1,
       {"nightlight: monkey 9 met an error line in frame ", "the monkey's last step: "},
       {},
       StartSceneOnly},
      {"a replay of something else",
       {"--replay-input", "{tmp}/file"},
       2,
       {"nightlight: cannot replay ", ":1: not an input recording"},
       {},
       [](const std::string& tmp) { std::ofstream(tmp + "/file") << "hello\n"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char pattern[] = "/tmp/nightlight-cli-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string tmp = pattern;
    if (c.prepare) c.prepare(tmp);
    std::vector<std::string> args;
    bool ownFolders = false;
    for (std::string a : c.args) {
      if (a.rfind("{tmp}", 0) == 0) a = tmp + a.substr(5);
      if (a == "{long}") a = tmp + "/" + longName;
      ownFolders = ownFolders || a == "--cache-dir" || a == "--data-dir";
      args.push_back(a);
    }
    if (!ownFolders) {
      for (const char* option : {"--data-dir", "--cache-dir"}) {
        args.push_back(option);
        args.push_back(tmp + "/saved");
      }
    }
    Outcome outcome;
    for (int run = 0; run < c.runs; ++run) outcome = RunGame(args, c.env, c.stopWith);
    EXPECT_EQ(outcome.status, c.status) << outcome.output;
    for (const char* line : c.said)
      EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
    if (c.check) c.check(tmp, outcome);
    std::error_code ignored;
    fs::remove_all(tmp, ignored);
  }
}

// A monkey's run, recorded, plays back to the same log. On the desktop: the simulated Android
// plug-ins answer from threads of their own, so an Android replay may meet an answer a frame or
// two apart from its recording (docs/input-recording.md).
TEST(CommandLineTest, ARecordedRunReplaysToTheSameLog) {
  char pattern[] = "/tmp/nightlight-replay-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string tmp = pattern;
  const std::string recording = tmp + "/run.input";
  const Outcome recorded = RunGame({"--headless", "--monkey", "21", "--frames", "1500",
                                    "--platform", "desktop", "--size", "1024x768", "--record-input",
                                    recording, "--data-dir", tmp + "/a", "--cache-dir", tmp + "/a"},
                                   {}, 0);
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  const Outcome replayed = RunGame(
      {"--replay-input", recording, "--data-dir", tmp + "/b", "--cache-dir", tmp + "/b"}, {}, 0);
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  EXPECT_NE(replayed.output.find("Nightlight stopped after 1500 frames"), std::string::npos);
  // The runs differ only in their start marks and folders.
  auto body = [&](const std::string& folder) {
    std::string log = Read(folder + "/nightlight.log");
    log.erase(0, log.find('\n') + 1);
    return log;
  };
  EXPECT_EQ(body(tmp + "/a"), body(tmp + "/b"));
  EXPECT_NE(Read(recording).find("platform desktop\nsize 1024 768\n"), std::string::npos);
  std::error_code ignored;
  fs::remove_all(tmp, ignored);
}

}  // namespace

// The whole evening played by the game itself through taps: ten rooms in window order, each
// finished, then the title view back; and a run cut short says so and fails.
TEST(CommandLineTest, AutoplayPlaysTheWholeEveningToTheTitleView) {
  char pattern[] = "/tmp/nightlight-autoplay-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string tmp = pattern;
  const Outcome played =
      RunGame({"--headless", "--autoplay", "--data-dir", tmp, "--cache-dir", tmp}, {}, 0);
  ASSERT_EQ(played.status, 0) << played.output;
  size_t at = 0;
  for (int key = 1; key <= 10; ++key) {
    at = played.output.find("Autoplay: room " + std::to_string(key) + " (", at);
    ASSERT_NE(at, std::string::npos) << "room " << key << "\n" << played.output;
  }
  EXPECT_NE(played.output.find("the title view is back with every window lit", at),
            std::string::npos)
      << played.output;

  const Outcome cut = RunGame(
      {"--headless", "--autoplay", "--seconds", "20", "--data-dir", tmp, "--cache-dir", tmp}, {},
      0);
  EXPECT_EQ(cut.status, 1) << cut.output;
  EXPECT_NE(cut.output.find("nightlight: autoplay: the run stopped before the evening was over"),
            std::string::npos)
      << cut.output;
  std::error_code ignored;
  fs::remove_all(tmp, ignored);
}

// The evening on a phone repeats frame for frame, also while an audio capture listens (which
// makes each frame take longer): nothing a headless run does waits for the real clock. The
// simulated plug-ins (the update check the start waits for, the review) answer on threads of
// their own, so this is where their timing would show.
TEST(CommandLineTest, APhonesEveningRepeatsFrameForFrameWithAndWithoutAnAudioCapture) {
  char pattern[] = "/tmp/nightlight-repeat-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string tmp = pattern;
  // The lines of the autoplay (rooms with their game times, ads, dialogues) and the last one.
  auto evening = [&](const std::string& name, bool capture) {
    const std::string folder = tmp + "/" + name;
    std::vector<std::string> args{"--headless", "--autoplay",     "--platform",  "android",
                                  "--data-dir", folder + "/data", "--cache-dir", folder + "/cache"};
    if (capture) {
      fs::create_directories(folder);
      args.insert(args.end(), {"--audio-capture", folder + "/evening.wav"});
    }
    const Outcome run = RunGame(args, {}, 0);
    EXPECT_EQ(run.status, 0) << run.output;
    std::istringstream lines(run.output);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("Autoplay: ", 0) == 0 || line.rfind("Nightlight stopped after ", 0) == 0)
        kept += line + "\n";
    }
    return kept;
  };
  const std::string first = evening("first", false);
  EXPECT_NE(first.find("Nightlight stopped after "), std::string::npos) << first;
  EXPECT_EQ(evening("captured", true), first);
  EXPECT_EQ(evening("again", false), first);
  std::error_code ignored;
  fs::remove_all(tmp, ignored);
}
