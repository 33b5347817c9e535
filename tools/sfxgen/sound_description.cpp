/*
 * Turns a YAML sound description into a checked SoundDescription. ReadSoundDescription parses the
 * file and loads it through the record types registered here, with pitches going through their own
 * FieldTraits and NoteFrequency. Rules that span several fields, such as which voices need
 * pitches, are checked afterwards. Errors gather in the caller's list, and a sound is returned
 * when this call added none.
 */
#include "tools/sfxgen/sound_description.h"

#include <charconv>
#include <cmath>

#include "engine/data/load_context.h"
#include "tools/support/yaml_file.h"

namespace tools {

namespace {

// The names must match the ones registered in Voice's record, because the error message shows them
// to the person editing the file.
const char* WaveName(Wave wave) {
  switch (wave) {
    case Wave::Sine: return "sine";
    case Wave::Triangle: return "triangle";
    case Wave::Square: return "square";
    case Wave::Noise: return "noise";
  }
  return "?";
}

// Noise has no pitch; every other wave needs one on each note that is not a rest.
void CheckPitches(const SoundDescription& sound, const YAML::Node& root, engine::LoadContext& ctx) {
  for (size_t v = 0; v < sound.voices.size(); ++v) {
    const Voice& voice = sound.voices[v];
    if (voice.wave == Wave::Noise) continue;
    for (size_t n = 0; n < voice.notes.size(); ++n) {
      const Note& note = voice.notes[n];
      // A pitch left out keeps its default of 0 Hz, which no loaded pitch can have, since the
      // loader takes numbers from 20 up.
      if (note.pitch.rest || note.pitch.hz > 0) continue;
      ctx.Error(root["voices"][v]["notes"][n].Mark(),
                "voices[" + std::to_string(v) + "].notes[" + std::to_string(n) + "].pitch",
                std::string("a note of a ") + WaveName(voice.wave) + " voice needs a pitch (A4, C#5, 440 or rest)");
    }
  }
}

}  // namespace

// The strings in these records are the keys used in sound files, so renaming one breaks existing
// descriptions. Each record is built on first use and then shared.
const engine::RecordType& Envelope::StaticRecord() {
  static const engine::RecordType& type = engine::MakeRecordType<Envelope>("envelope", [](auto& r) {
    r.Field("attack", &Envelope::attack);
    r.Field("decay", &Envelope::decay);
    r.Field("sustain", &Envelope::sustain);
    r.Field("release", &Envelope::release);
  });
  return type;
}

const engine::RecordType& Note::StaticRecord() {
  static const engine::RecordType& type = engine::MakeRecordType<Note>("note", [](auto& r) {
    r.Field("pitch", &Note::pitch);
    r.Field("slide", &Note::slide);
    r.Field("length", &Note::length);
    r.Field("volume", &Note::volume);
  });
  return type;
}

const engine::RecordType& Voice::StaticRecord() {
  static const engine::RecordType& type = engine::MakeRecordType<Voice>("voice", [](auto& r) {
    // The numbers must follow the order of the Wave enumerators. `template` is needed because the
    // type of `r` depends on the lambda's argument.
    r.template Enum<Wave>({{"sine", 0}, {"triangle", 1}, {"square", 2}, {"noise", 3}});
    r.Field("wave", &Voice::wave);
    r.Field("volume", &Voice::volume);
    r.Field("pan", &Voice::pan);
    r.Field("lowpass", &Voice::lowpass);
    r.Field("envelope", &Voice::envelope);
    r.Field("notes", &Voice::notes);
  });
  return type;
}

const engine::RecordType& SoundDescription::StaticRecord() {
  static const engine::RecordType& type = engine::MakeRecordType<SoundDescription>("sound", [](auto& r) {
    r.Field("tempo", &SoundDescription::tempo);
    r.Field("channels", &SoundDescription::channels);
    r.Field("volume", &SoundDescription::volume);
    r.Field("loop", &SoundDescription::loop);
    r.Field("length", &SoundDescription::length);
    r.Field("voices", &SoundDescription::voices);
  });
  return type;
}

std::optional<double> NoteFrequency(const std::string& name) {
  // Semitones above C, since octave numbers change at C and not at A.
  static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kSemitones[name[0] - 'A'];
  size_t pos = 1;
  // An accidental may cross the octave: Cb4 becomes semitone -1 and note 59, the same as B3.
  if (name[pos] == '#' || name[pos] == 'b') semitone += name[pos++] == '#' ? 1 : -1;
  int octave = 0;
  auto [end, ec] = std::from_chars(name.data() + pos, name.data() + name.size(), octave);
  // The number must reach the end of the text, so "A4x" and a bare "C#" are refused, as are
  // octaves outside 0 to 9.
  if (ec != std::errc() || end != name.data() + name.size() || pos == name.size() || octave < 0 || octave > 9) {
    return std::nullopt;
  }
  // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; C#5 gives 12 * 6 + 1 = 73, four semitones higher,
  // about 554.37 Hz.
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::optional<SoundDescription> ReadSoundDescription(const std::string& file, engine::DataErrors& errors) {
  // The list may already hold errors from elsewhere, so success is judged by whether it grew.
  const size_t errors_before = errors.size();
  std::optional<YAML::Node> root = ReadYamlFile(file, errors);
  if (!root) return std::nullopt;
  engine::LoadContext ctx(file, nullptr, &errors);
  SoundDescription sound;
  engine::FieldTraits<SoundDescription>::Load(*root, sound, ctx);
  // The cross-field checks need a fully loaded sound; after a failed load they could report
  // mistakes that merely follow from the first.
  if (errors.size() == errors_before) {
    CheckPitches(sound, *root, ctx);
    bool has_notes = false;
    for (const Voice& voice : sound.voices) has_notes |= !voice.notes.empty();
    if (!has_notes) ctx.Error(*root, "a sound needs at least one voice with notes");
  }
  if (errors.size() != errors_before) return std::nullopt;
  return sound;
}

}  // namespace tools

namespace engine {

// Tries "rest", then a note name, then a number. Names start with A to G, so a number cannot be
// mistaken for one. On failure `out` is left as it was.
void FieldTraits<tools::Pitch>::Load(const YAML::Node& n, tools::Pitch& out, LoadContext& ctx) {
  if (n.IsScalar()) {
    const std::string& text = n.Scalar();
    if (text == "rest") {
      out = {0, true};
      return;
    }
    if (auto hz = tools::NoteFrequency(text)) {
      out = {*hz, false};
      return;
    }
    double hz = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), hz);
    // The whole text must be a number, so "440Hz" fails; both limits are allowed.
    if (ec == std::errc() && end == text.data() + text.size() && hz >= 20 && hz <= 20000) {
      out = {hz, false};
      return;
    }
  }
  ctx.Error(n, "expected a " + Kind() + ", got " + (n.IsScalar() ? "'" + n.Scalar() + "'" : std::string("a list or mapping")));
}

}  // namespace engine
