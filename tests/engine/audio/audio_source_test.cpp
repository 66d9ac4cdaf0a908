// Sources in a headless world: positions move with the frame clock, exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/world.h"
#include "platform/audio.h"
#include "platform/time.h"
#include "tests/engine/audio/audio_test_support.h"

namespace engine {
namespace {

using audio_test::Constant;
using audio_test::MakeSource;
using audio_test::Tone440;

// A 1 s clip at 48 kHz; frames of 1/60 s are 800 samples each.
TEST(AudioSourceTest, PlaysAndEndsByItselfBackAtZero) {
  testing::World world;
  AudioSource* source = MakeSource(Tone440());
  ASSERT_NE(source->clip(), nullptr);
  EXPECT_FALSE(source->isPlaying()) << "play-on-create needs the clip before the source wakes";
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // 30 frames of 800 samples give 24000, half of the clip's 48000. The 29 that follow reach 47200,
  // one frame short of the end, which pins the stop to frame 60 exactly.
  world.RunFrames(30);
  EXPECT_EQ(source->timeSamples(), 24000);
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  world.RunFrames(29);
  EXPECT_TRUE(source->isPlaying());
  world.RunFrames(1);
  EXPECT_FALSE(source->isPlaying()) << "ends in the frame that reaches 1 s";
  EXPECT_EQ(source->timeSamples(), 0);
  EXPECT_EQ(source->time(), 0.0f);
}

TEST(AudioSourceTest, PauseKeepsThePositionAndStopResetsIt) {
  testing::World world;
  AudioSource* source = MakeSource(Tone440());
  source->Play();
  world.RunFrames(15);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // 100 frames are more than the 60 the whole clip lasts, so a position that kept moving would
  // have wrapped or ended the clip rather than stay at 15 * 800 = 12000.
  world.RunFrames(100);
  EXPECT_EQ(source->timeSamples(), 12000) << "held while paused";
  source->UnPause();
  world.RunFrames(15);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 24000);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
  EXPECT_EQ(source->timeSamples(), 0);
  source->Pause();
  EXPECT_FALSE(source->isPaused()) << "a stopped source has nothing to pause";
}

TEST(AudioSourceTest, LoopingWrapsAndNeverEnds) {
  testing::World world;
  AudioSource* source = MakeSource(Tone440());
  source->SetLoop(true);
  source->Play();
  // 75 * 800 = 60000 samples, and one pass of 48000 taken off leaves 12000.
  world.RunFrames(75);  // 1.25 s
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 12000);
  // Turning the loop off lets the current pass finish: 36000 samples remain, which is 45 frames,
  // so the source still plays after 44 and stops on the next.
  source->SetLoop(false);
  world.RunFrames(44);
  EXPECT_TRUE(source->isPlaying());
  world.RunFrames(1);
  EXPECT_FALSE(source->isPlaying()) << "the last pass ends at the clip's end";
}

TEST(AudioSourceTest, PitchChangesTheEndTime) {
  struct Case {
    float pitch;
    // Must be even, since the loop runs one half, then the other half less one frame, then the
    // last frame by itself.
    int framesToEnd;  // of 1/60 s for the 1 s clip
    int halfway;      // timeSamples after framesToEnd / 2 frames
  };
  // Each row is halfway at 24000 because the step per frame is 800 times the pitch: 400 at 0.5,
  // and 1600 backwards from 48000 at -2. A pitch of 5 held to 3 steps 2400, reaching the end in 20
  // frames; unclamped, 4000 a frame would finish in 12.
  const Case cases[] = {
      {1.0f, 60, 24000},  {2.0f, 30, 24000},
      {0.5f, 120, 24000}, {-1.0f, 60, 24000},  // backwards, from the end
      {-2.0f, 30, 24000}, {5.0f, 20, 24000},   // clamped to 3
  };
  for (const Case& c : cases) {
    // A new world for each row starts the clock and the objects afresh, so no source from an
    // earlier pitch carries over.
    testing::World world;
    AudioSource* source = MakeSource(Tone440());
    source->SetPitch(c.pitch);
    source->Play();
    world.RunFrames(c.framesToEnd / 2);
    EXPECT_EQ(source->timeSamples(), c.halfway) << c.pitch;
    world.RunFrames(c.framesToEnd / 2 - 1);
    EXPECT_TRUE(source->isPlaying()) << c.pitch;
    world.RunFrames(1);
    EXPECT_FALSE(source->isPlaying()) << c.pitch;
    EXPECT_EQ(source->timeSamples(), 0) << c.pitch;
  }
}

