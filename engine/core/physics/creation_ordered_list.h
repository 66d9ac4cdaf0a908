// The enabled components of one kind (colliders, cameras, bodies), kept in creation order so
// that every query and step visits them in the same, deterministic order whatever the order in
// which they were enabled. Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::detail {

// A number that grows with every call: the creation order of a component.
uint64_t NextCreationOrder();

template <class T>
class CreationOrderedList {
 public:
  void Add(T* item, uint64_t order) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                               [](const Entry& e, uint64_t o) { return e.order < o; });
    if (at != entries_.end() && at->item == item) return;
    entries_.insert(at, Entry{order, item});
  }
  void Remove(const T* item) {
    std::erase_if(entries_, [item](const Entry& e) { return e.item == item; });
  }
  void Clear() { entries_.clear(); }

  size_t size() const { return entries_.size(); }
  T* operator[](size_t index) const { return entries_[index].item; }

  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const Entry& e : entries_) visit(e.item);
  }
  // The same until visit returns false. The list must not change meanwhile.
  template <class Visit>
  void ForEachWhile(Visit&& visit) const {
    for (const Entry& e : entries_) {
      if (!visit(e.item)) return;
    }
  }

 private:
  struct Entry {
    uint64_t order;
    T* item;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine::detail
