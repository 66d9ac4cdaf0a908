// The Java bridge: classes, objects, values, the player's activity, java/util/Locale, the
// vibration plug-in and the switches that make plug-ins fail.
#include <gtest/gtest.h>

#include "engine/android/java_class_registry.h"
#include "engine/android/locale_settings.h"
#include "engine/android/vibration_plugin.h"
#include "engine/testing/world.h"
#include "platform/android.h"
#include "platform/application.h"

namespace engine {
namespace {

using detail::JavaClassRegistry;
using detail::PluginFailure;
using detail::VibrationPlugin;

// Calls Java classes through AndroidJavaClass and AndroidJavaObject and compares the returned
// values, or the text of the exception. BridgeTest gives each test its own world with Android as
// the platform, and JavaError turns a throw into a string, so a call that succeeds reads as "".
// The plug-in's counts and failure switches are static state, and the last test checks that a new
// world starts with them cleared.
constexpr const char* kVibration = "com.veroruvuziv.nativevibration.Vibration";

// The message of the AndroidJavaException that `call` throws, or "" when it throws none.
template <class F>
std::string JavaError(F call) {
  // Only the bridge's own exception is caught; another type escapes and fails the test.
  try {
    call();
  } catch (const AndroidJavaException& e) {
    return e.what();
  }
  return "";
}

// The world is a member, so it is built before SetUp chooses the platform and lives until the test
// is over.
class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::SetPlatform(RuntimePlatform::Android); }
  testing::World world;
};

// Uses a class that the bridge does have, so the refusal can come only from the platform; the same
// lookup succeeds once Android is set again.
TEST_F(BridgeTest, OnlyAndroidHasTheBridge) {
  for (RuntimePlatform platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::IPhonePlayer}) {
    Application::SetPlatform(platform);
    EXPECT_NE(JavaError([] { AndroidJavaClass c("java/util/Locale"); }).find("only on Android"),
              std::string::npos);
    EXPECT_NE(
        JavaError([] { AndroidJavaObject o("java.util.Locale", "en"); }).find("only on Android"),
        std::string::npos);
  }
  Application::SetPlatform(RuntimePlatform::Android);
  EXPECT_EQ(JavaError([] { AndroidJavaClass c("java/util/Locale"); }), "");
}

// Messages name classes with dots even when the lookup used slashes. A missing method is reported
// with its argument types, so the argument 1 appears as int.
TEST_F(BridgeTest, MissingClassesMethodsAndFieldsFailAsJavaWould) {
  EXPECT_EQ(JavaError([] { AndroidJavaClass c("com/example/Missing"); }),
            "java.lang.ClassNotFoundException: com.example.Missing");
  AndroidJavaClass vibration(kVibration);
  EXPECT_EQ(JavaError([&] { vibration.CallStatic("Buzz", 1); }),
            "java.lang.NoSuchMethodError: com.veroruvuziv.nativevibration.Vibration.Buzz(int)");
  EXPECT_EQ(JavaError([&] { (void)vibration.GetStatic<int>("LEVEL"); }),
            "java.lang.NoSuchFieldError: com.veroruvuziv.nativevibration.Vibration.LEVEL");
  // A default-constructed object is the null reference.
  EXPECT_EQ(JavaError([] { AndroidJavaObject().Call("toString"); }),
            "java.lang.NullPointerException: toString on a null reference");
}

// Conversions may widen but not narrow: an int 7 reads as a long, while a long 7 is refused as an
// int although the value would fit. An empty JavaValue is Java's null.
TEST_F(BridgeTest, ValuesConvertLikeJavaAndRefuseOtherTypes) {
  EXPECT_EQ(JavaValue(7).As<std::int64_t>(), 7);  // int widens to long
  EXPECT_DOUBLE_EQ(JavaValue(1.5f).As<double>(), 1.5);
  EXPECT_TRUE(JavaValue().As<AndroidJavaObject>().isNull());
  EXPECT_EQ(JavaValue::LongArray({0, 20}).typeName(), "long[]");
  EXPECT_EQ(JavaError([] { (void)JavaValue(std::int64_t{7}).As<std::int32_t>(); }),
            "java.lang.ClassCastException: long cannot be cast to int");
  EXPECT_EQ(JavaError([] { (void)JavaValue("text").As<bool>(); }),
            "java.lang.ClassCastException: java.lang.String cannot be cast to boolean");
}

TEST_F(BridgeTest, PlayerClassHandsOutTheOneActivity) {
  AndroidJavaClass player(kAndroidPlayerClassName);
  const auto activity = player.GetStatic<AndroidJavaObject>("currentActivity");
  EXPECT_EQ(activity.className(), kAndroidActivityClassName);
  EXPECT_EQ(activity.Call<std::string>("getPackageName"), Application::identifier());
  // Equality here means the same Java object, so asking twice must not create a second activity.
  EXPECT_EQ(activity, player.GetStatic<AndroidJavaObject>("currentActivity"));
}

// The device-language query: Locale.getDefault().getDisplayLanguage(Locale.US).
std::string DefaultDisplayLanguage() {
  AndroidJavaClass locale("java/util/Locale");
  const auto current = locale.CallStatic<AndroidJavaObject>("getDefault");
  // The locale passed to getDisplayLanguage sets the language of the answer, so US gives English
  // names whatever the default is.
  const auto us = locale.GetStatic<AndroidJavaObject>("US");
  return current.Call<std::string>("getDisplayLanguage", us);
}

