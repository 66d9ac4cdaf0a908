// The Nightlight executable: reads the command line (options.cpp) and runs the game
// (game_run.cpp).
#include <string>

#include "app/game_run.h"
#include "app/options.h"

int main(int argc, char** argv) {
  app::Options options;
  if (const auto status = app::ParseOptions(argc, argv, options)) return *status;
  std::string commandLine = "nightlight";
  for (int i = 1; i < argc; ++i) commandLine += std::string(" ") + argv[i];
  return app::RunGame(std::move(options), commandLine);
}
