// Text tables: the three formats, the spreadsheet reader and the lookup rule.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/world.h"
#include "localization/text/csv_reader.h"
#include "localization/text/localization_text.h"

namespace Kedo {
namespace {

// Turns TryParse's result and output parameter into one pointer: null means the parse failed. A
// valid table without entries is not null, so callers can tell the two apart.
std::shared_ptr<LocalizationText> Parse(std::string_view content, TextFormat format,
                                        std::string_view lang = "English") {
  std::shared_ptr<LocalizationText> table;
  if (!LocalizationText::TryParse(content, format, table, lang)) return nullptr;
  return table;
}

TEST(LocalizationTextTest, XmlWithDuplicateKeyGivesTheFirst) {
  engine::testing::World world;
  // One document goes through both XML formats, so single and several roots must agree on
  // duplicates, entities and letter case.
  for (TextFormat format : {TextFormat::XmlSingleRoot, TextFormat::XmlSeveralRoot}) {
    const auto table = Parse(
        R"(<?xml version="1.0"?><LocalizationText><data>
             <String key="hello" text="Hello"/><String key="hello" text="Hi again"/>
             <String key="bye" text="Good night &amp; sleep well"/></data></LocalizationText>)",
        format);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Get("hello", ""), "Hello");
    EXPECT_EQ(table->Get("bye", ""), "Good night & sleep well");
    EXPECT_EQ(table->Get("Hello", "fallback"), "fallback");  // keys are case-sensitive
  }
}

TEST(LocalizationTextTest, JsonTablesAndEmptyData) {
  engine::testing::World world;
  const auto table = Parse(
      R"({"data":[{"key":"quit_dialogue","text":"Leave?","note":"ignored"},{"key":"a","text":"A"}]})",
      TextFormat::JsonSingleRoot);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Get("quit_dialogue", ""), "Leave?");

  // An empty data array is a successful parse. Lookups in it then follow the ordinary rule for
  // missing keys: a non-empty default is returned as it is, an empty one becomes "####".
  const auto empty = Parse(R"({"data":[]})", TextFormat::JsonSeveralRoot);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->data.empty());
  EXPECT_EQ(empty->Get("quit_dialogue", "Quit?"), "Quit?");
  EXPECT_EQ(empty->Get("quit_dialogue", ""), "####");
  EXPECT_TRUE(world.log.Contains(engine::LogType::Error,
                                 "Text with key 'quit_dialogue'  does not exist ."));
}

TEST(LocalizationTextTest, BadInputIsAFailedParseWithALogLine) {
  struct Case {
    const char* content;
    TextFormat format;
  };
  const Case cases[] = {
      {"", TextFormat::JsonSingleRoot},
      {"{\"data\":[{\"key\":", TextFormat::JsonSingleRoot},
      {"[1,2]", TextFormat::JsonSeveralRoot},
      {"<LocalizationText><data>", TextFormat::XmlSingleRoot},
      {"<Other><data/></Other>", TextFormat::XmlSeveralRoot},
      {"Keys,Russian\nhello,privet", TextFormat::Obsolete},  // no English column
      {"Keys,English", TextFormat::Obsolete},                // no rows
      {"{\"data\":[]}", TextFormat::none},
      {"{\"data\":[]}", static_cast<TextFormat>(9)},
  };
  for (const Case& c : cases) {
    // A new world for each case starts with its own log, so a message left by an earlier case
    // cannot satisfy the last check.
    engine::testing::World world;
    // Starts non-null on purpose: the check that it is null afterwards proves that a failed parse
    // clears the caller's pointer and leaves no old table behind.
    std::shared_ptr<LocalizationText> table = std::make_shared<LocalizationText>();
    EXPECT_FALSE(LocalizationText::TryParse(c.content, c.format, table, "English")) << c.content;
    EXPECT_FALSE(table) << c.content;
    EXPECT_FALSE(world.log.messages().empty()) << c.content;
  }
}

