// Shared pieces of the animation tests: the fixture assets, a component that records the
// calls clip events make, and a stand-in sprite loader (the fixture sprites are empty files).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite_assets.h"
#include "engine/testing/world.h"
#include "platform/animation.h"
#include "platform/objects.h"
#include "platform/rendering.h"

namespace engine::testing {

class EventRecorder : public Behaviour {
 public:
  std::vector<std::string> calls;

  void f_Blink() { calls.push_back("blink"); }
  void f_PlaySound(int index) { calls.push_back("sound " + std::to_string(index)); }
  void f_Speed(float speed) { calls.push_back("speed " + std::to_string(speed).substr(0, 3)); }
  void f_Say(std::string text) { calls.push_back("say " + text); }
  void f_Done() { calls.push_back("done"); }
  void f_InBadP() { calls.push_back("in bed"); }

  void Messages(MessageTable& t) override {
    Behaviour::Messages(t);
    t.Add("f_Blink", &EventRecorder::f_Blink);
    t.Add("f_PlaySound", &EventRecorder::f_PlaySound);
    t.Add("f_Speed", &EventRecorder::f_Speed);
    t.Add("f_Say", &EventRecorder::f_Say);
    t.Add("f_Done", &EventRecorder::f_Done);
    t.Add("f_InBadP", &EventRecorder::f_InBadP);
  }
};

inline WorldOptions AnimWorld() {
  WorldOptions o;
  o.assetsDir = std::string(NIGHTLIGHT_TEST_FIXTURES) + "/anim";
  o.sceneName = "Empty";
  return o;
}

// Sprites for the fixtures: each ".testsprite" file becomes a 1x1 sprite named like the file.
inline void RegisterTestSpriteLoader() {
  Resources::RegisterLoader(
      typeid(Sprite), {".testsprite"}, [](const std::string&, const std::string& name) {
        // The resource cache owns what a loader returns: a sprite with a texture of its own.
        Sprite* sprite = detail::SpriteAssets::Make(std::make_unique<Texture2D>(1, 1),
                                                    Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f), 100.0f);
        sprite->SetName(name);
        return static_cast<Object*>(sprite);
      });
}

// A kid like the rooms have: an animator on the root, a body and a toy with a renderer.
struct Kid {
  GameObject* root;
  Animator* animator;
  EventRecorder* recorder;
  Transform* body;
  SpriteRenderer* toy;
};

inline Kid MakeKid(const char* controller = "Animators/Kid/kid") {
  Kid kid{};
  kid.root = GameObject::Create("Kid");
  kid.body = GameObject::Create("Body")->transform();
  kid.body->SetParent(kid.root->transform(), false);
  GameObject* toy = GameObject::Create("Toy");
  toy->transform()->SetParent(kid.root->transform(), false);
  kid.toy = toy->AddComponent<SpriteRenderer>();
  kid.recorder = kid.root->AddComponent<EventRecorder>();
  kid.animator = kid.root->AddComponent<Animator>();
  kid.animator->SetRuntimeAnimatorController(
      Resources::Load<RuntimeAnimatorController>(controller));
  return kid;
}

}  // namespace engine::testing
