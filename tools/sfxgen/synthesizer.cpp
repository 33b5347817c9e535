/*
 * Renders a SoundDescription to interleaved float samples. Synthesize lays each voice's notes end
 * to end in a mono buffer through AddNote, which multiplies an oscillator by the envelope, and
 * then filters the buffer if asked. Once all voices are done the output length is known, and they
 * are mixed with pan and volume, wrapping round for a loop. Sums are not limited to full scale;
 * Peak lets the caller find out. Noise seeds come from voice and note positions, so the same
 * description gives the same samples.
 */
#include "tools/sfxgen/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tools {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kCutFadeSeconds = 0.005;

// Rises in a straight line to 1, then falls to `sustain`. With attack 0.005, decay 0.1 and sustain
// 0.6, t = 0.055 is halfway through the decay: 0.6 + 0.4 * 0.25 = 0.7. An attack or decay of 0 is
// skipped by the comparisons before it could divide.
double LevelWhileHeld(const Envelope& e, double t) {
  const double attack = e.attack.value, decay = e.decay.value, sustain = e.sustain.value;
  if (t < attack) return t / attack;
  t -= attack;
  if (t >= decay) return sustain;
  const double left = 1 - t / decay;
  return sustain + (1 - sustain) * left * left;
}

// The level `t` seconds after the start of a note held for `hold` seconds. Decay and
// release fall along a curve: that sounds struck or plucked, where a straight line
// sounds like a fader.
double EnvelopeLevel(const Envelope& e, double hold, double t) {
  if (t < hold) return LevelWhileHeld(e, t);
  const double release = e.release.value;
  if (release <= 0 || t >= hold + release) return 0;
  const double left = 1 - (t - hold) / release;
  // Release starts from the level reached at `hold`, so a note let go during its attack does not
  // jump.
  return LevelWhileHeld(e, hold) * left * left;
}

class Noise {
 public:
  // The xorshift below would stay at 0 for ever if it started there; setting the lowest bit rules
  // that out.
  explicit Noise(std::uint32_t seed) : state_(seed | 1) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483647.5 - 1;
  }

 private:
  std::uint32_t state_;
};

double Oscillate(Wave wave, double phase, Noise& noise) {
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    // Runs from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, and back.
    case Wave::Triangle: return 1 - 4 * std::abs(p - 0.5);
    case Wave::Square: return p < 0.5 ? 1 : -1;
    case Wave::Noise: return noise.Next();
  }
  return 0;
}

// Adds a note held for `hold` seconds from `start` seconds, release included, to a
// voice's samples.
void AddNote(const Voice& voice, const Note& note, double start, double hold, std::uint32_t seed,
             std::vector<float>& out) {
  const size_t first = static_cast<size_t>(std::lround(start * kSampleRate));
  const size_t count = static_cast<size_t>(std::ceil((hold + voice.envelope.release.value) * kSampleRate));
  // The buffer only grows, because an earlier note's long release may already reach past this one.
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  const double from = note.pitch.hz;
  // A slide that is absent or a rest means no glide.
  const double to = note.slide.hz > 0 && !note.slide.rest ? note.slide.hz : from;
  const double gain = note.volume.value * voice.volume.value;
  Noise noise(seed);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double progress = hold > 0 ? std::min(t / hold, 1.0) : 1.0;
    // Glides move evenly in pitch, not in Hz, as the ear hears them.
    const double hz = from == to ? from : from * std::pow(to / from, progress);
    // Adding, not assigning, lets the previous note's release sound under this one.
    out[first + i] += static_cast<float>(gain * EnvelopeLevel(voice.envelope, hold, t) * Oscillate(voice.wave, phase, noise));
    // Phase is summed step by step so that it stays continuous while a glide changes the
    // frequency.
    phase += hz / kSampleRate;
  }
}

// One pole: takes the edge off square waves and noise.
void LowPass(std::vector<float>& samples, double cutoff_hz) {
  // A cutoff of 0 would make `a` 0 and silence the voice, which is why Synthesize skips the filter
  // then.
  const double a = 1 - std::exp(-kTwoPi * cutoff_hz / kSampleRate);
  double y = 0;
  for (float& s : samples) {
    y += a * (s - y);
    s = static_cast<float>(y);
  }
}

}  // namespace

float Pcm::Peak() const {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

Pcm Synthesize(const SoundDescription& sound) {
  const double unit = sound.SecondsPerUnit();
  std::vector<std::vector<float>> voices;
  double notes_end = 0;
  size_t longest = 0;
  for (size_t v = 0; v < sound.voices.size(); ++v) {
    const Voice& voice = sound.voices[v];
    std::vector<float> samples;
    double t = 0;
    for (size_t n = 0; n < voice.notes.size(); ++n) {
      const Note& note = voice.notes[n];
      const double hold = note.length.value * unit;
      const auto seed = static_cast<std::uint32_t>(0x9E3779B9u * (v + 1) + 0x85EBCA6Bu * (n + 1));
      if (!note.pitch.rest) AddNote(voice, note, t, hold, seed, samples);
      // Time moves on by the held length alone, also for rests; release does not delay the next
      // note.
      t += hold;
    }
    if (voice.lowpass.value > 0) LowPass(samples, voice.lowpass.value);
    notes_end = std::max(notes_end, t);
    longest = std::max(longest, samples.size());
    voices.push_back(std::move(samples));
  }

  // A given `length` wins, then a loop takes its notes' end, and otherwise 0 selects `longest`,
  // tails included. At tempo 120, four one-beat notes loop after 2 s, and a 0.1 s release falls
  // onto the start.
  const double seconds = sound.length.value > 0 ? sound.length.value * unit : sound.loop ? notes_end : 0;
  const size_t frames = seconds > 0 ? static_cast<size_t>(std::lround(seconds * kSampleRate)) : longest;
  Pcm pcm;
  pcm.channels = sound.channels.value;
  pcm.sample_rate = kSampleRate;
  pcm.samples.assign(frames * pcm.channels, 0.0f);
  // Returning here also keeps `i % frames` below from dividing by zero.
  if (frames == 0) return pcm;

  for (size_t v = 0; v < voices.size(); ++v) {
    const double pan = sound.voices[v].pan.value;
    // Pan lowers the far side and leaves the near one at full level: 0.5 gives left 0.5 and right
    // 1, and 0 gives 1 on both.
    const float gains[2] = {static_cast<float>(std::min(1.0, 1 - pan)), static_cast<float>(std::min(1.0, 1 + pan))};
    const size_t end = sound.loop ? voices[v].size() : std::min(voices[v].size(), frames);
    for (size_t i = 0; i < end; ++i) {
      // A loop's tail rings on at its start.
      const size_t frame = i % frames;
      for (int c = 0; c < pcm.channels; ++c) {
        const float gain = pcm.channels == 1 ? 1.0f : gains[c];
        pcm.samples[frame * pcm.channels + c] += voices[v][i] * gain * static_cast<float>(sound.volume.value);
      }
    }
  }
  if (!sound.loop && longest > frames) {
    // Cut short by `length`: a quick fade instead of a click.
    const size_t fade = std::min(frames, static_cast<size_t>(kCutFadeSeconds * kSampleRate));
    for (size_t i = 0; i < fade; ++i) {
      // Counts back from the last frame, which becomes 0; a fade of 4 frames would give 0, 0.25,
      // 0.5 and 0.75 going backwards.
      const float gain = static_cast<float>(i) / static_cast<float>(fade);
      for (int c = 0; c < pcm.channels; ++c) pcm.samples[(frames - 1 - i) * pcm.channels + c] *= gain;
    }
  }
  return pcm;
}

}  // namespace tools
