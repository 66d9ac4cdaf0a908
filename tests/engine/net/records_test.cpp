// Records as JSON (written in field order, read back ignoring unknown members) and from XML,
// free-form JSON as a dictionary, and the errors of bad input.
#include "platform/records.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/testing/world.h"
#include "platform/objects/enum_names.h"

namespace engine::records_test {
// Checks how structs become JSON and are read back from JSON or XML, and how free-form JSON turns
// into typed values. Each record lists its fields once in a Fields method, and that one list
// serves both writing and reading, so its names and order define the format. Reading yields an
// empty result on bad input, with an error text and a log line that name the record, and the field
// where one is at fault. The tests that provoke errors create a world first, and some of them
// count its log lines.
enum class Weekday { Sunday, Monday, Tuesday };
}
// With the names registered, a reader accepts "Tuesday" as well as a number; the writer puts out
// the number, 2 for Tuesday.
NL_ENUM_NAMES(engine::records_test::Weekday, Sunday, Monday, Tuesday);

namespace engine {
namespace {

using records_test::Weekday;

// One entry of a text table. The strings given in Fields, not the C++ member names, are what JSON
// members, XML attributes and XML child elements are matched against.
struct LocalTextData {
  std::string key;
  std::string text;
  void Fields(FieldVisitor& v) {
    v("key", key);
    v("text", text);
  }
};

// The type's name matters for XML, where the root element must be spelled exactly like it,
// including case.
struct LocalizationText {
  std::vector<LocalTextData> data;
  void Fields(FieldVisitor& v) { v("data", data); }
};

// Covers the kinds of field a record can hold: numbers of several widths, text, an enumeration, a
// vector, a colour, a nested record and a list. The initial values are what remains when the input
// has no such member.
struct Evening {
  int id = -1;
  std::int64_t targetTime = 0;
  float volume = 0.5f;
  double share = 0.25;
  bool sound = true;
  std::string title = "Good night";
  Weekday day = Weekday::Sunday;
  Vector3 where;
  Color tint = Color(1, 1, 1, 1);
  LocalTextData caption;
  std::vector<int> counts;
  unsigned char level = 0;
  // The JSON text follows the order of these calls, and a test below compares the whole text, so
  // moving a line here changes the expected string.
  void Fields(FieldVisitor& v) {
    v("id", id);
    v("targetTime", targetTime);
    v("volume", volume);
    v("share", share);
    v("sound", sound);
    v("title", title);
    v("day", day);
    v("where", where);
    v("tint", tint);
    v("caption", caption);
    v("counts", counts);
    v("level", level);
  }
};

TEST(JsonRecordTest, WritesFieldsInDeclarationOrderCompactOrIndented) {
  // The quotes inside the second text must come out escaped, or the JSON would end the string
  // early.
  LocalizationText table{{{"hello", "Hi"}, {"bye", "Good \"night\""}}};
  EXPECT_EQ(JsonRecord::ToJson(table),
            R"({"data":[{"key":"hello","text":"Hi"},{"key":"bye","text":"Good \"night\""}]})");
  LocalTextData entry{"k", "t"};
  EXPECT_EQ(JsonRecord::ToJson(entry, true), "{\n    \"key\": \"k\",\n    \"text\": \"t\"\n}");

  Evening evening;
  // 0.1f is not exactly 0.1, and widened to double it would print as 0.10000000149011612. The
  // writer is expected to give the short text 0.1, which still reads back as the same float.
  evening.volume = 0.1f;
  evening.day = Weekday::Tuesday;
  EXPECT_EQ(
      JsonRecord::ToJson(evening),
      R"({"id":-1,"targetTime":0,"volume":0.1,"share":0.25,"sound":true,"title":"Good night","day":2,)"
      R"("where":[0.0,0.0,0.0],"tint":[1.0,1.0,1.0,1.0],"caption":{"key":"","text":""},"counts":[],"level":0})");
}

