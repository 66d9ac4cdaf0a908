/*
 * Turns tagged text into flat spans in three passes. Tokenize cuts the input into text and
 * well-formed tags, MatchTags marks the pairs that close in order, and ParseRichText walks the
 * tokens with a stack of open tags, starting a new span when the effective markup changes. Tokens
 * are views into the input and the stack points into the token vector, so both must stay put until
 * the spans, which own their text, are built.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <utility>

namespace engine::detail::typeset {
namespace {

enum class TagKind { kBold, kItalic, kColor, kSize };

// One piece of the markup: plain text, or a tag that may turn out to be unmatched.
struct Token {
  enum class Type { kText, kOpen, kClose } type = Type::kText;
  // For a tag this includes the angle brackets, so an unmatched one goes back into the caption
  // exactly as written.
  std::string_view raw;
  TagKind kind = TagKind::kBold;
  Color color;
  int size = 0;
  bool matched = false;
};

// Folds ASCII letters only; 32 is the distance from 'A' (65) to 'a' (97). The length test comes
// first because std::equal would otherwise read past a shorter b.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

// Strips one pair of double quotes. A lone quote at either end stays and makes the value fail to
// parse later.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return value.substr(1, value.size() - 2);
  return value;
}

bool ParseColorValue(std::string_view value, Color& color) {
  value = Unquote(value);
  if (!value.empty() && value.front() == '#') return TryParseHtmlString(value, color);
  if (auto named = NamedTextColor(value)) {
    color = *named;
    return true;
  }
  return false;
}

bool ParseSizeValue(std::string_view value, int& size) {
  value = Unquote(value);
  long long parsed = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  // The number must fill the whole value, so "12px" is refused, as are 0 and negative sizes.
  if (error != std::errc() || end != value.data() + value.size() || parsed <= 0) return false;
  // Parsing as long long lets 3000000000, too big for an int, still clamp to 300. A number beyond
  // long long is an error and leaves the tag as text.
  size = static_cast<int>(std::min<long long>(parsed, kMaxRichTextSize));
  return true;
}

// Reads the inside of "<...>"; false for anything that is not one of our tags.
bool ParseTag(std::string_view body, Token& token) {
  // On false the token may be half filled, so the caller must discard it.
  const bool closing = !body.empty() && body.front() == '/';
  if (closing) body.remove_prefix(1);
  // Without '=' this is npos, and substr then takes the whole body as the name.
  const size_t equals = body.find('=');
  const std::string_view name = body.substr(0, equals);
  const std::string_view value =
      equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);
  const bool hasValue = equals != std::string_view::npos;
  token.type = closing ? Token::Type::kClose : Token::Type::kOpen;
  if (EqualsIgnoringCase(name, "b") || EqualsIgnoringCase(name, "i")) {
    token.kind = EqualsIgnoringCase(name, "b") ? TagKind::kBold : TagKind::kItalic;
    // A value is refused here, so "<b=1>" stays text; "</color=red>" is refused likewise below.
    return !hasValue;
  }
  if (EqualsIgnoringCase(name, "color")) {
    token.kind = TagKind::kColor;
    return closing ? !hasValue : hasValue && ParseColorValue(value, token.color);
  }
  if (EqualsIgnoringCase(name, "size")) {
    token.kind = TagKind::kSize;
    return closing ? !hasValue : hasValue && ParseSizeValue(value, token.size);
  }
  return false;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  size_t textStart = 0;
  auto flushText = [&](size_t end) {
    // Prevents empty text tokens between adjacent tags.
    if (end <= textStart) return;
    Token plain;
    plain.raw = text.substr(textStart, end - textStart);
    tokens.push_back(plain);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    // Stopping at a second '<' leaves the first one as text: in "a < <b>" the search from index 2
    // meets the '<' at 4, and the scan then finds the tag there.
    const size_t close = text.find_first_of("<>", i + 1);
    if (close == std::string_view::npos || text[close] != '>') continue;
    Token tag;
    if (!ParseTag(text.substr(i + 1, close - i - 1), tag)) continue;
    flushText(i);
    tag.raw = text.substr(i, close - i + 1);
    tokens.push_back(tag);
    textStart = close + 1;
    // The loop's own increment then steps past '>'. For "hi<b>", i is 2 and close is 4, so "hi" is
    // flushed and text resumes at 5.
    i = close;
  }
  flushText(text.size());
  return tokens;
}

// A close tag matches the innermost open tag when that one is of its kind; the rest stay text.
void MatchTags(std::vector<Token>& tokens) {
  // Indices of open tags still waiting, innermost last. A close tag of another kind pops nothing:
  // in "<b><i>x</b></i>" the "</b>" meets "<i>" on top and stays text, then "</i>" matches, and
  // "<b>" stays text too.
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& token = tokens[i];
    if (token.type == Token::Type::kOpen) {
      open.push_back(i);
    } else if (token.type == Token::Type::kClose && !open.empty() &&
               tokens[open.back()].kind == token.kind) {
      token.matched = true;
      tokens[open.back()].matched = true;
      open.pop_back();
    }
  }
}

// The markup in force while tags nest.
struct MarkupState {
  std::vector<const Token*> open;

  // Replays the stack from the outermost tag inwards, so the inner colour or size wins. Closing a
  // size 20 inside a size 10 brings back 10 without any saved state.
  RichSpan Empty() const {
    RichSpan span;
    for (const Token* tag : open) {
      switch (tag->kind) {
        case TagKind::kBold:
          span.bold = true;
          break;
        case TagKind::kItalic:
          span.italic = true;
          break;
        case TagKind::kColor:
          span.color = tag->color;
          break;
        case TagKind::kSize:
          span.size = tag->size;
          break;
      }
    }
    return span;
  }
};

}  // namespace

std::optional<Color> NamedTextColor(std::string_view name) {
  struct Named {
    std::string_view name;
    Color32 color;
  };
  // Keep the count equal to the rows: a spare slot would have an empty name, which "<color=>"
  // would match.
  static constexpr std::array<Named, 22> kColors{{
      {"aqua", {0, 255, 255, 255}},     {"black", {0, 0, 0, 255}},
      {"blue", {0, 0, 255, 255}},       {"brown", {165, 42, 42, 255}},
      {"cyan", {0, 255, 255, 255}},     {"darkblue", {0, 0, 160, 255}},
      {"fuchsia", {255, 0, 255, 255}},  {"green", {0, 128, 0, 255}},
      {"grey", {128, 128, 128, 255}},   {"lightblue", {173, 216, 230, 255}},
      {"lime", {0, 255, 0, 255}},       {"magenta", {255, 0, 255, 255}},
      {"maroon", {128, 0, 0, 255}},     {"navy", {0, 0, 128, 255}},
      {"olive", {128, 128, 0, 255}},    {"orange", {255, 165, 0, 255}},
      {"purple", {128, 0, 128, 255}},   {"red", {255, 0, 0, 255}},
      {"silver", {192, 192, 192, 255}}, {"teal", {0, 128, 128, 255}},
      {"white", {255, 255, 255, 255}},  {"yellow", {255, 255, 0, 255}},
  }};
  if (EqualsIgnoringCase(name, "gray")) name = "grey";
  for (const Named& entry : kColors) {
    if (EqualsIgnoringCase(entry.name, name)) return Color(entry.color);
  }
  return std::nullopt;
}

std::vector<RichSpan> ParseRichText(std::string_view text, bool enabled) {
  if (!enabled) {
    std::vector<RichSpan> plain(text.empty() ? 0 : 1);
    if (!text.empty()) plain[0].text = std::string(text);
    return plain;
  }
  std::vector<Token> tokens = Tokenize(text);
  MatchTags(tokens);
  std::vector<RichSpan> spans;
  MarkupState state;
  RichSpan current;
  // Skips empty spans, so a tag at the very start emits nothing. The moved-from span is then
  // replaced with a fresh one in the current markup.
  auto flush = [&] {
    if (!current.text.empty()) spans.push_back(std::move(current));
    current = state.Empty();
  };
  for (const Token& token : tokens) {
    if (token.type == Token::Type::kText || !token.matched) {
      current.text.append(token.raw);
      continue;
    }
    if (token.type == Token::Type::kOpen) {
      state.open.push_back(&token);
    } else {
      // The top is the right tag to drop, because MatchTags pairs tags strictly by nesting and
      // unmatched ones are not pushed.
      state.open.pop_back();
    }
    // Keep one span while the markup does not change (e.g. "<b></b>").
    RichSpan next = state.Empty();
    // In "<b>x<b>y</b>z</b>" the inner pair changes nothing, so one bold span "xyz" comes out.
    if (next.bold != current.bold || next.italic != current.italic || next.color != current.color ||
        next.size != current.size) {
      flush();
    }
  }
  if (!current.text.empty()) spans.push_back(std::move(current));
  return spans;
}

}  // namespace engine::detail::typeset
