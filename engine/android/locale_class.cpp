// java/util/Locale: getDefault(), the US constant and getDisplayLanguage, enough for the game
// to name a device language that has no engine number.
#include <mutex>

#include "engine/android/java_class_registry.h"
#include "engine/android/locale_settings.h"
#include "engine/core/device/language_table.h"
#include "platform/device.h"
#include "platform/static_state.h"

namespace engine::detail {
namespace {

struct Settings {
  std::string code;         // empty: from the desktop locale
  std::string displayName;  // empty: from the code
};
// Guards `settings`, which tests may change while another thread asks for the default locale.
std::mutex mutex;
Settings settings;

NL_STATIC_RESET([] {
  std::lock_guard lock(mutex);
  settings = {};
});

// One locale with its values fixed at construction: a later SetDefault changes what getDefault
// returns next, not objects already handed out.
class Locale : public SimulatedJavaObject {
 public:
  Locale(std::string language, std::string region, std::string displayName)
      : language_(std::move(language)),
        region_(std::move(region)),
        displayName_(std::move(displayName)) {}

  JavaValue Call(const std::string& className, const std::string& method,
                 const JavaArgs& args) override {
    // Display names are known in English only, which is what the game asks for.
    if (method == "getDisplayLanguage" && args.size() <= 1) return displayName_;
    if (method == "getLanguage" && args.empty()) return language_;
    if (method == "getCountry" && args.empty()) return region_;
    // Joins the parts only when there is a region: "en" and "US" give "en_US", while "kk" without
    // a region gives "kk" and no trailing underscore.
    if (method == "toString" && args.empty())
      return region_.empty() ? language_ : language_ + "_" + region_;
    return SimulatedJavaObject::Call(className, method, args);
  }

 private:
  std::string language_, region_, displayName_;
};

std::string EnglishName(const std::string& code) {
  const LanguageCode* entry = FindLanguageCode(code);
  // A code missing from the table is its own name, so a caller still has something to show.
  return entry ? entry->englishName : code;
}

class LocaleClass : public SimulatedJavaClass {
 public:
  LocaleClass() : SimulatedJavaClass("java.util.Locale") {}

  JavaValue CallStatic(const std::string& method, const JavaArgs& args) override {
    if (method != "getDefault" || !args.empty())
      return SimulatedJavaClass::CallStatic(method, args);
    LocaleParts parts = SplitLocaleName(SystemInfo::DesktopLocaleName());
    std::string display;
    {
      std::lock_guard lock(mutex);
      // A configured code replaces the region as well, so the desktop's region is not paired with
      // it: desktop en and US with code "kk" gives "kk" and an empty region.
      if (!settings.code.empty()) parts = {settings.code, ""};
      display = settings.displayName;
    }
    // Comes after the override, so the name is looked up for the language actually chosen. With
    // "kk" and no display name, the table is asked for "kk", not for the desktop language.
    if (display.empty()) display = EnglishName(parts.language);
    return Wrap(std::make_shared<Locale>(parts.language, parts.region, display));
  }

  JavaValue GetStatic(const std::string& field) override {
    // Each read makes a new object with fixed values; neither the desktop locale nor the settings
    // affect it.
    if (field == "US") return Wrap(std::make_shared<Locale>("en", "US", "English"));
    if (field == "ENGLISH") return Wrap(std::make_shared<Locale>("en", "", "English"));
    return SimulatedJavaClass::GetStatic(field);
  }

  std::shared_ptr<SimulatedJavaObject> New(const JavaArgs& args) override {
    // Takes a language, or a language and a region; any other count is left to the base class.
    if (args.empty() || args.size() > 2) return SimulatedJavaClass::New(args);
    const std::string language = Arg<std::string>("<init>", args, 0);
    const std::string region = args.size() == 2 ? Arg<std::string>("<init>", args, 1) : "";
    return std::make_shared<Locale>(language, region, EnglishName(language));
  }
};

NL_JAVA_CLASS(LocaleClass, "java/util/Locale");

}  // namespace

void LocaleSettings::SetDefault(const std::string& languageCode,
                                const std::string& displayLanguage) {
  std::lock_guard lock(mutex);
  // Both values change under one lock, so getDefault cannot pair a new code with an old name.
  settings = {languageCode, displayLanguage};
}

}  // namespace engine::detail
