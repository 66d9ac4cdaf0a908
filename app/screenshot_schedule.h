// `--screenshot-at T1,T2,... --screenshot-dir DIR`: a picture of the first frame whose game time
// (unscaled seconds since start) reaches each T, written as DIR/screenshot-NN-at-T.png.
#pragma once

#include <string>
#include <vector>

namespace app {

class ScreenshotSchedule {
 public:
  // Sorts the times; makes the folder. False (after printing why) when the folder cannot be made.
  bool Start(std::vector<double> times, std::string folder);
  // Whether every picture has been taken.
  bool done() const { return next_ >= times_.size(); }
  int written() const { return written_; }
  // The file name of picture `index` (from 0) taken at `seconds`.
  static std::string FileName(size_t index, double seconds);

 private:
  static void AskWhenDue();
  void AskForDuePictures();

  std::vector<double> times_;
  std::string folder_;
  size_t next_ = 0;
  int written_ = 0;
};

}  // namespace app
