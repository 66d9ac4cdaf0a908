/*
 * Turns a caption into lines of positioned runs, either at one given font size or at a size found
 * by search. LayoutInBox runs LayoutAtSize once or several times and then drops overflowing lines
 * if asked. Each pass assigns fonts to the caption for its size first, because wrapping and
 * measuring read them from the paragraphs. Every wrapped span then becomes a LaidLine whose runs
 * are split and sorted into visual order. The caption is therefore working state: after a search
 * it may hold the fonts of another size than the returned layout, whose runs carry their own font
 * pointers.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/text/font_faces.h"
#include "engine/text/font_library.h"
#include "engine/text/line_breaker.h"
#include "engine/text/segments.h"

namespace engine::detail::typeset {
namespace {

// The line's segments in visual order, from FriBidi's reordering of the line.
std::vector<Segment> VisualSegments(const Paragraph& p, LineSpan span) {
  // An empty span gives a line without runs; its height then comes from ApplyBaseMetrics alone, so
  // blank lines still take up space.
  if (span.end <= span.begin) return {};
  std::vector<FriBidiLevel> levels = p.levels;  // reordering rewrites the line's levels (rule L1)
  std::vector<FriBidiStrIndex> map(p.chars.size());
  std::iota(map.begin(), map.end(), 0);
  if (fribidi_reorder_line(0, p.bidiTypes.data(),
                           static_cast<FriBidiStrIndex>(span.end - span.begin),
                           static_cast<FriBidiStrIndex>(span.begin), p.direction, levels.data(),
                           nullptr, map.data()) == 0) {
    std::iota(map.begin(), map.end(), 0);  // only on allocation failure: keep logical order
  }
  std::vector<size_t> visualOf(p.chars.size());
  // Inverts the map, which gives the logical index at each visual position. For "ab" followed by
  // right-to-left "CD" it holds 0, 1, 3, 2 within the line.
  for (size_t v = span.begin; v < span.end; ++v) visualOf[static_cast<size_t>(map[v])] = v;
  std::vector<Segment> segments = SplitSegments(p, span.begin, span.end, levels.data());
  auto firstVisual = [&](const Segment& s) {
    // The leftmost character of a right-to-left segment is its last one, so the minimum over the
    // whole segment is needed: "CD" above sits at 3 and 2 and sorts by 2.
    return *std::min_element(visualOf.begin() + static_cast<std::ptrdiff_t>(s.begin),
                             visualOf.begin() + static_cast<std::ptrdiff_t>(s.end));
  };
  std::stable_sort(segments.begin(), segments.end(), [&](const Segment& a, const Segment& b) {
    return firstVisual(a) < firstVisual(b);
  });
  return segments;
}

// Ascent and descent of the caption's base face: every line is at least this tall.
void ApplyBaseMetrics(LaidLine& line, const TextStyle& style, int fontSize,
                      std::string_view cjkLanguage) {
  const bool bold =
      style.fontStyle == FontStyle::Bold || style.fontStyle == FontStyle::BoldAndItalic;
  const bool italic =
      style.fontStyle == FontStyle::Italic || style.fontStyle == FontStyle::BoldAndItalic;
  // If the face cannot be opened, the line keeps only the metrics of its runs. SDL_ttf reports
  // descent as a negative number, hence the minus sign: ascent 12 and descent -3 make a height of
  // 15.
  if (TTF_Font* base = FontLibrary::Instance().Open(
          FaceForScript(HB_SCRIPT_LATIN, bold, italic, cjkLanguage), fontSize)) {
    line.ascent = std::max(line.ascent, TTF_FontAscent(base));
    line.descent = std::max(line.descent, -TTF_FontDescent(base));
  }
}

LaidLine BuildLine(const Caption& caption, const Paragraph& p, LineSpan span) {
  LaidLine line;
  for (const Segment& s : VisualSegments(p, span)) {
    PlacedRun run;
    // The segment's first character supplies font, script and colour for the whole run, so a
    // segment must not mix them.
    run.font = p.font[s.begin];
    run.script = p.script[s.begin];
    run.rightToLeft = s.rightToLeft();
    run.utf8 = SegmentText(p, s);
    run.color = caption.styles[p.style[s.begin]].color;
    run.x = line.width;
    run.width = MeasureSegment(p, s);
    line.width += run.width;
    // A run without a font keeps its place and width but adds no height; the rasteriser skips it.
    if (run.font) {
      line.ascent = std::max(line.ascent, TTF_FontAscent(run.font));
      line.descent = std::max(line.descent, -TTF_FontDescent(run.font));
    }
    line.runs.push_back(std::move(run));
  }
  return line;
}

}  // namespace

TextLayout LayoutAtSize(Caption& caption, const TextStyle& style, Vector2 box, int fontSize,
                        std::string_view cjkLanguage) {
  TextLayout layout;
  layout.fontSize = fontSize;
  AssignFonts(caption, fontSize, cjkLanguage);
  const float spacing = std::max(0.0f, style.lineSpacing);
  int top = 0;
  for (const Paragraph& p : caption.paragraphs) {
    const WrappedParagraph wrapped = WrapParagraph(p, box.x, style.wrap);
    // A broken word counts as not fitting, which makes best fit go on to a smaller size.
    layout.fits = layout.fits && !wrapped.brokeWord;
    for (LineSpan span : wrapped.lines) {
      if (top > kMaxTextPixels) break;
      LaidLine line = BuildLine(caption, p, span);
      ApplyBaseMetrics(line, style, fontSize, cjkLanguage);
      line.top = top;
      // Spacing scales the step to the next line, not the line itself. Two lines of height 20 at
      // spacing 1.5 start at 0 and 30 and give a block height of 50, not 60.
      top += static_cast<int>(std::lround(static_cast<float>(line.height()) * spacing));
      layout.width = std::max(layout.width, line.width);
      layout.height = line.top + line.height();
      layout.lines.push_back(std::move(line));
    }
  }
  // Width is compared only without wrapping; with wrapping, a broken word is the sign that the box
  // is too narrow.
  layout.fits = layout.fits && static_cast<float>(layout.height) <= box.y &&
                (style.wrap || static_cast<float>(layout.width) <= box.x);
  return layout;
}

TextLayout LayoutInBox(Caption& caption, const TextStyle& style, Vector2 box,
                       std::string_view cjkLanguage) {
  TextLayout layout;
  if (!style.bestFit) {
    layout = LayoutAtSize(caption, style, box, std::clamp(style.fontSize, 1, kMaxRichTextSize),
                          cjkLanguage);
  } else {
    int low = std::clamp(std::min(style.minSize, style.maxSize), 1, kMaxRichTextSize);
    int high = std::clamp(std::max(style.minSize, style.maxSize), 1, kMaxRichTextSize);
    layout = LayoutAtSize(caption, style, box, high, cjkLanguage);
    if (!layout.fits && high > low) {
      // Binary search for the largest size that fits (the smallest when none does): a caption
      // only needs more room as its size grows.
      TextLayout fitting = LayoutAtSize(caption, style, box, low, cjkLanguage);
      // While the loop runs, low fits and high does not. If 28 is the largest fitting size between
      // 10 and 40, it tries 25, 32, 28, 30 and 29, then stops with low at 28.
      while (fitting.fits && high - low > 1) {
        const int middle = low + (high - low) / 2;
        TextLayout tried = LayoutAtSize(caption, style, box, middle, cjkLanguage);
        if (tried.fits) {
          low = middle;
          fitting = std::move(tried);
        } else {
          high = middle;
        }
      }
      layout = std::move(fitting);
    }
  }
  if (style.truncate) {
    auto outside = [&](const LaidLine& line) {
      return static_cast<float>(line.top + line.height()) > box.y;
    };
    layout.lines.erase(std::remove_if(layout.lines.begin(), layout.lines.end(), outside),
                       layout.lines.end());
    // Height and width are measured again because alignment uses the size of the lines that
    // remain. The fits flag still describes the layout before lines were dropped.
    layout.height =
        layout.lines.empty() ? 0 : layout.lines.back().top + layout.lines.back().height();
    layout.width = 0;
    for (const LaidLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
  }
  return layout;
}

}  // namespace engine::detail::typeset
