// A caption on a canvas: font, size, best fit, alignment in nine anchors, colour, rich text
// (<b>, <i>, <color=...>, <size=...>) and an outline when an Outline sits on the same object.
//
// The picture is made when the canvas is drawn and kept until the text, its style or its box
// changes, so an unchanged caption is shaped once.
#pragma once

#include <memory>
#include <string>

#include "platform/objects/enum_names.h"
#include "platform/text.h"
#include "platform/ui/graphic.h"

namespace engine {

namespace detail {
struct TextImage;
struct TextStyle;
}  // namespace detail

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
 public:
  Text();
  ~Text() override;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // The font; the built-in "Arial.ttf" (the default) maps to the Noto family.
  Font* font() const;
  void SetFont(Font* font);
  const std::string& fontName() const { return fontName_; }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { fontStyle_ = style; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool value) { supportRichText_ = value; }
  // Best fit: the size shrinks (to no less than the minimum, never above the maximum) until the
  // caption fits its box.
  bool resizeTextForBestFit() const { return resizeTextForBestFit_; }
  void SetResizeTextForBestFit(bool value) { resizeTextForBestFit_ = value; }
  int resizeTextMinSize() const { return resizeTextMinSize_; }
  void SetResizeTextMinSize(int size) { resizeTextMinSize_ = size; }
  int resizeTextMaxSize() const { return resizeTextMaxSize_; }
  void SetResizeTextMaxSize(int size) { resizeTextMaxSize_ = size; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }

  // The style handed to the text renderer (outline from an Outline on the object).
  detail::TextStyle style() const;
  // The caption's picture for the current text, style and box; made again only after a change.
  std::shared_ptr<const detail::TextImage> image() const;
  // The unwrapped size of the caption at its font size (0 until the renderer is available).
  Vector2 preferredSize() const override;

  void Fields(FieldVisitor& v) override;

 private:
  std::string text_;
  std::string fontName_ = "Arial.ttf";
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool supportRichText_ = true;
  bool resizeTextForBestFit_ = false;
  int resizeTextMinSize_ = 10;
  int resizeTextMaxSize_ = 40;
  float lineSpacing_ = 1.0f;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

}  // namespace engine

NL_ENUM_NAMES(engine::HorizontalWrapMode, Wrap, Overflow);
NL_ENUM_NAMES(engine::VerticalWrapMode, Truncate, Overflow);
