// Makes the asset files of scene descriptions, or checks that the committed ones agree:
//   nightlight_scenetool [--check] ASSETS_FOLDER DESCRIPTION.yaml...
// A file is only rewritten when its text changes, so a build that runs this touches nothing
// that did not change.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/scene_tool/description.h"
#include "tools/scene_tool/json_writer.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are, so the comparison with the generated text is byte
// for byte.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteText(const fs::path& file, const std::string& text) {
  std::error_code error;
  // The error code only keeps this call from throwing. If the folder could not be made, opening
  // the file fails and the result below is false.
  fs::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool check = !args.empty() && args.front() == "--check";
  if (check) args.erase(args.begin());
  // At least the assets folder and one description are needed; a wrong call exits with 2, apart
  // from the 1 used for problems in the files.
  if (args.size() < 2) {
    std::fprintf(stderr,
                 "usage: nightlight_scenetool [--check] ASSETS_FOLDER DESCRIPTION.yaml...\n");
    return 2;
  }
  const fs::path assets = args.front();
  int problems = 0;
  for (size_t i = 1; i < args.size(); ++i) {
    std::vector<scenetool::Output> outputs;
    try {
      outputs = scenetool::ExpandFile(args[i]);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "nightlight_scenetool: %s\n", e.what());
      // A broken description is counted and skipped, so one run reports the problems of all the
      // descriptions.
      ++problems;
      continue;
    }
    for (const auto& output : outputs) {
      const fs::path file = assets / output.path;
      const std::string text = scenetool::WriteJson(output.content);
      // The existence test comes first, so a missing file always counts as different.
      const bool same = fs::is_regular_file(file) && ReadText(file) == text;
      // With --check a difference is only reported and nothing is written; without it the file is
      // written, and only a failed write counts as a problem.
      if (check && !same) {
        std::fprintf(stderr, "nightlight_scenetool: %s does not match its description %s\n",
                     file.string().c_str(), args[i].c_str());
        ++problems;
      } else if (!check && !same && !WriteText(file, text)) {
        std::fprintf(stderr, "nightlight_scenetool: cannot write %s\n", file.string().c_str());
        ++problems;
      }
    }
  }
  return problems == 0 ? 0 : 1;
}
