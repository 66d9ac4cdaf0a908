// MD5 digests, random GUID text and web addresses.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/guid.h"
#include "platform/md5.h"
#include "platform/uri.h"

namespace engine {
namespace {

// Checks three text facilities against fixed expectations: MD5 digests, GUID text and web
// addresses. The digest and address checks mostly run over tables of input and expected result,
// while the GUID checks also generate values and read them back. The tests share no state and need
// no world, so they can run in any order.
TEST(MD5Test, DigestsMatchTheStandardVectorsAsLowerCaseHex) {
  // The inputs are std::string rather than char pointers so that the last one keeps its zero byte:
  // it is hashed as three bytes, where a C string would end after "a".
  const std::pair<std::string, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"Спокойной ночи", "3917bff3d3f3a4385bc89400d6e0463a"},
      {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
  };
  for (const auto& [text, hex] : cases) EXPECT_EQ(MD5::HexDigest(text), hex) << text;
  // The raw digest starts with the byte that the hex form of "abc" shows as its first two digits,
  // 90.
  EXPECT_EQ(MD5::ComputeHash("abc")[0], 0x90);
}

TEST(GuidTest, NewGuidsAreVersionFourTextAndNeverRepeat) {
  // The fixed 4 is the version digit, and the [89ab] that opens the fourth group carries the
  // variant bits.
  const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string text = Guid::NewGuid().ToString();
    ASSERT_TRUE(std::regex_match(text, shape)) << text;
    seen.insert(text);
  }
  // The set drops duplicates, so a single repeat would leave fewer than 1000 entries.
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

TEST(GuidTest, ParsingAcceptsOnlyTheDashedForm) {
  const Guid made = Guid::NewGuid();
  EXPECT_EQ(Guid::TryParse(made.ToString()), made);
  // Upper-case digits are accepted but written back in lower case.
  EXPECT_EQ(Guid::TryParse("0A1B2C3D-0000-4000-8000-00000000000F")->ToString(),
            "0a1b2c3d-0000-4000-8000-00000000000f");
  // In turn: empty, no dashes, a letter that is not a hex digit, braces, and an underscore in
  // place of the last dash.
  for (const char* bad :
       {"", "0a1b2c3d00004000800000000000000f", "0a1b2c3d-0000-4000-8000-00000000000g",
        "{0a1b2c3d-0000-4000-8000-00000000000f}", "0a1b2c3d-0000-4000-8000_00000000000f"}) {
    EXPECT_FALSE(Guid::TryParse(bad)) << bad;
  }
}

TEST(UriTest, OnlyAbsoluteWellFormedHttpsAddressesCount) {
  // The scheme matches in either case, and a port must fit 16 bits, so 8443 passes and 99999
  // fails.
  const std::pair<const char*, bool> cases[] = {
      {"https://cdn.example.org/LanguageText/Textenglish", true},
      {"HTTPS://Example.org:8443/a?b=c#d", true},
      {"http://example.org/a", false},
      {"LanguageText/Textenglish", false},
      {"/LanguageText/Textenglish", false},
      {"https://", false},
      {"https://exa mple.org/a", false},
      {"https://example.org/a b", false},
      {"https://example.org:99999/", false},
      {"https://example.org\\a", false},
      {"file:///etc/passwd", false},
      {"", false},
      {"main", false},
  };
  for (const auto& [text, https] : cases) EXPECT_EQ(Uri::IsWellFormedHttps(text), https) << text;
}

TEST(UriTest, PartsAndTheLastPathSegment) {
  // Dot segments are resolved on creation: "./" disappears and "old/../" cancels out, which leaves
  // /texts/LanguageText/Textenglish.
  const auto uri =
      Uri::TryCreate("https://cdn.example.org/texts/./old/../LanguageText/Textenglish?v=2");
  ASSERT_TRUE(uri);
  EXPECT_EQ(uri->scheme(), "https");
  EXPECT_EQ(uri->host(), "cdn.example.org");
  // The address names no port, so this is the default for https.
  EXPECT_EQ(uri->port(), 443);
  EXPECT_EQ(uri->absolutePath(), "/texts/LanguageText/Textenglish");
  EXPECT_EQ(uri->query(), "v=2");
  EXPECT_EQ(uri->segments(), (std::vector<std::string>{"texts", "LanguageText", "Textenglish"}));
  EXPECT_EQ(uri->lastSegment(), "Textenglish");

  // A trailing slash does not count as an empty last segment, and "a/.." resolves to the root,
  // which has none. The escaped slash in "%2F.." stays escaped, so the text is one ordinary
  // segment and not a step to the parent.
  const std::pair<const char*, const char*> last[] = {{"https://h/a/b/", "b"},
                                                      {"https://h/", ""},
                                                      {"https://h", ""},
                                                      {"https://h/a/..", ""},
                                                      {"https://h/%2F..", "%2F.."}};
  for (const auto& [text, segment] : last)
    EXPECT_EQ(Uri::TryCreate(text)->lastSegment(), segment) << text;
}

}  // namespace
}  // namespace engine
