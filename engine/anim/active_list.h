// The enabled animators (or skeletons) in creation order, safe to change while a pass walks it:
// what leaves during a pass leaves a hole swept afterwards, what joins waits for the next pass.
// Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::detail {

template <class T>
class ActiveList {
 public:
  void Add(T* item, uint64_t order) {
    if (passing_) {
      pending_.push_back({order, item});
      return;
    }
    Insert({order, item});
  }
  void Remove(const T* item) {
    std::erase_if(pending_, [item](const Entry& e) { return e.item == item; });
    for (Entry& e : entries_) {
      if (e.item == item) e.item = nullptr;
    }
    if (!passing_) std::erase_if(entries_, [](const Entry& e) { return e.item == nullptr; });
  }
  void Clear() {
    entries_.clear();
    pending_.clear();
  }
  size_t size() const { return entries_.size(); }

  // Visits every item that was in the list when the pass began and is still in it.
  template <class Visit>
  void ForEach(Visit&& visit) {
    passing_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (T* item = entries_[i].item) visit(item);
    }
    passing_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.item == nullptr; });
    for (const Entry& e : pending_) Insert(e);
    pending_.clear();
  }

 private:
  struct Entry {
    uint64_t order;
    T* item;
  };
  void Insert(Entry entry) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), entry.order,
                               [](const Entry& e, uint64_t o) { return e.order < o; });
    if (at != entries_.end() && at->item == entry.item) return;
    entries_.insert(at, entry);
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  bool passing_ = false;
};

}  // namespace engine::detail
