// A listener proxy for tests: records every call (method, arguments, thread) under a lock.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

}  // namespace engine::testing
