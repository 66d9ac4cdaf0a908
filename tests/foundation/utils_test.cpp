// Collections, random picks, texts, stored times and the small shared helpers.
#include "foundation/utility/utils.h"

#include <gtest/gtest.h>

#include "engine/testing/world.h"
#include "foundation/settings/language.h"
#include "foundation/utility/buffer_manager.h"
#include "foundation/utility/random_list.h"
#include "foundation/utility/weighted_random.h"
#include "platform/datetime.h"
#include "platform/prefs.h"

namespace Kedo {
namespace {

// These tests cover small helpers whose results depend on chance, stored preferences or the clock.
// The fixture's world supplies those three, so a test can save and restore the random state, read
// back a preference or set the time. Where a result is random, the checks use what holds for any
// draw, such as a permutation, a range or a share within a tolerance. The texts and typed
// variables need no world and are tested without one.
class UtilsTest : public ::testing::Test {
 protected:
  engine::testing::World world;
};

TEST_F(UtilsTest, ShufflingOneElementDrawsNothing) {
  std::vector<int> one{7};
  // The state is kept so that the first value after the shuffle can be compared with the one drawn
  // from the untouched state; a hidden draw would make them differ.
  const auto before = engine::Random::GetState();
  Utils::ShuffleThis(one);
  EXPECT_EQ(one, std::vector<int>{7});
  const float next = engine::Random::value();
  engine::Random::SetState(before);
  EXPECT_EQ(engine::Random::value(), next) << "no draw was made";

  std::vector<int> many{1, 2, 3, 4, 5, 6};
  const auto copy = Utils::Shuffle(many, true);
  EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "a copy leaves the original";
  EXPECT_TRUE(std::is_permutation(copy.begin(), copy.end(), many.begin()));
}

TEST_F(UtilsTest, RandomPicksWalkForwardToAMatch) {
  const std::vector<int> values{1, 2, 3, 4, 5};
  // The start is random, so twenty rounds try different ones; from 5 the walk has to wrap round to
  // reach 4.
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(Utils::GetRandomElement(values, [](int v) { return v == 4; }), 4);
  // With no match the result is still a valid index, so the caller cannot tell from it that
  // nothing matched.
  const int start = Utils::GetRandomIndex(values, [](int) { return false; });
  EXPECT_GE(start, 0);
  EXPECT_LT(start, 5);
  const std::vector<int> empty;
  // An empty list throws, even with a condition that accepts anything, because there is no index
  // to return.
  EXPECT_THROW(Utils::GetRandomIndex(empty, [](int) { return true; }), engine::ArgumentException);
  EXPECT_THROW(Utils::GetRandomElement(empty), engine::ArgumentException);
}

TEST_F(UtilsTest, CopiesAndEnumerations) {
  EXPECT_EQ(Utils::CopyAndAddToEnd(std::vector<int>{}, 3), std::vector<int>{3});
  EXPECT_EQ(Utils::CopyAndRemoveAt(std::vector<int>{1, 2, 3}, 1), (std::vector<int>{1, 3}));
  // An index past the end removes nothing and gives back an equal copy.
  EXPECT_EQ(Utils::CopyAndRemoveAt(std::vector<int>{1, 2, 3}, 9), (std::vector<int>{1, 2, 3}));
  // Letter case is ignored, and a name that is not in the enumeration gives the second argument.
  EXPECT_EQ(Utils::ToEnum("rUsSiAn", Language::None), Language::Russian);
  EXPECT_EQ(Utils::ToEnum("Klingon", Language::English), Language::English);
  EXPECT_EQ(Utils::ConvertToString(std::vector<int>{5, 6}), "Length = 2\n0:\t5\n1:\t6");
  EXPECT_EQ(Utils::EnumerableToString(std::vector<std::string>{"a"}), "0:\ta");
}

TEST(UtilsTextTest, UnencodeHtmlDropsNumericReferences) {
  struct Case {
    const char* in;
    const char* out;
  };
  // References are removed, not decoded, so the apostrophe in Tom&#39;s is lost. One without
  // digits goes too, but without the closing semicolon the text is left alone.
  for (const Case& c :
       {Case{"Tom&#39;s bed", "Toms bed"}, Case{"&#1;&#2;x", "x"}, Case{"no refs", "no refs"},
        Case{"open &#12 end", "open &#12 end"}, Case{"a&#;b", "ab"}}) {
    EXPECT_EQ(Utils::UnencodeHtml(c.in), c.out) << c.in;
  }
  EXPECT_EQ(Utils::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Utils::Md5Sum("Good night"), Utils::Md5Sum("Good night"));
  EXPECT_EQ(Utils::Md5Sum("The quick brown fox jumps over the lazy dog"),
            "9e107d9d372bb6826bd81d3542a419d6");
}

TEST_F(UtilsTest, TheDeviceIdentifierIsMadeOnceAndSavedNextFrame) {
  const std::string uid = Utils::GetUID();
  EXPECT_EQ(uid.size(), 36u);
  // A random UUID is written in groups of 8, 4, 4, 4 and 12, 36 characters with the dashes, and
  // its version digit 4 stands at index 14.
  EXPECT_EQ(uid[14], '4');
  EXPECT_EQ(Utils::GetUID(), uid);
  // The preference can be read at once, as no frame has run yet.
  EXPECT_EQ(engine::Prefs::GetString("UID"), uid);
}

TEST_F(UtilsTest, StoredTimesRoundTripAndTellWhetherTimeHasPassed) {
  // A fixed offset keeps the local times below independent of the machine's time zone.
  engine::Clock::SetLocalOffsetForTests(180);
  engine::Clock::SetNow(engine::DateTime(2026, 12, 23, 20, 30, 0, engine::DateTimeKind::Local));
  EXPECT_TRUE(Utils::HasTimePassed("lastVisit", 1, true)) << "missing: the default";
  Utils::SetCurrentTimeToPref("lastVisit");
  const std::string text = engine::Prefs::GetString("lastVisit");
  EXPECT_EQ(text.front(), '-') << "the local flag is the top bit";
  const auto back = Utils::FromBinaryText(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, engine::Clock::Now());
  EXPECT_EQ(back->Kind(), engine::DateTimeKind::Local);

  EXPECT_FALSE(Utils::HasTimePassed("lastVisit", 1, true));
  // One day and one second later: enough for 1, but short of the two days asked for below.
  engine::Clock::SetNow(engine::DateTime(2026, 12, 24, 20, 30, 1, engine::DateTimeKind::Local));
  EXPECT_TRUE(Utils::HasTimePassed("lastVisit", 1, false));
  EXPECT_FALSE(Utils::HasTimePassed("lastVisit", engine::TimeSpan::FromDays(2), true));

  engine::Prefs::SetString("broken", "yesterday");
  // Text that cannot be read as a time is treated like a missing one, so the default decides.
  EXPECT_TRUE(Utils::HasTimePassed("broken", 1, true));
  EXPECT_FALSE(Utils::HasTimePassed("broken", 1, false));
}

TEST_F(UtilsTest, RandomListReplaysOneShuffledCycle) {
  RandomList<int> list{1, 2, 3};
  std::vector<int> first;
  for (int i = 0; i < 3; ++i) first.push_back(*list.Get());
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), std::vector<int>{1, 2, 3}.begin()));
  // The order drawn in the first three calls is repeated as it was, with no new shuffle between
  // cycles.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(*list.Get(), first[static_cast<size_t>(i % 3)]);
  EXPECT_FALSE(RandomList<int>().Get());
}

