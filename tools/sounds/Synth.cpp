/*
 * Builds sound by adding voices, which are functions of time, into one buffer of doubles. The
 * buffer may go past full scale while notes pile up, since levels are only clamped on conversion
 * to float. Shaping, scaling and fading act on whatever is already mixed, so they belong after the
 * notes they should affect. Tone, Bell and Glide depend only on the time passed in, while Noise
 * carries its state from call to call and must be sampled in order.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace sounds {

// Product of three factors, so a release can cut into a hold or decay still under way. With attack
// 0.01, decay 0.5, release 0.2 and duration 1.2, t = 1.1 gives 1 * 0.113 * 0.5, about 0.057.
// `decay` is a divisor and must be above zero.
double Envelope::Level(double t, double duration) const {
  const double rise = attack > 0 && t < attack ? t / attack : 1.0;
  const double fall = t < attack + hold ? 1.0 : std::exp(-(t - attack - hold) / decay);
  const double end = release > 0 && t > duration - release ? std::max(0.0, (duration - t) / release) : 1.0;
  return rise * fall * end;
}

Track::Track(double seconds, bool looping)
    : samples_(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0), looping_(looping) {}

void Track::Add(double onset, double duration, const Envelope& envelope, double gain, const Voice& voice) {
  const auto first = static_cast<std::int64_t>(std::lround(onset * kSampleRate));
  const auto count = static_cast<std::int64_t>(std::lround(duration * kSampleRate));
  const auto length = static_cast<std::int64_t>(samples_.size());
  for (std::int64_t n = 0; n < count; ++n) {
    std::int64_t at = first + n;
    // On a 32 s loop, a 7 s note at 27 s leaves its last 2 s at the start.
    if (looping_) at %= length;
    if (at < 0 || at >= length) continue;
    const double t = static_cast<double>(n) / kSampleRate;
    samples_[static_cast<std::size_t>(at)] += gain * envelope.Level(t, duration) * voice(t);
  }
}

void Track::AddThroughout(double gain, const Voice& voice) {
  for (std::size_t n = 0; n < samples_.size(); ++n) samples_[n] += gain * voice(static_cast<double>(n) / kSampleRate);
}

void Track::AddLooped(double gain, const Voice& voice, double overlapSeconds) {
  const std::size_t length = samples_.size();
  const auto overlap = std::min(length, static_cast<std::size_t>(overlapSeconds * kSampleRate));
  // The voice runs on past the end, giving the fade below a natural continuation of the last
  // sample.
  std::vector<double> made(length + overlap);
  for (std::size_t n = 0; n < made.size(); ++n) made[n] = voice(static_cast<double>(n) / kSampleRate);
  for (std::size_t n = 0; n < length; ++n) {
    double v = made[n];
    if (n < overlap) {
      // Equal power: the tail that ran past the end comes in under the start.
      const double t = static_cast<double>(n) / static_cast<double>(overlap);
      // At n = 0 this is purely made[length], the direct successor of the loop's last sample.
      // Halfway, both weights are 0.707.
      v = made[n] * std::sqrt(t) + made[length + n] * std::sqrt(1 - t);
    }
    samples_[n] += gain * v;
  }
}

void Track::Shape(const std::function<double(double)>& curve) {
  double loudest = 0;
  for (double s : samples_) loudest = std::max(loudest, std::abs(s));
  // Silence would divide by zero.
  if (loudest <= 0) return;
  for (double& s : samples_) s = curve(s / loudest);
}

void Track::Scale(double gain) {
  for (double& s : samples_) s *= gain;
}

void Track::FadeEdges(double seconds) {
  // Capped at half the track so the two fades never overlap.
  const auto fade = std::min(samples_.size() / 2, static_cast<std::size_t>(seconds * kSampleRate));
  for (std::size_t n = 0; n < fade; ++n) {
    const double level = static_cast<double>(n) / static_cast<double>(fade);
    samples_[n] *= level;
    samples_[samples_.size() - 1 - n] *= level;
  }
}

std::vector<float> Track::ToFloat() const {
  std::vector<float> out(samples_.size());
  std::transform(samples_.begin(), samples_.end(), out.begin(),
                 [](double s) { return static_cast<float>(std::clamp(s, -1.0, 1.0)); });
  return out;
}

double Pitch(double semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

double FitToLoop(double frequency, double loopSeconds) {
  // At least one cycle, so a slow swell never becomes a constant: 0.3 Hz over 4 s is 1.2 cycles,
  // rounded to 1, giving 0.25 Hz.
  return std::max(1.0, std::round(frequency * loopSeconds)) / loopSeconds;
}

Voice Tone(double frequency, const std::vector<double>& partials) {
  // Dividing by the sum keeps non-negative partials within -1..1.
  const double total = std::accumulate(partials.begin(), partials.end(), 0.0);
  return [frequency, partials, total](double t) {
    double s = 0;
    for (std::size_t k = 0; k < partials.size(); ++k)
      s += partials[k] * std::sin(2 * kPi * frequency * static_cast<double>(k + 1) * t);
    return s / total;
  };
}

Voice Bell(double frequency, double ratio, double index, double indexDecay) {
  return [=](double t) {
    // The modulation dies away, so a bright strike mellows into a plain sine.
    const double depth = index * std::exp(-t / indexDecay);
    return std::sin(2 * kPi * frequency * t + depth * std::sin(2 * kPi * frequency * ratio * t));
  };
}

Voice Glide(double from, double to, double seconds, const std::vector<double>& partials) {
  const double total = std::accumulate(partials.begin(), partials.end(), 0.0);
  const double rate = std::log(to / from) / seconds;  // exponential sweep, then steady
  return [=](double t) {
    const double u = std::min(t, seconds);
    // Phase is the integral of the frequency; equal ends make the rate zero and need the plain
    // product.
    double cycles = rate == 0 ? from * u : from * (std::exp(rate * u) - 1) / rate;
    cycles += to * (t - u);
    double s = 0;
    for (std::size_t k = 0; k < partials.size(); ++k)
      s += partials[k] * std::sin(2 * kPi * cycles * static_cast<double>(k + 1));
    return s / total;
  };
}

// White noise through a one-pole low-pass and a one-pole high-pass.
Voice Noise(std::uint32_t seed, double lowPassHz, double highPassHz) {
  const double low = 1 - std::exp(-2 * kPi * lowPassHz / kSampleRate);
  const double high = std::exp(-2 * kPi * highPassHz / kSampleRate);
  // Xorshift never leaves zero, hence the forced low bit; seeds 2 and 3 therefore give the same
  // noise.
  return [state = seed | 1u, low, high, smooth = 0.0, lastIn = 0.0, out = 0.0](double) mutable {
    state ^= state << 13;  // xorshift32: the same clips on every build
    state ^= state >> 17;
    state ^= state << 5;
    const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
    smooth += low * (white - smooth);
    // Passes on changes in the smoothed signal and leaks the rest away, so `lastIn` must still
    // hold the previous sample here.
    out = high * (out + smooth - lastIn);
    lastIn = smooth;
    return out;
  };
}

}  // namespace sounds
