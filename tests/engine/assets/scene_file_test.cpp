// Scene and template files: every kind of field, references, template instances with
// overrides, and broken files that still load what they can.
#include "engine/core/assets/scene_file.h"

#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "tests/engine/assets/lamp.h"

namespace engine {
namespace {

using testing::Lamp;

// Loads scene files into a world and compares the resulting objects with what the files say,
// including files with mistakes in them. Most tests load a named scene through SceneManager, then
// find objects by path and read their Lamp components; the last one passes JSON text directly to
// the parser and builder. Problems go to the world's log with the file name in front, so the log
// is checked along with the objects. LampLog is shared by the whole process, so the fixture
// empties it once the world is open.
class SceneFileTest : public ::testing::Test {
 protected:
  SceneFileTest() : world(testing::FixtureWorld("Start")) { testing::LampLog().clear(); }
  testing::World world;
};

TEST_F(SceneFileTest, ReadsEveryKindOfField) {
  // Called outside a frame, the load is finished on return, so the objects can be looked up at
  // once.
  SceneManager::LoadScene("Nursery");
  GameObject* room = GameObject::Find("Room");
  ASSERT_NE(room, nullptr) << world.log.Dump();
  EXPECT_EQ(room->tag(), "Respawn");
  EXPECT_EQ(room->layer(), 3);
  EXPECT_EQ(room->transform()->localPosition(), (Vector3{1, 2, 0}));
  EXPECT_NEAR(room->transform()->localEulerAngles().z, 90.0f, 1e-3f);
  EXPECT_EQ(room->transform()->localScale(), (Vector3{2, 2, 1}));

  auto* lamp = room->GetComponent<Lamp>();
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->brightness, 7);
  EXPECT_EQ(lamp->label, "night light");
  EXPECT_EQ(lamp->offset, (Vector2{0.5f, -1}));
  // Channels given as bytes are divided by 255, so 128 becomes about 0.502 and not 0.5.
  EXPECT_EQ(lamp->tint, (Color{1, 128 / 255.0f, 0, 128 / 255.0f}));
  EXPECT_EQ(lamp->mode, testing::LampMode::Blink);
  GameObject* bed = GameObject::Find("Room/Bed");
  EXPECT_EQ(lamp->bed.get(), bed);
  // Both fields lead to the same bed, one as the object and one as its Lamp: the field's type
  // decides which of the two a reference gives.
  EXPECT_EQ(lamp->twin.get(), bed->GetComponent<Lamp>());
  EXPECT_EQ(lamp->steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(lamp->schedule.start, 19.5f);
  EXPECT_EQ(lamp->schedule.end, 7.0f);
  ASSERT_TRUE(lamp->prefab);
  EXPECT_EQ(lamp->prefab->name(), "Ball");

  EXPECT_FALSE(bed->GetComponent<Lamp>()->enabled());
  EXPECT_TRUE(bed->GetComponent<Lamp>()->woke) << "a disabled behaviour still wakes";
  EXPECT_EQ(GameObject::Find("Room/Shelf"), nullptr) << "inactive objects are not found";
  EXPECT_NE(room->transform()->Find("Shelf"), nullptr);

  EXPECT_EQ(GameObject::Find("Window")->layer(), 5) << "layers may be named";
  // The cast gives null for a plain Transform, so it also proves which kind of transform the file
  // asked for.
  auto* window = dynamic_cast<RectTransform*>(GameObject::Find("Window")->transform());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->anchorMax(), (Vector2{1, 1}));
  EXPECT_EQ(window->sizeDelta(), (Vector2{10, 20}));
  // Complaints carry the file's name, so a count of zero means that none of the fields was
  // rejected.
  EXPECT_EQ(world.log.Count("Nursery"), 0) << world.log.Dump();
}

TEST_F(SceneFileTest, SceneWiredEventsCallByName) {
  SceneManager::LoadScene("Nursery");
  auto* lamp = GameObject::Find("Room")->GetComponent<Lamp>();
  int fromCode = 0;
  lamp->onSwitch.AddListener([&] { ++fromCode; });
  lamp->onSwitch.Invoke();
  // This call and the SwitchOn below are wired in the scene file and find their methods through
  // the names in Lamp::Messages.
  EXPECT_EQ(GameObject::Find("Room/Bed")->GetComponent<Lamp>()->brightness, 3);
  EXPECT_EQ(testing::LampLog().back(), "SwitchOn Room");
  EXPECT_EQ(fromCode, 1);
  // Removes only listeners added in code: the counter stays at 1, while both calls from the file
  // remain.
  lamp->onSwitch.RemoveAllListeners();
  lamp->onSwitch.Invoke();
  EXPECT_EQ(fromCode, 1);
  EXPECT_EQ(lamp->onSwitch.persistentCalls().size(), 2u);
}

TEST_F(SceneFileTest, TemplateInstancesTakeOverridesAndKeepTheirInnerReferences) {
  SceneManager::LoadScene("Nursery");
  GameObject* ball = GameObject::Find("Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->transform()->localPosition(), (Vector3{4, 0, 0}));
  auto* lamp = ball->GetComponent<Lamp>();
  // The instance overrides brightness with 9 while the template keeps its 2, as checked at the
  // end; writing overrides into the shared template would change later instances too.
  EXPECT_EQ(lamp->brightness, 9);
  EXPECT_EQ(lamp->label, "ball") << "fields not overridden come from the template";
  EXPECT_EQ(lamp->bed.get(), GameObject::Find("Ball/Knob"))
      << "points into the instance, not the template";
  EXPECT_EQ(GameObject::Find("Ball/Knob")->GetComponent<Lamp>()->label, "knob");

  GameObject* templ = Resources::Load<GameObject>("toys/ball");
  ASSERT_NE(templ, nullptr);
  EXPECT_EQ(templ->GetComponent<Lamp>()->brightness, 2) << "the template itself is untouched";
  EXPECT_FALSE(templ->GetComponent<Lamp>()->woke);
}

TEST_F(SceneFileTest, AMalformedFileIsLoggedAndGivesAnEmptyScene) {
  SceneManager::LoadScene("Broken");
  // The scene still becomes active under its own name although nothing could be read from its
  // file.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Broken");
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "scenes/Broken.scene.json: malformed JSON"));
}

