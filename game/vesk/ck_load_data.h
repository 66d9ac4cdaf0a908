// Typed resource loading: one resource by path, or every resource of a type under a folder.
#pragma once

#include <string_view>
#include <vector>

#include "platform/resources.h"

namespace VeskLibrary {

class CK_LoadData {
 public:
  // The resource at `path` when it is a T; null otherwise.
  template <class T>
  static T* f_LoadData(std::string_view path) {
    return engine::Resources::Load<T>(path);
  }
  // Appends every T under `path` to `list`, in the engine's order.
  template <class T>
  static void f_LoadData(std::vector<T*>& list, std::string_view path) {
    for (T* item : engine::Resources::LoadAll<T>(path)) list.push_back(item);
  }
};

}  // namespace VeskLibrary
