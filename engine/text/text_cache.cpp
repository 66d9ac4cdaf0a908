/*
 * Builds a byte key for a caption request and keeps finished pictures in order of last use. The
 * list owns keys and pictures, while the index holds views of those same keys and iterators to
 * their nodes, so both must change together with the byte total. List nodes stay in place when
 * reordered, which keeps the views and iterators valid.
 */
#include "engine/text/text_cache.h"

#include <cstring>

namespace engine::detail::typeset {
namespace {

// Copies the value's raw memory, so T must be trivially copyable and free of padding.
template <class T>
void AppendBytes(std::string& key, const T& value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  key.append(bytes, sizeof(T));
}

void AppendColor(std::string& key, const Color& c) {
  AppendBytes(key, c.r);
  AppendBytes(key, c.g);
  AppendBytes(key, c.b);
  AppendBytes(key, c.a);
}

}  // namespace

std::string CaptionKey(std::string_view text, const TextStyle& style, Vector2 box,
                       std::string_view cjkLanguage) {
  std::string key;
  key.reserve(text.size() + style.font.size() + cjkLanguage.size() + 96);
  // Lengths first, so no two different requests can make the same bytes.
  AppendBytes(key, text.size());
  key.append(text);
  AppendBytes(key, style.font.size());
  key.append(style.font);
  AppendBytes(key, cjkLanguage.size());
  key.append(cjkLanguage);
  for (int value : {style.fontSize, static_cast<int>(style.fontStyle),
                    static_cast<int>(style.alignment), style.minSize, style.maxSize}) {
    AppendBytes(key, value);
  }
  for (bool flag : {style.richText, style.bestFit, style.wrap, style.truncate, style.outline})
    key.push_back(flag ? '1' : '0');
  for (float value : {style.lineSpacing, style.outlineDistance, box.x, box.y})
    AppendBytes(key, value);
  AppendColor(key, style.color);
  AppendColor(key, style.outlineColor);
  return key;
}

// A picture without a texture costs no bytes but still counts as an entry.
size_t TextCache::BytesOf(const TextImage& image) {
  return image.texture ? image.texture->pixels().size() : 0;
}

std::shared_ptr<const TextImage> TextCache::Find(const std::string& key) {
  const auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  // Splicing relinks the node without copying, so the stored iterator needs no update.
  order_.splice(order_.begin(), order_, found->second);
  return found->second->second;
}

// The image must not be null. An entry with the same key is removed and its bytes subtracted
// first.
void TextCache::Insert(std::string key, std::shared_ptr<const TextImage> image) {
  if (const auto found = index_.find(key); found != index_.end()) {
    const auto node = found->second;
    bytes_ -= BytesOf(*node->second);
    index_.erase(found);  // before the node, whose string the index's key points into
    order_.erase(node);
  }
  bytes_ += BytesOf(*image);
  order_.emplace_front(std::move(key), std::move(image));
  // The view must be of the string inside the node, as the parameter has been moved from.
  index_[order_.front().first] = order_.begin();
  // The newest picture stays even if it alone exceeds maxBytes_.
  while (order_.size() > 1 && (order_.size() > maxEntries_ || bytes_ > maxBytes_)) {
    bytes_ -= BytesOf(*order_.back().second);
    index_.erase(order_.back().first);
    order_.pop_back();
  }
}

void TextCache::Clear() {
  index_.clear();
  order_.clear();
  bytes_ = 0;
}

}  // namespace engine::detail::typeset
