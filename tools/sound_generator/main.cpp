// Writes the generated sounds into the folder given on the command line:
//   nightlight_soundgen <build>/generated-assets/Resources/Sounds/Generated
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sound_generator/pcm_wav.h"
#include "tools/sound_generator/vorbis_file.h"
#include "tools/sound_generator/waveforms.h"

using namespace soundgen;

// Builds a fixed set of test sounds in memory and writes them as WAV and OGG files into one
// folder, creating it if needed. Samples go from the waveform functions straight into a writer, so
// the channel count and rate passed to the writer must match those used to make them. A wrong
// argument count exits with 2, any other failure with 1.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: nightlight_soundgen OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "nightlight_soundgen: cannot create %s: %s\n", dir.c_str(),
                 error.message().c_str());
    return 1;
  }
  // Lengths, rates and levels are what the audio tests measure against.
  const bool ok =
      WritePcm16Wav(dir + "/tone_440.wav", Tone(440.0, 1.0, 48000, 0.5f), 1, 48000) &&
      WritePcm16Wav(dir + "/tone_880_stereo.wav",
                    Interleave(Tone(880.0, 0.5, 44100, 0.5f), Tone(880.0, 0.5, 44100, 0.25f)), 2,
                    44100) &&
      WritePcm16Wav(dir + "/click.wav", Click(0.03, 22050, 0.8f), 1, 22050) &&
      WritePcm16Wav(dir + "/noise.wav", Noise(0.5, 48000, 0.25f, 12345u), 1, 48000) &&
      WriteOggVorbis(dir + "/tone_660.ogg", Tone(660.0, 0.75, 44100, 0.5f), 1, 44100);
  if (!ok) {
    std::fprintf(stderr, "nightlight_soundgen: cannot write the sounds in %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
