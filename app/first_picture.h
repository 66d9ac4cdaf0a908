// The start-up figure: how long after the process started its first picture was finished
// (presented in a window; drawn off-screen in a headless run that takes pictures). One log
// line, written once.
#pragma once

namespace app {

class FirstPictureLog {
 public:
  // Call after every frame; writes the line after the frame that drew the first picture.
  void AfterFrame();

 private:
  bool written_ = false;
};

// Milliseconds since the kernel started this process (loading its libraries included); -1
// where /proc does not say.
double MillisecondsSinceProcessStart();

}  // namespace app
