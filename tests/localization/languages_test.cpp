// Which language a first start chooses, the cycle of offered languages, and the device language
// as the engine and the Android locale report it.
#include "localization/languages.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/android/java_class_registry.h"
#include "engine/android/locale_settings.h"
#include "engine/testing/world.h"
#include "foundation/diagnostics/kedo_debug.h"
#include "foundation/settings/kedo_settings.h"
#include "platform/application.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "scenes/loadables/loadable_hooks.h"
#include "scenes/loadables/wait_allow_internet.h"

namespace Kedo {
namespace {

using engine::SystemLanguage;
using L = Language;

// Checks how Languages picks a language from the saved choice, the device language and the offered
// list, and how a manager, once set, takes over from that detection. Each test gets a new fixture
// and a world without start-up hooks, so a test sets up just the inputs it is about. Those inputs
// are shared state: settings, prefs, system language, platform and the manager. Because Languages
// reads them at each query, changing one between two checks is enough to change the answer.
// Managers made of lambdas over a local variable are removed before that variable goes away.
class LanguagesTest : public ::testing::Test {
 protected:
  // Replaces the list in the live settings object, so the next query already works with the new
  // offer and nothing has to be reloaded.
  void Offer(std::vector<Language> languages) {
    KedoSettings::settings().available_languages = std::move(languages);
  }
  // Without the start-up entry points: nothing has loaded a language yet.
  static engine::testing::WorldOptions NoStartup() {
    engine::testing::WorldOptions options;
    options.runStartupHooks = false;
    return options;
  }
  engine::testing::World world{NoStartup()};
};

TEST_F(LanguagesTest, DetectionOnAFirstStart) {
  struct Case {
    const char* what;
    std::vector<Language> offered;
    // Stored as the language's number; 30 is Russian in the first row. A 0 is never written, so
    // for those rows the key is absent.
    int saved;  // "CurrentLanguage", 0: none
    SystemLanguage device;
    bool checkAvailable;
    Language expected;
  };
  const std::vector<Case> cases = {
      {"a saved offered language wins",
       {L::English, L::Russian},
       30,
       SystemLanguage::English,
       true,
       L::Russian},
      {"a saved language no longer offered is ignored",
       {L::English, L::Russian},
       14,
       SystemLanguage::Russian,
       true,
       L::Russian},
      {"an offered device language",
       {L::English, L::Spanish},
       0,
       SystemLanguage::Spanish,
       true,
       L::Spanish},
      {"Ukrainian gets Russian when offered",
       {L::English, L::Russian},
       0,
       SystemLanguage::Ukrainian,
       true,
       L::Russian},
      {"Ukrainian gets English without Russian",
       {L::English},
       0,
       SystemLanguage::Ukrainian,
       true,
       L::English},
      {"Belarusian gets Russian",
       {L::Russian, L::English},
       0,
       SystemLanguage::Belarusian,
       true,
       L::Russian},
      {"Catalan is Spanish",
       {L::English, L::Spanish},
       0,
       SystemLanguage::Catalan,
       true,
       L::Spanish},
      {"an unoffered language gets English",
       {L::Russian, L::English},
       0,
       SystemLanguage::German,
       true,
       L::English},
      {"without English the first offered",
       {L::Russian, L::German},
       0,
       SystemLanguage::French,
       true,
       L::Russian},
      {"nothing offered: English", {}, 0, SystemLanguage::French, true, L::English},
      {"unchecked: the device language as it is",
       {L::English},
       0,
       SystemLanguage::Ukrainian,
       false,
       L::Ukrainian},
      {"both Chinese scripts are Chinese",
       {L::Chinese, L::English},
       0,
       SystemLanguage::ChineseTraditional,
       true,
       L::Chinese},
      {"an unknown desktop language is English",
       {L::Russian, L::English},
       0,
       SystemLanguage::Unknown,
       false,
       L::English},
  };
  for (const Case& c : cases) {
    Offer(c.offered);
    // Prefs outlive a row, so a number saved for one case would otherwise still decide the next.
    engine::Prefs::DeleteAll();
    if (c.saved) engine::Prefs::SetInt("CurrentLanguage", c.saved);
    engine::SystemInfo::SetSystemLanguage(c.device);
    EXPECT_EQ(Languages::DetectLanguage(c.checkAvailable), c.expected) << c.what;
  }
}

TEST_F(LanguagesTest, AnAndroidDeviceNamesTheLanguagesTheEngineHasNoNumberFor) {
  KedoDebugExtensions::SetEnabled(KedoDebug::Localization, true);
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  // Unknown together with the Android platform is what makes Languages ask the Java locale. On the
  // desktop, the same Unknown simply gives English.
  engine::SystemInfo::SetSystemLanguage(SystemLanguage::Unknown);
  Offer({L::English, L::Russian, L::Kazakh});
  struct Case {
    const char* code;
    const char* displayName;
    bool localeFails;
    Language expected;
  };
  // Hindi is expected although it isn't offered, because neither query below checks the offer.
  // Klingon matches no Language, so it ends as English.
  const Case cases[] = {
      {"kk", "Kazakh", false, L::Kazakh},
      {"hi", "hindi", false, L::Hindi},  // the name is read ignoring case
      {"tlh", "Klingon", false, L::English},
      {"kk", "Kazakh", true, L::English},  // a failing locale query still ends with a language
  };
  for (const Case& c : cases) {
    engine::detail::LocaleSettings::SetDefault(c.code, c.displayName);
    // Set on every row, None included, so that a failure never carries over. The last row repeats
    // the locale of the first and still expects English, which also shows that the earlier Kazakh
    // answer isn't remembered.
    engine::detail::JavaClassRegistry::SetFailure(
        "java/util/Locale", c.localeFails ? engine::detail::PluginFailure::CallThrows
                                          : engine::detail::PluginFailure::None);
    EXPECT_EQ(Languages::GetSystemLanguage(), c.expected) << c.displayName;
    EXPECT_EQ(Languages::DetectLanguage(false), c.expected) << c.displayName;
  }
  EXPECT_TRUE(world.log.Contains("Device language is Kazakh"));
}

TEST_F(LanguagesTest, MainAndNextLanguageFollowTheOfferOrder) {
  Offer({L::English, L::Spanish, L::Russian});
  engine::SystemInfo::SetSystemLanguage(SystemLanguage::Russian);
  EXPECT_EQ(Languages::GetLanguage(), L::Russian) << "no manager yet: the detected language";
  // Russian is at index 2 of three, so the next index wraps round to 0, English. With Spanish, at
  // index 1, the next is Russian.
  EXPECT_EQ(Languages::GetNextLanguage(), L::English) << "after the last, the first";
  engine::SystemInfo::SetSystemLanguage(SystemLanguage::Spanish);
  EXPECT_EQ(Languages::GetNextLanguage(), L::Russian);

  Language current = L::German;
  // The getter and setter hold current by reference. From here on the device language no longer
  // counts, only what these two report and store.
  Languages::SetManager({[&] { return current; }, [&](Language l) { current = l; }, nullptr});
  EXPECT_EQ(Languages::GetNextLanguage(), L::German) << "not offered: stays";
  // Unlike the locale's display name, which is read ignoring case, a name given here must match
  // exactly. A name that is refused leaves the language as it was.
  Languages::SetLanguageByName("russian");
  EXPECT_EQ(current, L::German) << "names match exactly";
  Languages::SetLanguageByName("Russian");
  EXPECT_EQ(current, L::Russian);
  EXPECT_EQ(Languages::GetLanguageName(), "Russian");
  Languages::SetLanguageByName("German");
  EXPECT_EQ(current, L::Russian) << "only offered languages";
  // An empty manager brings detection back, and drops the lambdas before the local they refer to
  // is gone.
  Languages::SetManager({});

  Offer({L::Russian, L::German});
  // The offer has no English, so the main language is its first entry.
  EXPECT_EQ(Languages::GetMainLanguage(), L::Russian);
}

TEST_F(LanguagesTest, OverridesLocalStorageAndMuslimDevices) {
  for (Language l : {L::Belarusian, L::Latvian, L::Lithuanian, L::Ukrainian})
    EXPECT_EQ(Languages::GetOverrideLanguage(l), L::Russian);
  EXPECT_EQ(Languages::GetOverrideLanguage(L::Polish), L::Polish);

  KedoSettings::settings().localized_local_storage = {L::French, L::Polish};
  // The result is the place in the list: French 0, Polish 1. A language that isn't listed gives
  // -1, and so does None.
  EXPECT_EQ(Languages::IndexOfLocalStorage(L::Polish), 1);
  EXPECT_EQ(Languages::IndexOfLocalStorage(L::Russian), -1);
  EXPECT_EQ(Languages::IndexOfLocalStorage(L::None), -1);
  EXPECT_TRUE(Languages::IsLocalStorage(L::French));

  const std::pair<SystemLanguage, bool> muslim[] = {
      {SystemLanguage::Arabic, true},   {SystemLanguage::Indonesian, true},
      {SystemLanguage::Turkish, true},  {SystemLanguage::English, false},
      {SystemLanguage::Russian, false},
  };
  // Only the device language changes between rows, so the answer follows the device and not the
  // language the game is in.
  for (auto [device, expected] : muslim) {
    engine::SystemInfo::SetSystemLanguage(device);
    EXPECT_EQ(Languages::IsMuslim(), expected) << engine::EnumName(device);
  }
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  // Kazakh has no engine number, so it can only be recognised through the Android locale set on
  // the next line.
  engine::SystemInfo::SetSystemLanguage(SystemLanguage::Unknown);
  engine::detail::LocaleSettings::SetDefault("kk", "Kazakh");
  EXPECT_TRUE(Languages::IsMuslim());
}

TEST_F(LanguagesTest, TheLoadablesSpeakTheCurrentLanguageThroughTheirHook) {
  Offer({L::English, L::Russian});
  engine::SystemInfo::SetSystemLanguage(SystemLanguage::Russian);
  // The fixture runs no start-up hooks, so the loadables' hook has to reach Languages without
  // their help.
  EXPECT_EQ(LoadableHooks::CurrentLanguage(), L::Russian);
  EXPECT_EQ(NetworkReachabilityHandler::LangTextWaitNetworcConnection(),
            "Ожидание сетевого подключения");
  Language current = L::English;
  // Only the getter is needed, as nothing here sets a language. It refers to the local current, so
  // the manager is taken down again at the end.
  Languages::SetManager({[&] { return current; }, nullptr, nullptr});
  EXPECT_EQ(LoadableHooks::CurrentLanguage(), L::English) << "the manager's language wins";
  Languages::SetManager({});
}

}  // namespace
}  // namespace Kedo
