// Recording a run's input and playing it back frame-exactly (the format is in
// docs/input-recording.md).
//
// The recorder is the engine's input journal: it writes every input event in the frame that
// applied it, the pause and focus notifications in the frame that delivered them, and every
// change of the screen size. The replay reads such a file and, before each frame, queues that
// frame's events, so a headless run on the fixed clock sees them in the same frames again.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input/input_journal.h"

namespace engine::detail {

// What a run must start from to be played back: written first, read first.
struct RecordingHeader {
  std::string platform = "desktop";  // desktop, android or ios
  int width = 1560;
  int height = 720;
  uint32_t seed = 0;  // the engine's random seed
};

class InputRecorder final : public InputJournal {
 public:
  InputRecorder() = default;
  // Stops recording; a run that never called Close leaves a file without its end line.
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Creates `path`, writes the header and becomes the engine's journal. False, with `error`
  // saying why, when the file cannot be written.
  bool Open(const std::string& path, const RecordingHeader& header, std::string& error);
  // Writes the end line (the run's last frame) and closes the file.
  void Close(int lastFrame);

  void OnInputApplied(const InputEvent& event) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnBackendEventsDone() override;

 private:
  void Line(const std::string& text);

  std::FILE* file_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool wroteThisFrame_ = false;
};

class InputReplay {
 public:
  // One line of the file past the header.
  struct Entry {
    enum class Kind { Input, Pause, Focus, Size };
    int frame = 0;
    Kind kind = Kind::Input;
    InputEvent input;
    bool value = false;
    int width = 0;
    int height = 0;
  };
  // Frames a replay of a file without an end line (a run that died) goes on past its last
  // event: 10 s.
  static constexpr int kFramesAfterCutOff = 600;

  // Reads and checks the whole file. False, with `error` naming the line and what is wrong
  // with it, for a file that is not a recording; nothing is kept then.
  bool Load(const std::string& path, std::string& error);
  bool Parse(std::string_view text, std::string& error);

  const RecordingHeader& header() const { return header_; }
  const std::vector<Entry>& entries() const { return entries_; }
  // The run's last frame: from the end line, else the last event's frame + kFramesAfterCutOff.
  int lastFrame() const { return lastFrame_; }

  // Queues what the recording holds for the coming frame (Time::frameCount() + 1).
  void BeforeFrame(Engine& engine);

 private:
  RecordingHeader header_;
  std::vector<Entry> entries_;
  int lastFrame_ = 0;
  size_t next_ = 0;
};

}  // namespace engine::detail
