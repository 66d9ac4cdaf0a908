// The running application.
#pragma once

namespace engine {

class Application {
 public:
  // False unless a test switches the editor branches on.
  static bool isEditor();
  static void SetIsEditor(bool editor);
  // True while the engine runs frames.
  static bool isPlaying();
};

}  // namespace engine
