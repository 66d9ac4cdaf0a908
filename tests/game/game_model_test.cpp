// The game's shared pieces: the language strip's mapping, the register of finished rooms, the
// room phrases and the completion step, the room sound list, the television, and the next-clip
// helper over two lists.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/facade/audio_controller.h"
#include "audio/facade/audio_controller_base.h"
#include "engine/testing/world.h"
#include "game/menu/c_main_menu.h"
#include "game/model/c_audio.h"
#include "game/model/c_audio_inv.h"
#include "game/model/c_data.h"
#include "game/model/c_start.h"
#include "game/model/c_tv.h"
#include "game/vesk/ck_audio.h"
#include "game/vesk/ck_locale.h"
#include "localization/localization_manager.h"
#include "platform/audio.h"
#include "platform/math.h"
#include "platform/time.h"
#include "scenes/loader/scene_loader_base.h"

namespace game {
namespace {

using Kedo::Language;
using Kedo::Audio::AudioController;
using Kedo::Audio::AudioControllerBase;
using Kedo::Audio::StreamGroup;
using Local = VeskLibrary::CK_Locale::me_Local;

// The mapping is many to one: German and Japanese fall to the English label, Ukrainian and
// Belarusian to the Russian one. A language moved to a label of its own needs its row changed
// here.
TEST(CkLocaleTest, EachLanguageLandsOnItsLabelOfTheStrip) {
  const std::vector<std::pair<Language, Local>> cases = {
      {Language::English, Local::ENG},     {Language::German, Local::ENG},
      {Language::Japanese, Local::ENG},    {Language::Russian, Local::RUS},
      {Language::Ukrainian, Local::RUS},   {Language::Belarusian, Local::RUS},
      {Language::French, Local::FRA},      {Language::Polish, Local::POL},
      {Language::Portuguese, Local::PORT}, {Language::Spanish, Local::ISP},
      {Language::Italian, Local::ITAL}};
  // The language name is streamed into the failure text, since several rows share one label and
  // the label alone would not tell which row broke.
  for (const auto& [lang, local] : cases)
    EXPECT_EQ(VeskLibrary::CK_Locale::f_GetLang(lang), local) << engine::EnumName(lang);
}

// A house of ten windows, enough for the register.
C_MainMenu* MakeHouse() {
  auto* house = engine::GameObject::Create("House")->AddComponent<C_MainMenu>();
  // Names count from 1, so i = 0 gives Window1 and i = 9 gives Window10. The register test expects
  // ten entries from these windows.
  for (int i = 0; i < kRoomCount; ++i)
    house->ml_Window.emplace_back(engine::GameObject::Create("Window" + std::to_string(i + 1)));
  return house;
}

TEST(CDataTest, TheHouseClearsTheRegisterAndRoomsMarkThemselves) {
  engine::testing::World world;
  auto* first = engine::GameObject::Create("Data")->AddComponent<C_Data>();
  engine::GameObject::Create("Data2")->AddComponent<C_Data>();
  EXPECT_EQ(C_Data::m_Initiate(), first) << "a later register object changes nothing";

  // No C_MainMenu exists in this world yet, so this first call must cope with a missing house and
  // leave the register empty.
  first->f_SetDictEndScenes();
  EXPECT_TRUE(C_Data::md_ScenesEnd().empty()) << "no house, no windows to count";
  MakeHouse();
  first->f_SetDictEndScenes();
  ASSERT_EQ(C_Data::md_ScenesEnd().size(), 10u);
  C_MainMenu::f_SetDictType(3, true);
  C_MainMenu::f_SetDictType(10, true);
  EXPECT_TRUE(C_Data::md_ScenesEnd()[3]);
  EXPECT_FALSE(C_Data::md_ScenesEnd()[4]);
  // Rooms 3 and 10 are marked by now, so this second call proves that it resets old marks and does
  // not merely add missing entries.
  first->f_SetDictEndScenes();
  for (const auto& [key, done] : C_Data::md_ScenesEnd()) EXPECT_FALSE(done) << key;
}

engine::testing::WorldOptions GameWorld() {
  engine::testing::WorldOptions options;
  options.sceneName = "InitScene";
  return options;
}

// The real start: localization and the audio facade up, the logo scene showing.
void Boot(engine::testing::World& world) {
  // ASSERT_TRUE needs a function that returns void, which is why Boot hands nothing back. The wait
  // gives up after 3 seconds.
  ASSERT_TRUE(world.RunUntil(
      [] {
        return Kedo::SceneLoaderBase::GetCurrentSceneName() == "MainMenu" &&
               !Kedo::SceneLoaderBase::IsLoadingLevel();
      },
      3.0));
  world.RunFor(0.6);  // the reveal is over
}

// Returns the first name in list order that is sounding, or an empty string when none is. With two
// voices at once the later one in the list stays hidden, so callers keep one voice playing at a
// time.
std::string VoicePlaying(const std::vector<std::string>& names) {
  for (const auto& name : names)
    if (AudioControllerBase::IsSoundPlaying(name, true)) return name;
  return "";
}

TEST(CAudioTest, StartPhrasesFromOneNeverSayTheFirst) {
  engine::testing::World world(GameWorld());
  Boot(world);
  const std::vector<std::string> phrases(C_Audio::ml_AudioStart.begin(),
                                         C_Audio::ml_AudioStart.end());
  // The argument is the lowest index that may be drawn: from 1, three of the four phrases remain;
  // from 0, all four can come.
  for (int start_with : {1, 0}) {
    // Reseeding before each pass makes the 40 draws the same in every run, so the checks on the
    // size of the set cannot pass or fail by luck.
    engine::Random::InitState(7);
    std::set<std::string> said;
    for (int i = 0; i < 40; ++i) {
      const float left = C_Audio::PlayRandomStartPhrase(start_with);
      const std::string name = VoicePlaying(phrases);
      ASSERT_FALSE(name.empty());
      EXPECT_FLOAT_EQ(left, Kedo::LocalizationManager::GetSound(name)->length()) << name;
      said.insert(name);
      // Clears the voice before the next draw. Otherwise VoicePlaying could find an older phrase
      // that stands earlier in the list.
      AudioController::Release(StreamGroup::VOICE);
    }
    if (start_with == 1) {
      EXPECT_EQ(said.count(phrases[0]), 0u);
      EXPECT_EQ(said.size(), 3u);
    } else {
      EXPECT_EQ(said.size(), 4u) << "from 0 every phrase can come";
    }
  }
}

TEST(CAudioTest, TheCompletionStepMarksCountsTellsAndGoesHomeOnRealTime) {
  engine::testing::World world(GameWorld());
  Boot(world);
  MakeHouse();
  engine::GameObject::Create("Data")->AddComponent<C_Data>()->f_SetDictEndScenes();
  // The key 3 decides two things below: which register entry gets marked and which room line is
  // spoken, the clip named "3".
  C_MainMenu::m_CurentKeyScene() = 3;

  int told = 0;
  int told_in_frame = -1;
  std::string phrase_when_told;
  C_Audio::OnEndPhrasePlayed() += [&] {
    // The second completion at the end of the test also lands here. It is only counted, because
    // the checks below hold for the first one alone: the counter would then be 2, not 1.
    if (++told > 1) return;
    told_in_frame = engine::Time::frameCount();
    EXPECT_TRUE(C_Data::md_ScenesEnd()[3]) << "marked before the listeners hear";
    EXPECT_EQ(C_Start::countMiniGame(), 1);
    phrase_when_told = VoicePlaying({"Good night", "Pleasant dreams"});
  };
  engine::Time::SetTimeScale(0);  // a paused room still goes home
  // No frame is run between this reading and the assertion on told, so the event must be raised
  // inside the call itself, not by a later update.
  const int tap_frame = engine::Time::frameCount();
  C_Audio::PlayCompletePhrase();
  ASSERT_EQ(told, 1);
  EXPECT_EQ(told_in_frame, tap_frame) << "the light switches answer in the tapping frame";
  ASSERT_FALSE(phrase_when_told.empty()) << "the phrase has started";

  // The wait is the real length of the two generated clips, not a constant.
  const float length = Kedo::LocalizationManager::GetSound(phrase_when_told)->length() +
                       Kedo::LocalizationManager::GetSound("3")->length();
  // Guards the timing checks: with empty or missing lengths the wait below would shrink to nothing
  // and prove little.
  EXPECT_GT(length, 1.0f);
  world.RunFor(length - 0.1);
  EXPECT_FALSE(Kedo::SceneLoaderBase::IsLoadingLevel()) << "not before the phrase is over";
  const std::vector<std::string> voices = {"Good night", "Pleasant dreams", "3"};
  EXPECT_FALSE(VoicePlaying(voices).empty()) << "the room's own line is still speaking";
  // Frame by frame: the switch starts once the voice has ended, and soon after.
  double waited = length - 0.1;
  bool voice_ended_first = true;
  // Starts 0.1 s before the expected end and gives up 0.5 s after it, about 36 frames. The loop
  // can therefore end without a switch, which is why loading is asserted again afterwards.
  while (!Kedo::SceneLoaderBase::IsLoadingLevel() && waited < length + 0.5) {
    world.RunFrames(1);
    waited += 1.0 / 60.0;
    if (Kedo::SceneLoaderBase::IsLoadingLevel() && !VoicePlaying(voices).empty())
      voice_ended_first = false;
  }
  EXPECT_TRUE(Kedo::SceneLoaderBase::IsLoadingLevel());
  EXPECT_TRUE(voice_ended_first);
  // Tighter than the loop's own limit: a switch at length + 0.4 ends the loop but still fails
  // here.
  EXPECT_LT(waited, length + 0.3) << "and soon after";
  EXPECT_EQ(Kedo::SceneLoaderBase::GetTargetSceneName(), "startScreen_Menu");

  // Finishing an already finished room (its back button) counts again.
  engine::Time::SetTimeScale(1);
  C_Audio::PlayCompletePhrase();
  EXPECT_EQ(C_Start::countMiniGame(), 2);
  EXPECT_EQ(told, 2);
}

// Adds a quiet, synthetic clip under `name` for sounds the generated assets do not have.
void AddClip(const std::string& name, float seconds) {
  // One channel at 8000 samples a second, so 1.0 s becomes 8000 samples and the clip's length
  // equals the seconds asked for.
  std::vector<float> samples(static_cast<size_t>(seconds * 8000), 0.01f);
  Kedo::LocalizationManager::AddSound(engine::AudioClip::Create(name, samples, 1, 8000), false);
}

TEST(CAudioInvTest, ASoundPlayingIsNotStartedTwiceButAfterReleaseAtOnce) {
  engine::testing::World world(GameWorld());
  Boot(world);
  AddClip("toy_rattle", 1.0f);
  auto* inv = engine::GameObject::Create("Sounds")->AddComponent<C_AudioInv>();
  inv->ml_Sounds_ = {"toy_rattle"};
  EXPECT_EQ(C_AudioInv::Instance(), inv);
  // Counting the whole group shows a doubled sound, which IsSoundPlaying could not, as it only
  // answers yes or no for a name.
  auto& fx = AudioController::GetGroup(StreamGroup::FX);
  inv->f_PLaySound(0);
  inv->f_PLaySound(0);
  EXPECT_EQ(fx.GetAllPlaying().size(), 1u);
  inv->f_Release();
  EXPECT_FALSE(AudioControllerBase::IsSoundPlaying("toy_rattle", false));
  // No frame runs after the release, so the sound must be free to start again at once.
  inv->f_PLaySound(0);
  EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("toy_rattle", false));
  C_AudioInv::f_Erese();
  EXPECT_EQ(C_AudioInv::Instance(), nullptr);
}

TEST(CTvTest, WhiteNoiseIsQuieterAndEveryChannelStopsTheLast) {
  engine::testing::World world(GameWorld());
  Boot(world);
  AddClip("04_tv_noice_loop", 2.0f);
  AddClip("04_tv_comedy", 2.0f);
  auto* tv = engine::GameObject::Create("TV")->AddComponent<C_TV>();
  EXPECT_EQ(C_TV::instance(), tv);
  tv->f_SetSound(C_TV::WHITE_NOISE, true);
  // Keeps a handle to the noise, because the next f_SetSound puts another sound into tv->snd and
  // the old one could no longer be asked.
  Kedo::Audio::PlayingSound noise = tv->snd;
  EXPECT_FLOAT_EQ(noise.Volume(), 0.25f);
  EXPECT_TRUE(noise.Loop());
  tv->f_SetSound(1);  // the comedy channel
  EXPECT_FALSE(noise.IsPlaying()) << "the noise stopped first";
  EXPECT_FLOAT_EQ(tv->snd.Volume(), 0.5f);
  EXPECT_EQ(AudioController::GetGroup(StreamGroup::FX).GetAllPlaying().size(), 1u);
}

// Joins the clip names of all sounding sources, so a clip left over from an earlier call would
// show up as an extra letter.
std::string OneShotsPlaying() {
  std::string clips;
  for (auto* source : engine::FindObjectsOfType<engine::AudioSource>())
    if (source->isPlaying() && source->clip()) clips += source->clip()->name();
  return clips;
}

TEST(CkAudioTest, TheNextClipCounterIsSharedByEveryList) {
  engine::testing::World world;
  // 800 samples at 8000 a second last 0.1 s, shorter than the 0.2 s run after each play, so one
  // clip is over before the next starts.
  auto clip = [](const char* name) {
    return engine::AudioClip::Create(name, std::vector<float>(800, 0.0f), 1, 8000);
  };
  const std::vector<engine::AudioClip*> three = {clip("a"), clip("b"), clip("c")};
  const std::vector<engine::AudioClip*> two = {clip("x"), clip("y")};
  std::string order;
  auto play = [&](const std::vector<engine::AudioClip*>& list) {
    VeskLibrary::CK_Audio::f_PlayNextSound(list);
    order += OneShotsPlaying();
    world.RunFor(0.2);  // the one-shot ends and its object goes
  };
  // The expected order needs the counter at 0 here. Four plays use indices 0, 1, 2 and, after
  // wrapping at three clips, 0 again, which leaves it at 1.
  for (int i = 0; i < 4; ++i) play(three);  // a b c a
  play(two);                                // the shared counter is at 1: y
  play(three);                              // back to 0 after y: a
  play(three);                              // b
  play(three);                              // c
  play(two);                                // counter 0: x
  EXPECT_EQ(order, "abcayabcx");
  EXPECT_TRUE(world.log.Contains(engine::LogType::Log, "f_PlayNextSound 1 + Length = 2"));
}

}  // namespace
}  // namespace game
