// A component with a field of every kind a file can set, for the scene and template tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/testing/world.h"
#include "platform/objects.h"
#include "platform/resources.h"

namespace engine::testing {

enum class LampMode { Off, On, Blink };
}  // namespace engine::testing

NL_ENUM_NAMES(engine::testing::LampMode, Off, On, Blink);

namespace engine::testing {

struct Schedule {
  float start = 0.0f;
  float end = 0.0f;
  void Fields(FieldVisitor& v) {
    v("start", start);
    v("end", end);
  }
};

inline std::vector<std::string>& LampLog() {
  static std::vector<std::string> log;
  return log;
}

class Lamp : public Behaviour {
 public:
  int brightness = 0;
  std::string label;
  Vector2 offset;
  Color tint = Color::white();
  LampMode mode = LampMode::Off;
  Ref<GameObject> bed;
  Ref<Lamp> twin;
  std::vector<int> steps;
  AssetRef<GameObject> prefab;
  Schedule schedule;
  SceneEvent<> onSwitch;
  bool woke = false;

  void Awake() override {
    woke = true;
    LampLog().push_back("Awake " + name() + " in " + gameObject()->scene().name());
  }
  void Start() override { LampLog().push_back("Start " + name()); }
  void OnDestroy() override { LampLog().push_back("OnDestroy " + name()); }
  void SwitchOn() { LampLog().push_back("SwitchOn " + name()); }
  void SetBrightness(int value) { brightness = value; }

  void Fields(FieldVisitor& v) override {
    v("brightness", brightness);
    v("label", label);
    v("offset", offset);
    v("tint", tint);
    v("mode", mode);
    v("bed", bed);
    v("twin", twin);
    v("steps", steps);
    v("prefab", prefab);
    v("schedule", schedule);
    v("onSwitch", onSwitch);
  }
  void Messages(MessageTable& t) override {
    t.Add("SwitchOn", &Lamp::SwitchOn);
    t.Add("SetBrightness", &Lamp::SetBrightness);
  }
};

class EveningRecord : public ScriptableObject {
 public:
  std::string title;
  int rooms = 0;
  Schedule schedule;
  void Fields(FieldVisitor& v) override {
    v("title", title);
    v("rooms", rooms);
    v("schedule", schedule);
  }
};

NL_REGISTER_COMPONENT(Lamp, "test");

inline std::string FixtureAssets() { return std::string(NIGHTLIGHT_TEST_FIXTURES) + "/scenes"; }

// A world on the fixture assets that opens with the given scene (an empty one when the name is
// not in the fixtures' build).
inline WorldOptions FixtureWorld(std::string sceneName = "TestScene") {
  WorldOptions o;
  o.assetsDir = FixtureAssets();
  o.sceneName = std::move(sceneName);
  return o;
}

}  // namespace engine::testing
