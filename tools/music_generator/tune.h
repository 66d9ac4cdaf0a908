// A tune as the .tune files write it: a tempo, whether it loops, its loudest peak, and tracks of
// notes, each track played by one instrument voice.
//
//   name 00_MenuLoop
//   tempo 66            beats per minute
//   loop yes            yes: the length is the notes' length and every tail wraps round
//   peak -7             dBFS of the loudest sample
//   ring 0.8            optional: no note sounds longer than 0.8 s (for short chimes)
//   track melody musicbox 1.0
//     | C5 1  A4 1  F4 1 | G4 2  r 1 |      a note (or r, a rest) and its length in beats
//
// A word that starts with '#' begins a comment; bar lines '|' are only for the reader.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace musicgen {

struct TuneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Note {
  double hz = 0;  // 0: a rest
  double startBeat = 0;
  double beats = 0;
};

struct Track {
  std::string name;
  std::string voice;  // "musicbox", "piano", "pad" or "noise" (its note is its low-pass)
  double gain = 1;
  std::vector<Note> notes;
  double beats = 0;  // the track's whole length
};

struct Tune {
  std::string name;
  double tempo = 60;
  bool loop = false;
  double peakDb = -7;
  double ring = 0;  // above 0: no note sounds longer than this many seconds (a short chime)
  std::vector<Track> tracks;

  // The length in beats: the longest track.
  double Beats() const;
};

// The frequency of a note name such as "A4", "F#3" or "Bb2" (equal temperament, A4 = 440 Hz).
double NoteHz(const std::string& name);

// Reads a tune; `source` names it in the error messages.
Tune ParseTune(const std::string& text, const std::string& source);

}  // namespace musicgen
