// A behaviour that writes every callback it gets into a shared trace, for order tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/objects.h"

namespace engine::testing {

inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

class TraceBehaviour : public Behaviour {
 public:
  std::string label;  // defaults to the object's name
  std::function<void(TraceBehaviour&)> onAwake, onStart, onUpdate, onDestroy;

  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy(*this);
  }

 private:
  void Note(const char* callback) {
    Trace().push_back((label.empty() ? name() : label) + "." + callback);
  }
};

// Trace entries that start with one of the given callbacks' names, to focus a comparison.
inline std::vector<std::string> TraceOf(std::initializer_list<const char*> callbacks) {
  std::vector<std::string> out;
  for (const auto& t : Trace()) {
    for (const char* c : callbacks) {
      if (t.size() > std::string(c).size() && t.ends_with(std::string(".") + c)) out.push_back(t);
    }
  }
  return out;
}

}  // namespace engine::testing