TEST(JsonRecordTest, ReadsBackWhatItWroteAndIgnoresUnknownMembers) {
  Evening written;
  written.id = 1499;
  // Needs more than 32 bits, so a detour through int would show up in the comparison.
  written.targetTime = 1767225600123;
  written.volume = 0.75f;
  written.sound = false;
  written.title = "Спокойной ночи";
  written.day = Weekday::Monday;
  written.where = Vector3(1, 2, 3);
  written.caption = {"moon", "Moon"};
  written.counts = {3, 1, 2};
  // Fits an unsigned byte but lies above 127, so treating the field as signed would change it.
  written.level = 200;
  const auto read = JsonRecord::FromJson<Evening>(JsonRecord::ToJson(written));
  ASSERT_TRUE(read);
  // Evening has no equality operator, so the two records are compared through their JSON text.
  EXPECT_EQ(JsonRecord::ToJson(*read), JsonRecord::ToJson(written));

  // Overwriting starts from an existing record, so the old key shows whether a member missing from
  // the input was left alone.
  LocalTextData entry{"keep", "old"};
  ASSERT_TRUE(
      JsonRecord::FromJsonOverwrite(R"({"text":"new","extra":{"deep":[1,2]},"key2":5})", entry));
  EXPECT_EQ(entry.key, "keep");  // absent members leave the field alone
  EXPECT_EQ(entry.text, "new");
  const auto named =
      JsonRecord::FromJson<Evening>(R"({"day":"Tuesday","caption":{"key":"a","more":1}})");
  ASSERT_TRUE(named);
  EXPECT_EQ(named->day, Weekday::Tuesday);
  // Unknown members are skipped inside nested records too: "more" does no harm to the caption.
  EXPECT_EQ(named->caption.key, "a");
}