TEST_F(SceneFileTest, MistakesAreLoggedWithFileObjectAndKeyAndTheRestLoads) {
  SceneManager::LoadScene("Mistakes");
  // Each message goes on with the object's name and then the component and field. An entry that is
  // not an object has no name, so its index stands in, as in \"[3]\".
  const std::string f = "scenes/Mistakes.scene.json: ";
  for (const std::string& expected : {
           f + "Odd: colour: unknown key",
           f + "Odd: components[0]: unknown component \"NoSuchComponent\"",
           f + "Odd: Lamp.brightness: expected a number",
           f + "Odd: Lamp: Lamp has no field \"nosuch\"",
           f + "Odd: Lamp.mode: unknown value \"Dim\"",
           f + "Odd: Lamp.bed: no object \"Nowhere\"",
           f + "Odd: Lamp.steps[1]: expected a number",
           f + "Odd: Lamp.prefab: no resource \"toys/missing\"",
           f + "Lost: template: no template \"toys/missing\"",
           f + "[3]: expected an object",
           f + "Pointer: Lamp.twin: Transform is not a engine.testing.Lamp",
           std::string("scenes/Mistakes.scene.json: 2 objects are named \"Twin\"; references use "
                       "the first"),
       }) {
    EXPECT_TRUE(world.log.Contains(expected)) << "missing: " << expected << "\n"
                                              << world.log.Dump();
  }
  EXPECT_EQ(GameObject::Find("Good")->GetComponent<Lamp>()->brightness, 5);
  auto* odd = GameObject::Find("Odd")->GetComponent<Lamp>();
  ASSERT_NE(odd, nullptr) << "a component with bad fields still loads";
  // A value of the wrong type leaves the field at its default, which is 0 for brightness.
  EXPECT_EQ(odd->brightness, 0);
  // The bad element becomes 0 and keeps its place; dropping it would move the 3 to index 1.
  EXPECT_EQ(odd->steps, (std::vector<int>{1, 0, 3}));
  // Without its template the object is not created at all, unlike Odd, which only loses the bad
  // parts.
  EXPECT_EQ(GameObject::Find("Lost"), nullptr);
  EXPECT_EQ(GameObject::Find("Pointer")->GetComponent<Lamp>()->bed.get(),
            SceneManager::GetActiveScene().GetRootGameObjects()[2])
      << "the first of the two objects named Twin";
}

TEST_F(SceneFileTest, NamesTheFileSystemRefusesAreOneErrorNotACrash) {
  // Common file systems limit one name to 255 bytes, so asking about a name of 300 makes the
  // system call itself fail instead of answering \"not found\".
  const std::string tooLong(300, 'n');
  struct Case {
    std::string object;
    const char* logged;
  };
  // The long name is tried as a template's file, as a folder in the middle of a path and as an
  // asset field, because each can reach the file system in its own way.
  const Case cases[] = {
      {R"({"name": "Long", "template": ")" + tooLong + R"("})", "Long: template: no template \""},
      {R"({"name": "Deep", "template": "toys/)" + tooLong + R"(/ball"})",
       "Deep: template: no template \"toys/"},
      {R"({"name": "Asset", "components": [{"type": "Lamp", "fields": {"prefab": ")" + tooLong +
           R"("}}]})",
       "Asset: Lamp.prefab: no resource \""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // The cases share one world, so earlier messages must go before this case's errors are
    // counted.
    world.log.Clear();
    auto parsed = detail::SceneFile::Parse(R"({"objects": [)" + c.object + "]}", "long.scene.json");
    // The JSON itself is well formed; the trouble appears only when BuildScene looks for the
    // files.
    ASSERT_NE(parsed, nullptr);
    // The built roots are destroyed at once so that no case leaves objects to the next.
    for (GameObject* root : detail::SceneFile::BuildScene(*parsed, "long.scene.json"))
      Object::DestroyImmediate(root);
    EXPECT_TRUE(world.log.Contains(LogType::Error, "long.scene.json: " + std::string(c.logged)))
        << world.log.Dump();
    EXPECT_TRUE(world.log.Contains(LogType::Warning, "File name too long")) << world.log.Dump();
    int errors = 0;
    // The comparison adds 1 for an error and 0 otherwise. The system's own message is a warning
    // and is not counted.
    for (const LogMessage& m : world.log.messages()) errors += m.type == LogType::Error;
    EXPECT_EQ(errors, 1) << world.log.Dump();
  }
}

}  // namespace
}  // namespace engine