TEST_F(BridgeTest, LocaleNamesTheDefaultLanguageInEnglish) {
  struct Case {
    const char* code;
    const char* display;
    const char* expected;
  };
  // An empty display name leaves the bridge to find the name from the code; a given one is
  // returned as it is, which lets the last case use a made-up language.
  const Case cases[] = {{"kk", "", "Kazakh"},
                        {"hi", "", "Hindi"},
                        {"ru", "", "Russian"},
                        {"xx", "Klingon", "Klingon"}};
  for (const Case& c : cases) {
    detail::LocaleSettings::SetDefault(c.code, c.display);
    EXPECT_EQ(DefaultDisplayLanguage(), c.expected) << c.code;
  }
  detail::LocaleSettings::SetDefault("kk");
  AndroidJavaClass locale("java/util/Locale");
  EXPECT_EQ(locale.CallStatic<AndroidJavaObject>("getDefault").Call<std::string>("getLanguage"),
            "kk");
  // A locale built from its parts does not depend on the default, which is still "kk" here, and
  // toString joins language and country with an underscore.
  EXPECT_EQ(AndroidJavaObject("java.util.Locale", "fr", "CA").Call<std::string>("toString"),
            "fr_CA");
}

// Accepted calls are counted by method name and their vibrating time is added up; calls with
// arguments of the wrong type throw and must leave the counts alone.
TEST_F(BridgeTest, VibrationLogsAndCountsWhatItWasAskedFor) {
  AndroidJavaClass vibration(kVibration);
  vibration.CallStatic("Vibrate", std::int64_t{20});
  vibration.CallStatic("Vibrate", std::int64_t{30});
  vibration.CallStatic("VibratePattern", JavaValue::LongArray({0, 100, 50, 200}));
  vibration.CallStatic("Stop");
  EXPECT_EQ(VibrationPlugin::Count("Vibrate"), 2);
  EXPECT_EQ(VibrationPlugin::Count("VibratePattern"), 1);
  EXPECT_EQ(VibrationPlugin::Count("Stop"), 1);
  // A pattern alternates pauses and vibration, beginning with a pause. Of {0, 100, 50, 200} only
  // 100 and 200 are added, which makes 350 in total.
  EXPECT_EQ(VibrationPlugin::totalMilliseconds(), 20 + 30 + 100 + 200);
  EXPECT_TRUE(world.log.Contains("Vibration: Vibrate 20 ms"));
  EXPECT_NE(
      JavaError([&] { vibration.CallStatic("Vibrate", "long"); }).find("IllegalArgumentException"),
      std::string::npos);
  EXPECT_NE(JavaError([&] {
              vibration.CallStatic("VibratePattern", JavaArgs{JavaValue("x")});
            }).find("IllegalArgumentException"),
            std::string::npos);
  // Still 2, so the refused call above was not counted.
  EXPECT_EQ(VibrationPlugin::Count("Vibrate"), 2);
}

// ClassMissing already fails when the class is looked up, while CallThrows hands out the class and
// fails on the call.
TEST_F(BridgeTest, PluginsSwitchedToFailThrowAndCountNothing) {
  JavaClassRegistry::SetFailure(kVibration, PluginFailure::ClassMissing);
  EXPECT_EQ(JavaError([] { AndroidJavaClass c(kVibration); }),
            "java.lang.ClassNotFoundException: com.veroruvuziv.nativevibration.Vibration");

  JavaClassRegistry::SetFailure(kVibration, PluginFailure::CallThrows);
  AndroidJavaClass vibration(kVibration);
  EXPECT_NE(JavaError([&] {
              vibration.CallStatic("Vibrate", std::int64_t{20});
            }).find("java.lang.RuntimeException"),
            std::string::npos);
  EXPECT_EQ(VibrationPlugin::Count("Vibrate"), 0);

  JavaClassRegistry::SetFailure(kVibration, PluginFailure::None);
  // The object was made while calls were failing and works now, so the switch is read at each call
  // and not stored in the object.
  vibration.CallStatic("Vibrate", std::int64_t{20});
  EXPECT_EQ(VibrationPlugin::Count("Vibrate"), 1);
}

// A plain TEST without the fixture, because it needs two worlds one after the other. The inner
// block destroys the first, with a count and a failure switch still set, before the second is
// built.
TEST(BridgeResetTest, FailureSwitchesAndCountsDoNotLeakIntoTheNextWorld) {
  {
    testing::World world;
    Application::SetPlatform(RuntimePlatform::Android);
    AndroidJavaClass(kVibration).CallStatic("Stop");
    JavaClassRegistry::SetFailure(kVibration, PluginFailure::ClassMissing);
  }
  testing::World world;
  Application::SetPlatform(RuntimePlatform::Android);
  EXPECT_EQ(JavaClassRegistry::failure(kVibration), PluginFailure::None);
  EXPECT_EQ(VibrationPlugin::Count("Stop"), 0);
}

}  // namespace
}  // namespace engine
