// The shaped-caption cache: identical requests share one picture. Least recently used pictures
// go first once the count or the pixel bytes pass their bounds; callers holding a picture keep
// it alive.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/text/text_renderer.h"

namespace engine::detail::typeset {

class TextCache {
 public:
  TextCache(size_t maxEntries, size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

  // The picture stored under `key`, now the most recently used; null when absent.
  std::shared_ptr<const TextImage> Find(const std::string& key);
  // Stores a picture and evicts the oldest ones beyond the bounds.
  void Insert(std::string key, std::shared_ptr<const TextImage> image);
  void Clear();
  size_t size() const { return index_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  using Entry = std::pair<std::string, std::shared_ptr<const TextImage>>;
  static size_t BytesOf(const TextImage& image);

  size_t maxEntries_;
  size_t maxBytes_;
  size_t bytes_ = 0;
  std::list<Entry> order_;  // most recent first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

// The cache key of one request: everything that changes the picture.
std::string CaptionKey(std::string_view text, const TextStyle& style, Vector2 box,
                       std::string_view cjkLanguage);

}  // namespace engine::detail::typeset
