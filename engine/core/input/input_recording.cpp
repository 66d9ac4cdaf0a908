/*
 * Records a run's input as lines of text and plays such a recording back. The recorder is an
 * InputJournal: after Open it is told of applied events, pause and focus changes and the end of
 * the backend phase, and writes a line with the current frame number for each change. The replay
 * parses and checks the whole text first; then BeforeFrame, called ahead of each frame, passes the
 * entries that are due to the input queue, the screen and the engine. Both sides share the names
 * in kKinds, so the two halves have to change together.
 */
#include "engine/core/input/input_recording.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/input/input_backend.h"
#include "platform/screen.h"
#include "platform/time.h"

namespace engine::detail {

namespace {

using Kind = InputEvent::Kind;

// Must match the first line of a recording exactly, so changing it makes existing recordings
// unreadable.
constexpr std::string_view kMagic = "nightlight-input 1";
// Limits checked on reading; one value beyond them makes the whole recording fail to load.
constexpr int kMaxSide = 16384;
constexpr int kMaxFinger = 1023;
constexpr int kMaxButton = 15;
constexpr int kMaxKey = 511;
constexpr float kMaxCoordinate = 1.0e6f;
constexpr size_t kMaxFileBytes = size_t{256} << 20;

struct Named {
  Kind kind;
  const char* name;
};
// Used in both directions, by NameOf for writing and by ReadEvent for reading. A new kind needs an
// entry here and a case in the switches of ReadEvent and OnInputApplied.
constexpr Named kKinds[] = {
    {Kind::PointerDown, "down"},
    {Kind::PointerMove, "move"},
    {Kind::PointerUp, "up"},
    {Kind::PointerCancel, "cancel"},
    {Kind::MouseButtonDown, "mousedown"},
    {Kind::MouseButtonUp, "mouseup"},
    {Kind::MouseMove, "mousemove"},
    {Kind::KeyDown, "keydown"},
    {Kind::KeyUp, "keyup"},
    {Kind::Text, "text"},
};

const char* NameOf(Kind kind) {
  for (const Named& n : kKinds) {
    if (n.kind == kind) return n.name;
  }
  // Not a name in the table, so a line written with it is refused on reading.
  return "?";
}

// Shortest text that reads back as the same float.
std::string FloatText(float value) {
  char buffer[32];
  // Cannot run out of room: even a long result such as -1.1754944e-38 has 14 characters. Unlike
  // printf, to_chars ignores the locale, so the decimal point stays a point.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Typed text, with spaces, control bytes, non-ASCII and '%' as %XX, so a line stays one line.
std::string EncodeText(std::string_view text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // char may be signed; without the cast, bytes from 0x80 up could be negative and the shift
    // below would give a bad index.
    const auto byte = static_cast<unsigned char>(c);
    // 0x20 is the space and 0x7F the delete character. "a b%" becomes "a%20b%25".
    if (byte <= 0x20 || byte >= 0x7F || c == '%') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes EncodeText and also accepts lower-case hex digits. On failure `out` may hold the part
// decoded so far.
bool DecodeText(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must exist: "%41" has length 3 and passes with i = 0, while "%4" has length 2
    // and fails.
    if (i + 2 >= text.size()) return false;
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
    // Skips the two digits; the loop's own step skips the '%'. For "%41" the byte is 4 * 16 + 1 =
    // 65, an 'A'.
    i += 2;
  }
  return !out.empty();
}

// The words of one line, split at spaces.
std::vector<std::string_view> Words(std::string_view line) {
  // The words are views into the line, so they are valid only as long as the text given to Parse.
  // Repeated spaces yield no empty words.
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The word must be a number to its last character, so "12x" and "+5" fail. A number outside the
// range has already been stored in value when this returns false, so callers must not use value
// after a failure.
template <class T>
bool ReadWhole(std::string_view word, T& value, T min, T max) {
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  return result.ec == std::errc() && result.ptr == word.data() + word.size() && value >= min &&
         value <= max;
}

bool ReadCoordinate(std::string_view word, float& value) {
  // from_chars also accepts "inf" and "nan", hence the test for a finite value below.
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  return result.ec == std::errc() && result.ptr == word.data() + word.size() &&
         std::isfinite(value) && std::fabs(value) <= kMaxCoordinate;
}

bool ReadFlag(std::string_view word, bool& value) {
  if (word != "0" && word != "1") return false;
  value = word == "1";
  return true;
}

// One event line after its frame: the kind, then its id and position as the kind needs.
bool ReadEvent(const std::vector<std::string_view>& w, InputReplay::Entry& entry,
               std::string& why) {
  // Needs at least two words, which Parse checks first; w[0] is the frame.
  const std::string_view kind = w[1];
  // The frame and the kind come before the values, so one value means three words. This has to
  // succeed before w[2] or later words are read.
  auto arguments = [&](size_t count) {
    if (w.size() == count + 2) return true;
    why = "'" + std::string(kind) + "' takes " + std::to_string(count) + " values";
    return false;
  };
  // `from` is the index of the x word: 2 when the position follows the kind directly, 3 when an id
  // comes between.
  auto position = [&](size_t from) {
    if (ReadCoordinate(w[from], entry.input.position.x) &&
        ReadCoordinate(w[from + 1], entry.input.position.y))
      return true;
    why = "a position must be two finite numbers";
    return false;
  };
  if (kind == "pause" || kind == "focus") {
    entry.kind =
        kind == "pause" ? InputReplay::Entry::Kind::Pause : InputReplay::Entry::Kind::Focus;
    // The entry's kind is already set here, which does no harm on failure because Parse then drops
    // the entry.
    if (!arguments(1)) return false;
    if (ReadFlag(w[2], entry.value)) return true;
    why = "'" + std::string(kind) + "' is 1 or 0";
    return false;
  }
  if (kind == "size") {
    entry.kind = InputReplay::Entry::Kind::Size;
    if (!arguments(2)) return false;
    if (ReadWhole(w[2], entry.width, 1, kMaxSide) && ReadWhole(w[3], entry.height, 1, kMaxSide))
      return true;
    why = "a size is two whole numbers from 1 to " + std::to_string(kMaxSide);
    return false;
  }
  const Named* named = nullptr;
  for (const Named& n : kKinds) {
    if (kind == n.name) named = &n;
  }
  if (!named) {
    why = "unknown event '" + std::string(kind) + "'";
    return false;
  }
  entry.kind = InputReplay::Entry::Kind::Input;
  // From here on the kind decides how many words are expected and how they are read.
  entry.input.kind = named->kind;
  switch (named->kind) {
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
    case Kind::PointerCancel:
      if (!arguments(3)) return false;
      if (!ReadWhole(w[2], entry.input.id, 0, kMaxFinger)) {
        why = "a finger is a whole number from 0 to " + std::to_string(kMaxFinger);
        return false;
      }
      return position(3);
    case Kind::MouseButtonDown:
    case Kind::MouseButtonUp:
      if (!arguments(3)) return false;
      if (!ReadWhole(w[2], entry.input.id, 0, kMaxButton)) {
        why = "a mouse button is a whole number from 0 to " + std::to_string(kMaxButton);
        return false;
      }
      return position(3);
    case Kind::MouseMove:
      // For example "12 mousemove 640 360": four words, with x at index 2 and y at index 3.
      return arguments(2) && position(2);
    case Kind::KeyDown:
    case Kind::KeyUp:
      if (!arguments(1)) return false;
      if (ReadWhole(w[2], entry.input.id, 1, kMaxKey)) return true;
      why = "a key is a key code from 1 to " + std::to_string(kMaxKey);
      return false;
    case Kind::Text:
      if (!arguments(1)) return false;
      if (DecodeText(w[2], entry.input.text)) return true;
      why = "text is written with %XX for spaces, '%' and bytes outside printable ASCII";
      return false;
  }
  return false;
}

}  // namespace

// ---- InputRecorder ---------------------------------------------------------------------------

InputRecorder::~InputRecorder() {
  // The journal is a bare pointer, so it must be cleared before this object goes away. A journal
  // set by someone else in the meantime is left alone.
  if (InputJournal::current() == this) InputJournal::Set(nullptr);
  if (file_) std::fclose(file_);
}

bool InputRecorder::Open(const std::string& path, const RecordingHeader& header,
                         std::string& error) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    error = std::strerror(errno);
    return false;
  }
  // Kept for OnBackendEventsDone, which writes a size line only when the screen differs from
  // these.
  width_ = header.width;
  height_ = header.height;
  // This has to be the first line. The three that follow may come in any order for Parse, but must
  // precede the events.
  Line(std::string(kMagic));
  Line("platform " + header.platform);
  Line("size " + std::to_string(header.width) + " " + std::to_string(header.height));
  Line("seed " + std::to_string(header.seed));
  // Puts the header on disk at once, so that a run that dies in its first frame still leaves a
  // readable recording. The flag that Line has set is then taken back, as nothing is left to
  // flush.
  std::fflush(file_);
  wroteThisFrame_ = false;
  InputJournal::Set(this);
  return true;
}

// After this the recorder gets no more notifications. A second call finds no file and writes
// nothing.
void InputRecorder::Close(int lastFrame) {
  if (InputJournal::current() == this) InputJournal::Set(nullptr);
  if (!file_) return;
  // Without this line the replay has to work out its last frame from the last event.
  Line(std::to_string(lastFrame) + " end");
  std::fclose(file_);
  file_ = nullptr;
}

void InputRecorder::Line(const std::string& text) {
  // Lets notifications arrive without an open file; they are dropped.
  if (!file_) return;
  std::fputs(text.c_str(), file_);
  std::fputc('\n', file_);
  wroteThisFrame_ = true;
}

void InputRecorder::OnInputApplied(const InputEvent& event) {
  // This is the frame that applies the event. The replay queues it just before that same frame,
  // which is why BeforeFrame looks one frame ahead.
  std::string line = std::to_string(Time::frameCount()) + " " + NameOf(event.kind);
  switch (event.kind) {
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
    case Kind::PointerCancel:
    case Kind::MouseButtonDown:
    case Kind::MouseButtonUp:
      // The id comes before the position, as ReadEvent expects: finger 0 pressed in frame 12 gives
      // "12 down 0 640 360".
      line += " " + std::to_string(event.id);
      [[fallthrough]];
    case Kind::MouseMove:
      line += " " + FloatText(event.position.x) + " " + FloatText(event.position.y);
      break;
    case Kind::KeyDown:
    case Kind::KeyUp:
      line += " " + std::to_string(event.id);
      break;
    case Kind::Text:
      line += " " + EncodeText(event.text);
      break;
  }
  Line(line);
}

void InputRecorder::OnApplicationPause(bool paused) {
  Line(std::to_string(Time::frameCount()) + " pause " + (paused ? "1" : "0"));
}

void InputRecorder::OnApplicationFocus(bool focused) {
  Line(std::to_string(Time::frameCount()) + " focus " + (focused ? "1" : "0"));
}

void InputRecorder::OnBackendEventsDone() {
  // Checked once per frame, after the backend events, so several size changes within a frame give
  // one line with the final size.
  if (Screen::width() != width_ || Screen::height() != height_) {
    width_ = Screen::width();
    height_ = Screen::height();
    Line(std::to_string(Time::frameCount()) + " size " + std::to_string(width_) + " " +
         std::to_string(height_));
  }
  // A run that dies keeps what it recorded up to its last frame.
  if (wroteThisFrame_ && file_) std::fflush(file_);
  wroteThisFrame_ = false;
}

// ---- InputReplay -----------------------------------------------------------------------------

bool InputReplay::Load(const std::string& path, std::string& error) {
  // Binary mode hands line ends over unchanged; Parse strips the '\r' itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  std::string text;
  char buffer[65536];
  // The last read usually comes up short and fails, yet has delivered bytes, so gcount has to be
  // tested as well. A file of 70000 bytes arrives as 65536 and then 4464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    // Tested after each block, so a huge file is given up at most one buffer past the limit.
    if (text.size() > kMaxFileBytes) {
      error = path + ": larger than 256 MiB";
      return false;
    }
  }
  if (!Parse(text, error)) {
    // Parse starts its message with the line number, so the result reads path:line: reason.
    error = path + ":" + error;
    return false;
  }
  return true;
}

