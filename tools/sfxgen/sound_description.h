#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/type_builder.h"
#include "tools/support/ranged.h"

namespace tools {

enum class Wave { Sine, Triangle, Square, Noise };

// A note's pitch in the data: a note name ("A4", "C#5", "Bb3"), a frequency in Hz, or
// "rest" for silence.
struct Pitch {
  double hz = 0;  // 0: not given
  bool rest = false;
};

// Seconds, except `sustain`, the level held while the note lasts.
struct Envelope {
  Ranged<0.0, 10.0> attack{0.005};
  Ranged<0.0, 10.0> decay{0.1};
  Ranged<0.0, 1.0> sustain{0.6};
  Ranged<0.0, 10.0> release{0.1};

  static const engine::RecordType& StaticRecord();
};

// `length` counts beats when the sound has a tempo, seconds otherwise.
struct Note {
  Pitch pitch;
  Pitch slide;  // glides to this pitch over the note's length
  Ranged<0.0, 600.0> length{0.25};
  Ranged<0.0, 1.0> volume{1.0};

  static const engine::RecordType& StaticRecord();
};

// One line of notes played one after the other; a note's release rings on under the next.
struct Voice {
  Wave wave = Wave::Sine;
  Ranged<0.0, 1.0> volume{1.0};
  Ranged<-1.0, 1.0> pan{0.0};  // stereo sounds only: -1 left, 1 right
  Ranged<0.0, 20000.0> lowpass{0.0};  // Hz; 0: no filter
  Envelope envelope;
  std::vector<Note> notes;

  static const engine::RecordType& StaticRecord();
};

struct SoundDescription {
  Ranged<0.0, 400.0> tempo{0.0};  // beats a minute; 0: lengths are seconds
  Ranged<1, 2> channels{1};
  Ranged<0.0, 1.0> volume{1.0};
  // A loop's length is its `length` (or its notes' end); the tails of the last notes ring
  // on at its start, so it repeats without a seam.
  bool loop = false;
  Ranged<0.0, 600.0> length{0.0};  // beats or seconds; 0: until the last note has rung out
  std::vector<Voice> voices;

  static const engine::RecordType& StaticRecord();

  double SecondsPerUnit() const { return tempo.value > 0 ? 60.0 / tempo.value : 1.0; }
};

// The frequency of a note name such as "A4" (440 Hz) or "C#5"; nullopt for anything else.
std::optional<double> NoteFrequency(const std::string& name);

// Reads a sound description file; every problem goes to `errors` with file, line, column
// and field, and then the result is nullopt.
std::optional<SoundDescription> ReadSoundDescription(const std::string& file, engine::DataErrors& errors);

}  // namespace tools

namespace engine {

template <>
struct FieldTraits<tools::Pitch> {
  static std::string Kind() { return "pitch (a note name such as A4 or C#5, a frequency in Hz, or rest)"; }
  static void Load(const YAML::Node& n, tools::Pitch& out, LoadContext& ctx);
  static void Copy(const tools::Pitch& from, tools::Pitch& to, CloneContext&) { to = from; }
};

}  // namespace engine
