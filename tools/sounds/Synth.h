#pragma once
// Small synthesis kit for the generated clips: a track of samples, notes mixed onto it with an
// envelope, and a few voices (additive tones, FM bells, filtered noise).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace sounds {

// The audio device's own rate, so clips play without resampling; every clip is mono.
inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// Attack, then an exponential fall with time constant `decay`, held for `hold` seconds first.
// Every note ends with a short linear release so nothing stops mid-wave.
struct Envelope {
  double attack = 0.005;
  double hold = 0.0;
  double decay = 0.3;
  double release = 0.02;
  double Level(double t, double duration) const;
};

// A sound as a function of the time since its onset, in seconds. A track calls a voice once per
// sample, in order, so a voice may keep state (a filter, a running phase).
using Voice = std::function<double(double t)>;

class Track {
 public:
  // `looping`: notes running past the end continue from the start, so the loop has no seam.
  Track(double seconds, bool looping);

  std::size_t size() const { return samples_.size(); }
  double seconds() const { return static_cast<double>(size()) / kSampleRate; }
  const std::vector<double>& samples() const { return samples_; }

  void Add(double onset, double duration, const Envelope& envelope, double gain, const Voice& voice);
  // A sound that lasts the whole track; looping tracks need its partials to fit the loop.
  void AddThroughout(double gain, const Voice& voice);
  // A sound without a period of its own (noise) over the whole track, its end cross-faded into
  // its start over `overlapSeconds`, so the loop has no seam.
  void AddLooped(double gain, const Voice& voice, double overlapSeconds);
  void Scale(double gain);
  // Every sample through `curve`, scaled first so the loudest is at 1.
  void Shape(const std::function<double(double)>& curve);
  // Short fades at both ends of a one-shot, so it starts and stops without a click.
  void FadeEdges(double seconds);
  std::vector<float> ToFloat() const;

 private:
  std::vector<double> samples_;
  bool looping_;
};

// Equal-tempered pitch, A4 = 440 Hz; `semitones` from A4.
double Pitch(double semitones);
// The nearest frequency with a whole number of cycles in `loopSeconds`.
double FitToLoop(double frequency, double loopSeconds);

// Voices.
Voice Tone(double frequency, const std::vector<double>& partials);            // amplitudes of harmonics 1, 2, …
Voice Bell(double frequency, double ratio, double index, double indexDecay);  // two-operator FM
Voice Glide(double from, double to, double seconds, const std::vector<double>& partials);
Voice Noise(std::uint32_t seed, double lowPassHz, double highPassHz);

}  // namespace sounds