// Everything is collected in locals and stored only after the last check, so a failed parse leaves
// a recording loaded earlier as it was.
bool InputReplay::Parse(std::string_view text, std::string& error) {
  RecordingHeader header;
  std::vector<Entry> entries;
  // -1 means that no end line has been seen; a real frame is at least 1.
  int end = -1;
  bool sawSize = false, sawSeed = false, sawPlatform = false;
  int lineNumber = 0;
  auto fail = [&](const std::string& why) {
    error = std::to_string(lineNumber) + ": " + why;
    return false;
  };
  size_t pos = 0;
  // The <= lets a last line without a line break through and makes an empty text fail on its first
  // line. In "a\nb" the second cut is at 3, pos becomes 4 and the loop ends. A text that ends in a
  // line break gives one more empty line, which is skipped below.
  while (pos <= text.size()) {
    const size_t cut = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, cut - pos);
    pos = cut + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lineNumber == 1) {
      if (line != kMagic)
        return fail("not an input recording (the first line is not \"" + std::string(kMagic) +
                    "\")");
      continue;
    }
    const std::vector<std::string_view> w = Words(line);
    // Blank lines and lines starting with '#' are allowed even after the end line. They still
    // count as lines, so the numbers in errors match the file.
    if (w.empty() || w[0].front() == '#') continue;
    if (end >= 0) return fail("nothing may follow the end line");
    // Header lines start with a word and events with a frame number, so the header's size line
    // cannot be mistaken for a size event.
    if (w[0] == "platform" || w[0] == "size" || w[0] == "seed") {
      if (!entries.empty()) return fail("'" + std::string(w[0]) + "' belongs before the events");
      if (w[0] == "platform") {
        if (w.size() != 2 || (w[1] != "desktop" && w[1] != "android" && w[1] != "ios"))
          return fail("the platform is desktop, android or ios");
        header.platform = std::string(w[1]);
        sawPlatform = true;
      } else if (w[0] == "size") {
        if (w.size() != 3 || !ReadWhole(w[1], header.width, 1, kMaxSide) ||
            !ReadWhole(w[2], header.height, 1, kMaxSide))
          return fail("a size is two whole numbers from 1 to " + std::to_string(kMaxSide));
        sawSize = true;
      } else {
        if (w.size() != 2 || !ReadWhole(w[1], header.seed, 0u, UINT32_MAX))
          return fail("the seed is a whole number from 0 to 4294967295");
        sawSeed = true;
      }
      continue;
    }
    if (!sawPlatform || !sawSize || !sawSeed)
      return fail("the platform, size and seed lines come before the events");
    Entry entry;
    if (!ReadWhole(w[0], entry.frame, 1, INT32_MAX))
      return fail("a line starts with its frame, a whole number from 1");
    // Several events may share a frame, but frames must not go back: BeforeFrame only moves
    // forward and would deliver an earlier one too late. The end line passes through this check as
    // well.
    if (!entries.empty() && entry.frame < entries.back().frame)
      return fail("frame " + std::to_string(entry.frame) + " comes after frame " +
                  std::to_string(entries.back().frame));
    if (w.size() < 2) return fail("a frame without an event");
    if (w[1] == "end") {
      if (w.size() != 2) return fail("'end' takes no values");
      end = entry.frame;
      continue;
    }
    std::string why;
    if (!ReadEvent(w, entry, why)) return fail(why);
    entries.push_back(std::move(entry));
  }
  // Reached without these lines when the recording holds no events, since the check above runs
  // only for lines that start with a frame.
  if (!sawPlatform || !sawSize || !sawSeed)
    return fail("the platform, size and seed lines are missing");
  header_ = header;
  entries_ = std::move(entries);
  // The end line decides when there is one. Otherwise a recording whose last event is in frame 300
  // ends at 300 + kFramesAfterCutOff, and one without events at kFramesAfterCutOff.
  lastFrame_ = end >= 0 ? end : (entries_.empty() ? 0 : entries_.back().frame) + kFramesAfterCutOff;
  // Playback starts from the first entry, also when the object is loaded again.
  next_ = 0;
  return true;
}

void InputReplay::BeforeFrame(Engine& engine) {
  // Called while the frame counter still shows the previous frame: at count 0 this delivers the
  // entries of frame 1.
  const int coming = Time::frameCount() + 1;
  // With <= instead of ==, entries of a frame that was passed over are still delivered and cannot
  // block those behind them.
  for (; next_ < entries_.size() && entries_[next_].frame <= coming; ++next_) {
    const Entry& e = entries_[next_];
    switch (e.kind) {
      case Entry::Kind::Pause:
        engine.PostApplicationPause(e.value);
        break;
      case Entry::Kind::Focus:
        engine.PostApplicationFocus(e.value);
        break;
      case Entry::Kind::Size:
        Screen::SetSize(e.width, e.height);
        break;
      case Entry::Kind::Input:
        // Goes through the same queue as live input, so the coming frame applies it under the
        // usual rule of one transition per channel. The event is copied and the entry stays
        // unchanged.
        InputBackend::Queue(e.input);
        break;
    }
  }
}

}  // namespace engine::detail