TEST_F(UtilsTest, WeightedDrawsFollowTheWeights) {
  // Without weights there is no index to draw, and -1 says so; check for it before indexing.
  EXPECT_EQ(WeightedRandom::PrecalculatedRandomW({}), -1);
  const auto lookups = WeightedRandom::CalcLookups({1.0f, 3.0f});
  // The table holds running sums divided by the total: 1 / 4 = 0.25, then (1 + 3) / 4 = 1.
  EXPECT_FLOAT_EQ(lookups[0], 0.25f);
  EXPECT_FLOAT_EQ(lookups[1], 1.0f);
  int second = 0;
  // A draw above 0.25 picks index 1, so about 3000 of the 4000 should.
  for (int i = 0; i < 4000; ++i) second += WeightedRandom::PrecalculatedRandomW(lookups) == 1;
  EXPECT_NEAR(second / 4000.0, 0.75, 0.05);
  // A table whose last value stays below 1 (rounding): higher draws land on the last index.
  for (int i = 0; i < 200; ++i) {
    const int index = WeightedRandom::PrecalculatedRandomW({0.5f, 0.9f});
    EXPECT_TRUE(index == 0 || index == 1);
  }
}

TEST(BufferManagerTest, TypedValuesAndTheTableGoingAway) {
  EXPECT_EQ(BufferManager::GetVar<int>("room", 5), 5);
  BufferManager::SetVar("room", 3);
  EXPECT_EQ(BufferManager::GetVar<int>("room"), 3);
  // Asking for the wrong type returns the given default and does not throw.
  EXPECT_EQ(BufferManager::GetVar<std::string>("room", "none"), "none")
      << "a value of another type";
  BufferManager::RemoveVar("room");
  // The table existed only for its entries, so removing the last one removes the table as well.
  EXPECT_FALSE(BufferManager::exists());
}

}  // namespace
}  // namespace Kedo