TEST(LocalizationTextTest, SpreadsheetQuotedCommaEmptyFirstCellAndNumbers) {
  engine::testing::World world;
  // The rows end in \r\n, \n, \r and \n\r in turn, and each must count as one line break. The
  // quoted comma must not split its cell, or "Privet" would move one column to the right.
  const auto table = Parse(
      "Keys,English,Russian\r\n"
      "hello,\"Hello, friend\",Privet\n"
      ",orphan,skipped\r"
      "count, 007 ,7\n\r"
      "half,1.50,x\n"
      "path,C:\\\\dir,x\n"
      "short\n",
      TextFormat::Obsolete);
  ASSERT_TRUE(table);
  ASSERT_EQ(table->data.size(), 4u);  // the empty first cell and the short line add nothing
  EXPECT_EQ(table->Get("hello", ""), "Hello, friend");
  // Cells that read as numbers are converted and written back as text, so the original spelling is
  // lost: " 007 " becomes the integer 7 and then "7", and 1.50 becomes "1.5".
  EXPECT_EQ(table->Get("count", ""), "7");
  EXPECT_EQ(table->Get("half", ""), "1.5");
  // After C++ escaping the cell holds two backslashes, and the reader removes both.
  EXPECT_EQ(table->Get("path", ""), "C:dir");
  EXPECT_EQ(table->Get("", "none"), "none");

  // The language name picks the column, so the same row now gives its third cell.
  const auto russian = Parse("Keys,English,Russian\nhello,\"Hello, friend\",Privet\n",
                             TextFormat::Obsolete, "Russian");
  ASSERT_TRUE(russian);
  EXPECT_EQ(russian->Get("hello", ""), "Privet");
}

TEST(CSVReaderTest, RowsValuesAndLineBreaks) {
  const auto rows = CSVReader::Read("Keys,A,B\nk1,12,\"x,y\"\r\nk2,-3.25e1,word,extra\n");
  ASSERT_EQ(rows.size(), 2u);
  // std::get throws when the variant holds another type, so these lines check the chosen type as
  // well as the value: 12 is an int, -3.25e1 a float.
  EXPECT_EQ(std::get<int>(rows[0].at("A")), 12);
  EXPECT_EQ(std::get<std::string>(rows[0].at("B")), "x,y");
  EXPECT_FLOAT_EQ(std::get<float>(rows[1].at("A")), -32.5f);
  EXPECT_EQ(rows[1].size(), 3u);  // the cell past the last column is dropped
  EXPECT_TRUE(CSVReader::Read("Keys,A").empty());
  EXPECT_TRUE(CSVReader::Read("").empty());
  // Words stay words, even when a number parser would take them.
  const auto words = CSVReader::Read("Keys,A\nk,inf\nl,nan\nm,99999999999\n");
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(std::get<std::string>(words[0].at("A")), "inf");
  EXPECT_EQ(std::get<std::string>(words[1].at("A")), "nan");
  // 99999999999 is above the int maximum of 2147483647, so the cell becomes a float, which holds
  // 1e11 only approximately.
  EXPECT_FLOAT_EQ(std::get<float>(words[2].at("A")), 1e11f);  // too big for an int
}

// A long quoted cell used to exhaust the stack of a recursive matcher; the heap-based one
// splits it in linear work.
TEST(CSVReaderTest, TwentyKilobyteQuotedCell) {
  // The cell has 20480 letters before its comma. That comma lies inside the quotes, so the whole
  // text must come back as one value.
  const std::string cell(20 * 1024, 'a');
  const std::string body = "Keys,English\nlong,\"" + cell + ", and more\"\n";
  const auto rows = CSVReader::Read(body);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::get<std::string>(rows[0].at("English")), cell + ", and more");
}

TEST(CSVReaderTest, ALineBeyondTheMatchLimitIsRefused) {
  // An odd quote at the end fails the comma's look-ahead only after it has walked, and then
  // backed out of, every quote pair of the line.
  std::string line = "k,";
  // Adds 400000 quotes in pairs; the single one after the loop makes the total odd, so the line
  // can never balance.
  for (int i = 0; i < 200000; ++i) line += "\"\"";
  line += "\"";
  EXPECT_THROW(CSVReader::Read("Keys,English\n" + line), std::runtime_error);
  engine::testing::World world;
  std::shared_ptr<LocalizationText> table;
  // The same line through TryParse: the exception that Read throws must not escape, but become a
  // false result and a log line naming the reader.
  EXPECT_FALSE(
      LocalizationText::TryParse("Keys,English\n" + line, TextFormat::Obsolete, table, "English"));
  EXPECT_TRUE(world.log.Contains("CSVReader"));
}

}  // namespace
}  // namespace Kedo