TEST(AudioSourceTest, ThePlayRateFollowsTheClipNotTheTimeScale) {
  testing::World world;
  // At 22050 Hz a frame of 1/60 s is 367.5 samples, so the position has to carry its fraction: 30
  // * 367.5 = 11025, whereas dropping the half each frame would give 11010.
  auto slow = Constant(0.1f, 1.0, 22050);
  AudioSource* source = MakeSource(slow.get());
  // If the scale of 0.25 slowed audio, 30 frames would bring the source to 0.125 s instead of 0.5
  // s.
  Time::SetTimeScale(0.25f);
  source->Play();
  world.RunFrames(30);
  EXPECT_NEAR(source->time(), 0.5f, 1e-5);
  EXPECT_EQ(source->timeSamples(), 11025);
}

TEST(AudioSourceTest, PositionCanBeSetStoppedAndWhilePlaying) {
  testing::World world;
  AudioSource* source = MakeSource(Tone440());
  // A position set while stopped is where the next Play() begins: 0.75 * 48000 = 36000, leaving
  // 12000 samples or 15 frames.
  source->SetTime(0.75f);
  EXPECT_EQ(source->timeSamples(), 36000);
  source->Play();
  world.RunFrames(14);
  EXPECT_TRUE(source->isPlaying());
  world.RunFrames(1);
  EXPECT_FALSE(source->isPlaying()) << "started at 0.75 s, so 0.25 s remained";
  source->Play();
  // 47200 leaves 800 samples, exactly one frame. Play() comes first here, so this covers moving a
  // source that is already running.
  source->SetTimeSamples(47200);
  world.RunFrames(1);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->SetTime(-4.0f);
  EXPECT_EQ(source->timeSamples(), 0) << "clamped into the clip";
}

TEST(AudioSourceTest, ListenerPauseSparesSourcesThatIgnoreIt) {
  testing::World world;
  AudioSource* held = MakeSource(Tone440());
  AudioSource* spared = MakeSource(Tone440());
  spared->SetIgnoreListenerPause(true);
  held->Play();
  spared->Play();
  world.RunFrames(6);
  // Both sources have run 6 frames and stand at 4800. From here only the spared one advances, 24
  // more frames taking it to 30 * 800 = 24000.
  AudioListener::SetPause(true);
  EXPECT_TRUE(AudioListener::pause());
  world.RunFrames(24);
  EXPECT_TRUE(held->isPlaying()) << "still playing, only held";
  EXPECT_EQ(held->timeSamples(), 4800);
  EXPECT_EQ(spared->timeSamples(), 24000);
  // The spared source needs 30 more frames to end, so 40 carry it past its end while the held one
  // does not move.
  world.RunFrames(40);
  EXPECT_TRUE(held->isPlaying()) << "a held clip never ends";
  EXPECT_FALSE(spared->isPlaying());
  AudioListener::SetPause(false);
  // The held source resumes at 4800 with 43200 samples left, which is 54 frames: it still plays
  // after 53 and ends on the one after.
  world.RunFrames(53);
  EXPECT_TRUE(held->isPlaying());
  world.RunFrames(1);
  EXPECT_FALSE(held->isPlaying());
}

TEST(AudioSourceTest, OneShotsPlayOverTheClipWithoutChangingIt) {
  testing::World world;
  auto shortClip = Constant(0.2f, 0.25, 48000);
  AudioSource* source = MakeSource(Tone440());
  // Play() is never called in this test, so isPlaying() is true here because of the one-shot
  // alone. The short clip is 0.25 s, or 15 frames.
  source->PlayOneShot(shortClip.get());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip(), Tone440());
  EXPECT_EQ(source->timeSamples(), 0) << "positions belong to the clip";
  world.RunFrames(15);
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(shortClip.get());
  source->Stop();
  EXPECT_FALSE(source->isPlaying()) << "Stop silences one-shots too";
}