TEST(JsonRecordTest, BadInputFailsWithOneClearLogLine) {
  testing::World world;
  struct Case {
    const char* name;
    std::string json;
    const char* errorPart;
  };
  // The list runs from broken syntax through wrong types to the limits. The 200 nested arrays must
  // fail on depth and not on "expected a JSON object", so the depth limit applies before the
  // root's type is looked at. In the last case the title alone has kMaxBytes characters, and the
  // 12 characters around it take the text over the limit.
  const Case cases[] = {
      {"malformed", R"({"id": 3,,})", "malformed JSON"},
      {"truncated", R"({"data":[{"key":"a","te)", "malformed JSON"},
      {"empty", "", "malformed JSON"},
      {"not an object", "[1,2]", "expected a JSON object"},
      {"text for a number", R"({"id":"three"})", "id: expected a number"},
      {"fraction for an integer", R"({"id":1.5})", "id: expected a whole number in range"},
      {"out of range", R"({"level":300})", "level: expected a whole number in range"},
      {"number for a record", R"({"caption":7})", "caption: expected an object"},
      {"wrong list item", R"({"counts":[1,"x"]})", "counts[1]: expected a number"},
      {"unknown enum name", R"({"day":"Funday"})", "day: unknown value \"Funday\""},
      {"too deep", std::string(200, '[') + std::string(200, ']'), "nested deeper than 128 levels"},
      {"too large", "{\"title\":\"" + std::string(RecordLimits::kMaxBytes, 'x') + "\"}",
       "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the count below covers one failed read.
    world.log.Clear();
    std::string error;
    EXPECT_FALSE(JsonRecord::FromJson<Evening>(c.json, &error));
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    // A search from the end limited to position 0 matches only at the start, so this tests that
    // the error begins with the record's name.
    EXPECT_EQ(error.rfind("JSON record Evening: ", 0), 0u) << error;
    EXPECT_EQ(world.log.Count("JSON record Evening"), 1);
  }
}

TEST(RecordNumbersTest, NumbersOutsideTheFieldsRangeAreFieldErrors) {
  testing::World world;
  struct Case {
    const char* name;
    std::string text;
    bool xml;
    const char* errorPart;  // null: reads
  };
  // The 64-bit limits are tested at their edges. 9223372036854775808 is 2^63, one more than the
  // type holds, while 9223372036854774784 is 2^63 - 1024, the nearest double below it, and must
  // pass. For floats, 3.4028235e+38 rounds to the largest float and passes; 3.4028235677973366e38
  // lies halfway to the next step, would round to infinity, and is refused. XML text can also
  // spell nan and inf, which JSON has no numbers for.
  const Case cases[] = {
      {"1e19 for a 64-bit integer", R"({"targetTime":1e19})", false,
       "targetTime: expected a whole number in range"},
      {"2^63 for a 64-bit integer", R"({"targetTime":9223372036854775808})", false,
       "targetTime: expected a whole number in range"},
      {"below -2^63", R"({"targetTime":-1e19})", false,
       "targetTime: expected a whole number in range"},
      {"-2^63 itself", R"({"targetTime":-9223372036854775808})", false, nullptr},
      {"the largest double below 2^63", R"({"targetTime":9223372036854774784})", false, nullptr},
      {"2^31 for an int", R"({"id":2147483648})", false, "id: expected a whole number in range"},
      {"negative for an unsigned byte", R"({"level":-1})", false,
       "level: expected a whole number in range"},
      {"1e19 for an enumeration", R"({"day":1e19})", false,
       "day: expected a whole number in range"},
      {"1e39 for a float", R"({"volume":1e39})", false, "volume: expected a number in the float"},
      {"1e39 in a colour", R"({"tint":[1,0.5,0,1e39]})", false,
       "tint[3]: expected a number in the float range"},
      {"-1e39 in a vector", R"({"where":[0,-1e39]})", false, "where[1]: expected a number"},
      {"the largest float as written", R"({"volume":3.4028235e+38})", false, nullptr},
      {"half a step above the largest float", R"({"volume":3.4028235677973366e38})", false,
       "volume: expected a number in the float range"},
      {"NaN in XML for a float", R"(<Evening volume="nan"/>)", true, "volume: expected a finite"},
      {"infinity in XML for a double", R"(<Evening><share>inf</share></Evening>)", true,
       "share: expected a finite number"},
      {"NaN in XML for an integer", R"(<Evening id="nan"/>)", true,
       "id: expected a whole number in range"},
      {"1e19 in XML for a 64-bit integer", R"(<Evening targetTime="1e19"/>)", true,
       "targetTime: expected a whole number in range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto read = c.xml ? XmlRecord::FromXml<Evening>(c.text, &error)
                            : JsonRecord::FromJson<Evening>(c.text, &error);
    if (!c.errorPart) {
      ASSERT_TRUE(read) << error;
      // An accepted value at the edge must also survive being written and read again; -2^63, for
      // example, may not come back as an error or as a neighbouring number.
      const auto again = JsonRecord::FromJson<Evening>(JsonRecord::ToJson(*read), &error);
      ASSERT_TRUE(again) << error;
      EXPECT_EQ(JsonRecord::ToJson(*again), JsonRecord::ToJson(*read)) << "reads back as written";
      continue;
    }
    EXPECT_FALSE(read);
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
  }
}

TEST(XmlRecordTest, ReadsTheTextTableShapeByTheSerializerRules) {
  // The fields of an entry may be attributes or child elements, as the third entry shows by mixing
  // both. The item elements are called String although the C++ type is LocalTextData, so an item's
  // name need not match its type.
  const char* xml = R"(<?xml version="1.0" encoding="utf-8"?>
<LocalizationText xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <data>
    <String key="hello" text="Hi &amp; welcome" />
    <String key="hello" text="second" />
    <String key="bye"><text>Good night</text></String>
  </data>
</LocalizationText>)";
  const auto table = XmlRecord::FromXml<LocalizationText>(xml);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->data.size(), 3u);
  EXPECT_EQ(table->data[0].text, "Hi & welcome");
  EXPECT_EQ(table->data[1].key, "hello");  // duplicates kept in file order
  EXPECT_EQ(table->data[2].text, "Good night");

  // A root without a data element is valid and leaves the list empty.
  const auto empty = XmlRecord::FromXml<LocalizationText>("<LocalizationText></LocalizationText>");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->data.empty());
}

TEST(XmlRecordTest, ScalarsAreReadFromTextAndEntitiesAreNeverExpanded) {
  // Blanks around a number are ignored, so " 42 " reads as 42, and list items are plain elements
  // with their value as text.
  const auto evening = XmlRecord::FromXml<Evening>(
      R"(<Evening id=" 42 " sound="false"><volume>0.25</volume><day>Monday</day><counts><int>1</int><int>2</int></counts></Evening>)");
  ASSERT_TRUE(evening);
  EXPECT_EQ(evening->id, 42);
  EXPECT_FALSE(evening->sound);
  EXPECT_FLOAT_EQ(evening->volume, 0.25f);
  EXPECT_EQ(evening->day, Weekday::Monday);
  EXPECT_EQ(evening->counts, (std::vector<int>{1, 2}));

  // Entities declared in the document stay as written, unlike the built-in &amp; in the test
  // above. Expanding b would give four times ten letters, and deeper nesting would multiply that
  // again, so a short file could grow without bound.
  const auto table = XmlRecord::FromXml<LocalizationText>(
      R"(<!DOCTYPE l [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]>)"
      R"(<LocalizationText><data><String key="&b;" text="t"/></data></LocalizationText>)");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->data.at(0).key, "&b;");
}

