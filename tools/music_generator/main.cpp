// Plays the .tune files into the game's music and button sounds:
//   nightlight_musicgen MUSIC_FOLDER NONLANGUAGE_FOLDER TUNE...
// A looping tune is long music: it goes to MUSIC_FOLDER as OGG Vorbis. A short one (a button's
// chime) goes to NONLANGUAGE_FOLDER as WAV, with the soft click "Button - Click".
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/music_generator/render.h"
#include "tools/sound_generator/pcm_wav.h"
#include "tools/sound_generator/vorbis_file.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

bool Make(const fs::path& tuneFile, const fs::path& music, const fs::path& nonLanguage) {
  std::ifstream in(tuneFile);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "nightlight_musicgen: cannot read %s\n", tuneFile.string().c_str());
    return false;
  }
  try {
    const auto tune = musicgen::ParseTune(text.str(), tuneFile.string());
    const auto samples = musicgen::Render(tune, kRate);
    const fs::path file =
        tune.loop ? music / (tune.name + ".ogg") : nonLanguage / (tune.name + ".wav");
    const bool ok = tune.loop ? soundgen::WriteOggVorbis(file.string(), samples, 1, kRate)
                              : soundgen::WritePcm16Wav(file.string(), samples, 1, kRate);
    if (!ok) std::fprintf(stderr, "nightlight_musicgen: cannot write %s\n", file.string().c_str());
    return ok;
  } catch (const musicgen::TuneError& e) {
    std::fprintf(stderr, "nightlight_musicgen: %s\n", e.what());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: nightlight_musicgen MUSIC_FOLDER NONLANGUAGE_FOLDER TUNE...\n");
    return 2;
  }
  const fs::path music = argv[1];
  const fs::path nonLanguage = argv[2];
  std::error_code error;
  fs::create_directories(music, error);
  fs::create_directories(nonLanguage, error);
  bool ok = soundgen::WritePcm16Wav((nonLanguage / "Button - Click.wav").string(),
                                    musicgen::SoftClick(kRate, -12), 1, kRate);
  for (int i = 3; i < argc; ++i) ok = Make(argv[i], music, nonLanguage) && ok;
  return ok ? 0 : 1;
}
