// A listener proxy for tests: records every call (method, arguments, thread) under a lock.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/world.h"
#include "platform/android.h"

namespace engine::testing {

class RecordingProxy : public AndroidJavaProxy {
 public:
  struct Call {
    std::string method;
    JavaArgs args;
    std::thread::id thread;
  };

  RecordingProxy(const std::string& javaInterface, const std::vector<std::string>& methods)
      : AndroidJavaProxy(javaInterface) {
    for (const std::string& method : methods) {
      Bind(method, [this, method](const JavaArgs& args) {
        std::lock_guard lock(mutex_);
        calls_.push_back({method, args, std::this_thread::get_id()});
      });
    }
  }

  std::vector<Call> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<std::string> methods() const {
    std::vector<std::string> names;
    for (const Call& call : calls()) names.push_back(call.method);
    return names;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

// Runs frames until `predicate` holds, for up to `realSeconds` of wall-clock time: plug-in
// threads answer on threads of their own, however slowly a loaded machine runs them.
inline bool RunUntilReal(World& world, const std::function<bool()>& predicate,
                         double realSeconds = 60.0) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    world.RunFrames(1);
    if (predicate()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace engine::testing
