/*
 * Turns the text of a tune into tracks of timed notes, in one pass over its lines. The first word
 * of a line picks its meaning, and a line of notes goes to the track declared last, so a `track`
 * line has to come before its notes. Each track's running length doubles as the start of its next
 * note. Checks on the whole tune wait until the last line is read, and the first mistake ends the
 * parse with a TuneError.
 */
#include "tools/music_generator/tune.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

namespace musicgen {
namespace {

[[noreturn]] void Fail(const std::string& source, int line, const std::string& what) {
  throw TuneError(source + ":" + std::to_string(line) + ": " + what);
}

// The whole word has to be consumed: "1.5x" stops after 3 of 4 characters and is refused. A failed
// conversion leaves `used` at 0, which no word matches because words are never empty, and "inf" or
// "nan" falls to the finite check.
double Number(const std::string& word, const std::string& source, int line) {
  size_t used = 0;
  double value = 0;
  try {
    value = std::stod(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != word.size() || !std::isfinite(value)) Fail(source, line, "not a number: " + word);
  return value;
}

// A comment starts at a word that begins with '#' (a sharp inside a note name is no comment).
std::string WithoutComment(const std::string& line) {
  for (size_t i = 0; i < line.size(); ++i) {
    // The cast matters because isspace is undefined for a negative char, which UTF-8 text can
    // produce.
    if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
      return line.substr(0, i);
  }
  return line;
}

}  // namespace

double Tune::Beats() const {
  double beats = 0;
  for (const auto& track : tracks) beats = std::max(beats, track.beats);
  return beats;
}

double NoteHz(const std::string& name) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = kSemitone[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#')
    semitone += 1, ++at;
  else if (name[at] == 'b')
    semitone -= 1, ++at;
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return 0;
  const int octave = name[at] - '0';
  // Semitones from A4, with octaves changing at C: C4 gives 0 - 9 = -9. An accidental may cross
  // the octave: Cb4 gives -1 - 9 = -10, the same as B3.
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

Tune ParseTune(const std::string& text, const std::string& source) {
  Tune tune;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    line = WithoutComment(line);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) {
      if (word != "|") w.push_back(word);
    }
    if (w.empty()) continue;
    const std::string& key = w[0];
    if (key == "name" && w.size() == 2) {
      tune.name = w[1];
    } else if (key == "tempo" && w.size() == 2) {
      tune.tempo = Number(w[1], source, number);
      if (tune.tempo <= 0) Fail(source, number, "the tempo is above 0");
    } else if (key == "loop" && w.size() == 2 && (w[1] == "yes" || w[1] == "no")) {
      tune.loop = w[1] == "yes";
    } else if (key == "peak" && w.size() == 2) {
      tune.peakDb = Number(w[1], source, number);
      if (tune.peakDb > -6) Fail(source, number, "peaks stay at -6 dBFS or below");
    } else if (key == "ring" && w.size() == 2) {
      tune.ring = Number(w[1], source, number);
      if (tune.ring <= 0) Fail(source, number, "the ring is above 0");
    } else if (key == "track" && w.size() == 4) {
      if (w[2] != "musicbox" && w[2] != "piano" && w[2] != "pad" && w[2] != "noise")
        Fail(source, number, "unknown voice " + w[2]);
      tune.tracks.push_back({w[1], w[2], Number(w[3], source, number), {}, 0});
    } else if (NoteHz(key) > 0 || key == "r") {
      if (tune.tracks.empty()) Fail(source, number, "notes belong to a track");
      if (w.size() % 2 != 0) Fail(source, number, "each note needs its length in beats");
      Track& track = tune.tracks.back();
      for (size_t i = 0; i < w.size(); i += 2) {
        const double hz = w[i] == "r" ? 0 : NoteHz(w[i]);
        if (hz == 0 && w[i] != "r") Fail(source, number, "not a note: " + w[i]);
        const double beats = Number(w[i + 1], source, number);
        if (beats <= 0) Fail(source, number, "a note lasts more than 0 beats");
        // A rest stores no note and only moves the time on: after "G4 2 r 1" from beat 3, G4
        // starts at 3 and the next note at 6.
        if (hz > 0) track.notes.push_back({hz, track.beats, beats});
        track.beats += beats;
      }
    } else {
      Fail(source, number, "cannot read: " + line);
    }
  }
  if (tune.name.empty()) Fail(source, number, "the tune has no name");
  if (tune.tracks.empty() || tune.Beats() <= 0) Fail(source, number, "the tune has no notes");
  if (tune.loop) {
    for (const auto& track : tune.tracks) {
      // Lengths are sums of doubles, so equal tracks may differ by a rounding error; the tolerance
      // lets those through.
      if (std::abs(track.beats - tune.Beats()) > 1e-9)
        Fail(source, number, "track " + track.name + " is shorter than the loop");
    }
  }
  return tune;
}

}  // namespace musicgen
