// A list whose Get() replays a shuffled order cyclically; reshuffled when its size changes by
// more than one since the last shuffle.
#pragma once

#include <cstdlib>
#include <optional>
#include <vector>

#include "foundation/utility/utils.h"

namespace Kedo {

template <class T>
class RandomList : public std::vector<T> {
 public:
  using std::vector<T>::vector;

  int index = 0;
  int last_shuffled = -3;

  // Null when empty; otherwise the next element of the shuffled cycle (the first one returned
  // is the one at position 1).
  std::optional<T> Get() {
    if (this->empty()) return std::nullopt;
    const int size = static_cast<int>(this->size());
    if (std::abs(size - last_shuffled) > 1) {
      Utils::ShuffleThis(static_cast<std::vector<T>&>(*this));
      last_shuffled = size;
      index = 0;
    }
    index = (index + 1) % size;
    return (*this)[static_cast<size_t>(index)];
  }
  void ForceShuffle() { last_shuffled = -3; }
};

}  // namespace Kedo
