// The master switch of the framework's start-up entry points.
//
//   static void StaticAwake() {
//     AwakeStatic::Done(typeid(PauseManager));   // ends the entry point when switched off
//     ...
//   }
#pragma once

#include <exception>
#include <typeinfo>

namespace Kedo {

class AwakeStatic {
 public:
  // Thrown by Done when start-up is switched off; ends the calling entry point.
  class SkipAwakeStatic : public std::exception {
   public:
    const char* what() const noexcept override { return "by Kedo Settings."; }
    const char* StackTrace() const noexcept { return ""; }
    const char* Source() const noexcept { return ""; }
    const char* HelpLink() const noexcept { return ""; }
    void SetSource(const char*) noexcept {}
    void SetHelpLink(const char*) noexcept {}
  };

  // Initially true; the project settings overwrite it when they load.
  static bool enabled();
  static void SetEnabled(bool on);

  // Returns when enabled; otherwise throws SkipAwakeStatic. `target` is the caller's class.
  static void Done(const std::type_info& target);
};

}  // namespace Kedo