TEST(XmlRecordTest, BadInputFailsWithOneClearLogLine) {
  testing::World world;
  // Element names are case-sensitive, so the lower-case root is well-formed XML but still the
  // wrong record.
  const std::pair<const char*, const char*> cases[] = {
      {"<LocalizationText><data>", "malformed XML"},
      {"", "malformed XML"},
      {"<localizationtext/>",
       "expected the root element <LocalizationText>, found <localizationtext>"},
      {"just text", "malformed XML"},
  };
  for (const auto& [xml, errorPart] : cases) {
    SCOPED_TRACE(xml);
    world.log.Clear();
    std::string error;
    EXPECT_FALSE(XmlRecord::FromXml<LocalizationText>(xml, &error));
    EXPECT_NE(error.find(errorPart), std::string::npos) << error;
    EXPECT_EQ(world.log.Count("XML record LocalizationText"), 1);
  }
  // A bad scalar is reported with the field's name and the text found. "x" is no number at all,
  // whereas "nan" for the same field, in the table further up, counts as a number out of range.
  std::string error;
  EXPECT_FALSE(XmlRecord::FromXml<Evening>("<Evening id=\"x\"/>", &error));
  EXPECT_NE(error.find("id: expected a number, not \"x\""), std::string::npos) << error;
}

TEST(JsonDataTest, ObjectBecomesADictionaryOfTypedValuesInDocumentOrder) {
  // Whether a number has a fraction part decides its kind: 1.0 becomes a double although its value
  // is whole, and 2 an integer. "b" stands before "a" to show that members are not sorted.
  const auto members = Json::DeserializeObject(
      R"({"b":1.0,"a":2,"big":9223372036854775807,"s":"x","t":true,"n":null,"l":[1,"y"],"d":{"z":0.5}})");
  ASSERT_TRUE(members);
  const std::vector<std::pair<std::string, JsonData::Kind>> expected = {
      {"b", JsonData::Kind::Double},    {"a", JsonData::Kind::Integer},
      {"big", JsonData::Kind::Integer}, {"s", JsonData::Kind::String},
      {"t", JsonData::Kind::Bool},      {"n", JsonData::Kind::Null},
      {"l", JsonData::Kind::List},      {"d", JsonData::Kind::Dictionary}};
  ASSERT_EQ(members->size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ((*members)[i].first, expected[i].first);
    EXPECT_EQ((*members)[i].second.kind(), expected[i].second) << expected[i].first;
  }
  const JsonData object = JsonData::FromDictionary(*members);
  // The largest 64-bit integer must arrive exactly; passing through a double would round it up to
  // 2^63.
  EXPECT_EQ(object.Find("big")->integerValue(), INT64_MAX);
  EXPECT_DOUBLE_EQ(object.Find("d")->Find("z")->doubleValue(), 0.5);
  EXPECT_EQ(object.Find("l")->list().at(1).stringValue(), "y");
  // A missing member gives a null pointer, so a lookup that may fail has to be checked before it
  // is followed.
  EXPECT_EQ(object.Find("missing"), nullptr);
  // Kinds survive a round trip: 1 is written back as 1 and not as 1.0, and null keeps its place in
  // the list.
  EXPECT_EQ(Json::Serialize(*Json::Deserialize(R"({"k":[1,2.5,"t",null,false]})")),
            R"({"k":[1,2.5,"t",null,false]})");
}

TEST(JsonDataTest, NonObjectsAndGarbageGiveNoDictionary) {
  testing::World world;
  // The first two texts are valid JSON but not objects, and the third is cut off. The last two are
  // not valid UTF-8: 0xff never occurs in it, and 0xc3 needs a continuation byte where the closing
  // quote stands.
  for (const char* text : {"[1]", "3", "{\"a\":", "\xff\xfe", "{\"a\":\"\xc3\"}"}) {
    std::string error;
    EXPECT_FALSE(Json::DeserializeObject(text, &error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace engine