TEST(AudioSourceTest, PlayOnAwakeAndDisabling) {
  testing::World world;
  auto* go = GameObject::Create("Radio");
  // The object is made inactive before the component is added, so the source does not wake until
  // SetActive(true), by which time it has a clip to play.
  go->SetActive(false);
  auto* source = go->AddComponent<AudioSource>();
  source->SetClip(Tone440());
  go->SetActive(true);
  EXPECT_TRUE(source->isPlaying()) << "played when it came to life";
  world.RunFrames(10);
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 0);
  // Play-on-awake applies to enabling as well, so it is switched off first; the source then stays
  // silent when enabled again.
  source->SetPlayOnAwake(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSourceTest, PlayClipAtPointRemovesItsObjectWhenTheClipEnds) {
  testing::World world;
  AudioSource::PlayClipAtPoint(Tone440(), Vector3(1, 2, 3), 0.5f);
  GameObject* go = GameObject::Find("One shot audio");
  ASSERT_NE(go, nullptr);
  // The Ref turns false once the object is destroyed, which lets the test ask about it afterwards;
  // the raw pointer must not be used past that point.
  Ref<GameObject> ref(go);
  auto* source = go->GetComponent<AudioSource>();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume(), 0.5f);
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
  // 59 frames reach 47200 of 48000 samples, so the object must still exist here and go with frame
  // 60.
  world.RunFrames(59);
  EXPECT_TRUE(ref);
  world.RunFrames(1);
  EXPECT_FALSE(ref) << "gone at the end of the frame in which the clip ended";
}

TEST(AudioSourceTest, SettingsAreClampedAndTheClipChangeStops) {
  testing::World world;
  AudioSource* source = MakeSource(Tone440());
  source->SetVolume(1.5f);
  EXPECT_EQ(source->volume(), 1.0f);
  source->SetVolume(-1.0f);
  EXPECT_EQ(source->volume(), 0.0f);
  source->SetPitch(-9.0f);
  EXPECT_EQ(source->pitch(), -3.0f);
  AudioListener::SetVolume(2.0f);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  AudioMixerGroup music("Music");
  source->SetOutputAudioMixerGroup(&music);
  EXPECT_EQ(source->outputAudioMixerGroup(), &music);
  // The clamping checks left the pitch at -3, so it is put back to normal speed before playing.
  source->SetPitch(1.0f);
  source->Play();
  auto other = Constant(0.1f, 1.0, 48000);
  // Assigning a clip stops the source even though the new one is just as playable, and it does not
  // start by itself afterwards.
  source->SetClip(other.get());
  EXPECT_FALSE(source->isPlaying());
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying()) << "nothing to play";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A scene names its clips by resource path; a missing one is reported with the file and key.
TEST(AudioSourceSceneTest, SourcesFromASceneFilePlayOnAwakeAndMissingClipsAreNamed) {
  // The scene and build files must be on disk before the second world is made, because its
  // constructor loads the scene named in the options; the objects are looked up without running a
  // frame.
  testing::World probe;
  const std::string assets = probe.MakeTemporaryFolder();
  std::filesystem::create_directories(assets + "/scenes");
  std::ofstream(assets + "/build.json") << R"({"scenes": ["Bedroom"]})";
  std::ofstream(assets + "/scenes/Bedroom.scene.json") << R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "fields": {
      "clip": "Sounds/Generated/tone_440", "loop": true, "volume": 0.25, "ignoreListenerPause": true}}]},
    {"name": "Broken", "components": [{"type": "AudioSource", "fields": {"clip": "Sounds/none"}}]}
  ]})";
  testing::WorldOptions options;
  options.assetsDir = assets;
  options.sceneName = "Bedroom";
  testing::World world(options);
  auto* music = GameObject::Find("Music")->GetComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());
  EXPECT_TRUE(music->ignoreListenerPause());
  EXPECT_EQ(music->volume(), 0.25f);
  EXPECT_EQ(music->clip()->name(), "tone_440");
  // A clip that cannot be found does not stop the scene from loading: the object and its source
  // exist, the clip is null, and play-on-awake has nothing to start.
  auto* broken = GameObject::Find("Broken")->GetComponent<AudioSource>();
  EXPECT_EQ(broken->clip(), nullptr);
  EXPECT_FALSE(broken->isPlaying());
  EXPECT_TRUE(world.log.Contains("no resource \"Sounds/none\"")) << world.log.Dump();
}

}  // namespace
}  // namespace engine
