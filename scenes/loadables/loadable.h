// Work that must finish before the next scene may start (an update download, the language's
// texts...): registered with the scene loader and run while a transition has darkened the screen.
#pragma once

#include <string>

#include "platform/routines.h"

namespace Kedo {

class ILoadable {
 public:
  virtual ~ILoadable() = default;
  // The name it is found and removed by.
  virtual std::string identifier() = 0;
  virtual bool isDone() = 0;
  // 0..1
  virtual float progress() = 0;
  // Loaded and total bytes as text; empty when there is nothing to report in bytes.
  virtual std::string GetProgressBytesString() = 0;
  // The routine that does (or waits for) the work.
  virtual engine::RoutinePtr GetEnumerator() = 0;
  // Abandons the work; isDone() is true afterwards.
  virtual void Dispose() = 0;
};

}  // namespace Kedo
