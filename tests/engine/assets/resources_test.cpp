// Resources: text, records, templates, folders, and paths that must not leave the folder.
#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "tests/engine/assets/lamp.h"

namespace engine {
namespace {

// Loads assets from the fixture folder by path and checks what comes back, what stays cached and
// what unloading destroys. Each test gets a fresh World on those assets, and its log holds the
// reasons for failed loads. A loaded asset is shared: the same path gives the same pointer until
// its folder is unloaded, after which a new Load reads it again. The last test looks up registered
// types by module and name instead of files.
class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() : world(testing::FixtureWorld()) {}
  testing::World world;
};

TEST_F(ResourcesTest, LoadsTextRecordsAndTemplatesAndCachesThem) {
  auto* phrase = Resources::Load<TextAsset>("records/phrase");
  ASSERT_NE(phrase, nullptr);
  EXPECT_EQ(phrase->text(), "Good night");
  EXPECT_EQ(phrase->name(), "phrase");
  EXPECT_EQ(Resources::Load<TextAsset>("records/phrase"), phrase);

  auto* evening = Resources::Load<testing::EveningRecord>("records/evening");
  ASSERT_NE(evening, nullptr);
  EXPECT_EQ(evening->title, "Evening");
  EXPECT_EQ(evening->rooms, 10);
  EXPECT_EQ(evening->schedule.end, 21.0f);

  auto* ball = Resources::Load<GameObject>("toys/ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->isDetached());
  EXPECT_EQ(FindObjectsOfType<testing::Lamp>(true).size(), 0u) << "templates are not in any scene";
  // The template's bed field points at its own child. Instantiate has to redirect it to the copy's
  // child, or each copy would share the template's object.
  GameObject* copy = Instantiate(ball);
  EXPECT_EQ(copy->GetComponent<testing::Lamp>()->bed.get(),
            copy->transform()->GetChild(0)->gameObject());
}

TEST_F(ResourcesTest, MissingBrokenAndEscapingPathsGiveNull) {
  EXPECT_EQ(Resources::Load<TextAsset>("records/none"), nullptr);
  EXPECT_EQ(Resources::Load<testing::EveningRecord>("records/broken"), nullptr);
  EXPECT_TRUE(world.log.Contains(LogType::Error, "broken.asset.json: malformed JSON: "));
  EXPECT_EQ(Resources::Load<TextAsset>("../build"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("/etc/passwd"), nullptr);
  // This path begins inside the folder and climbs out later: the first \"..\" cancels records, the
  // second leaves the root. Looking only at the start of the path would miss it.
  EXPECT_EQ(Resources::Load<TextAsset>("records/../../build"), nullptr);
  EXPECT_TRUE(world.log.Contains(LogType::Warning, "Resources: refused the path \"../build\""));
}

TEST_F(ResourcesTest, LoadAllWalksTheFolderInPathOrder) {
  auto texts = Resources::LoadAll<TextAsset>("records");
  ASSERT_EQ(texts.size(), 3u);  // the two .asset.json files read as text too
  // Only the last extension is dropped, so broken.asset.json is named broken.asset. It loads here
  // because reading it as text parses no JSON.
  EXPECT_EQ(texts[0]->name(), "broken.asset");
  EXPECT_EQ(texts[2]->name(), "phrase");
  EXPECT_EQ(Resources::LoadAll<GameObject>("").size(), 1u);
  EXPECT_TRUE(Resources::LoadAll<GameObject>("nowhere").empty());
}

TEST_F(ResourcesTest, UnloadFolderDestroysOnlyThatFolderAndLoadsAgainOnRequest) {
  auto* phrase = Resources::Load<TextAsset>("records/phrase");
  auto* ball = Resources::Load<GameObject>("toys/ball");
  ASSERT_NE(phrase, nullptr);
  Ref<TextAsset> held(phrase);
  AssetRef<TextAsset> field("records/phrase");
  // Resolves the reference while the asset is loaded, so the check after the unload shows that it
  // does not keep the destroyed object.
  ASSERT_EQ(field.get(), phrase);
  EXPECT_EQ(Resources::UnloadFolder("record"), 0);  // a prefix of a name is not its folder
  // The result counts destroyed assets: only phrase was loaded from records, hence 1. A trailing
  // slash is accepted.
  EXPECT_EQ(Resources::UnloadFolder("records/"), 1);
  EXPECT_FALSE(held);
  EXPECT_EQ(field.get(), nullptr);
  // The same pointer as before shows that the other folder's cache entry survived.
  EXPECT_EQ(Resources::Load<GameObject>("toys/ball"), ball);
  // Compared by its text and not by address, since the old object is gone and its memory may be
  // used again.
  auto* again = Resources::Load<TextAsset>("records/phrase");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->text(), "Good night");
  EXPECT_EQ(Resources::UnloadFolder(""), 0);
}

struct Offer {
  virtual ~Offer() = default;
  virtual int priority() const = 0;
};
struct RateOffer : Offer {
  int priority() const override { return 50; }
};
// Lists RateOffer under Offer for the module \"custom\", which lets the test below create one
// without naming the class.
NL_MARK_TYPE(Offer, RateOffer, "custom");

TEST_F(ResourcesTest, TypesAreFoundByModuleAndName) {
  EXPECT_EQ(ComponentRegistry::Find("test", "Lamp"), &ComponentTypeOf<testing::Lamp>());
  EXPECT_EQ(ComponentRegistry::Find("custom", "Lamp"), nullptr);
  // The full name, with dots for the namespaces, needs no module; the short name is found only
  // together with the right one.
  EXPECT_EQ(ComponentRegistry::Find("engine.testing.Lamp"), &ComponentTypeOf<testing::Lamp>());
  auto offers = MarkedTypes<Offer>::InModule("custom");
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].name, "RateOffer");
  EXPECT_EQ(offers[0].create()->priority(), 50);
  EXPECT_TRUE(MarkedTypes<Offer>::InModule("video").empty());
}

}  // namespace
}  // namespace engine
