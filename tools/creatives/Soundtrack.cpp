/*
 * Synthesises the whole track from sine waves, with each sample depending only on its time. A pad
 * that fades in and out drifts between the two channels, and chimes are laid over it outside that
 * fade.
 */
#include "Soundtrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace creatives {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
// When the chimes ring: the title's and the button's entrances (see TitleCard).
constexpr double kChimes[] = {0.4, 4.5};

double Pad(double t) {
  double sum = 0;
  for (const double hz : {110.0, 130.81, 164.81, 220.0})
    sum += std::sin(kTau * hz * t + std::sin(kTau * 0.2 * t) * 0.6);
  return sum * 0.08 + std::sin(kTau * 55 * t) * 0.1;
}

double Chime(double sinceStrike) {
  // Before the strike the exponential would be above 1, so silence is returned instead.
  if (sinceStrike < 0) return 0;
  const double decay = std::exp(-sinceStrike * 2.5);
  return decay * (std::sin(kTau * 880 * sinceStrike) * 0.18 + std::sin(kTau * 1320 * sinceStrike) * 0.08 +
                  std::sin(kTau * 2217 * sinceStrike) * 0.04);
}

}  // namespace

std::vector<float> Soundtrack(int sampleRate, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * sampleRate);
  std::vector<float> samples(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    // The smallest term wins: a 1.5 second rise, full level, then a fall over the last second. At
    // 0.75 s it is 0.5.
    const double envelope = std::min({t / 1.5, 1.0, (seconds - t) / 1.0});
    double chime = 0;
    for (const double at : kChimes) chime += Chime(t - at);
    // At its 0.3 peak the pad plays at 0.7 on the left and 1.3 on the right.
    const double sway = std::sin(kTau * 0.15 * t) * 0.3;
    const double pad = Pad(t) * std::max(0.0, envelope);
    samples[i * 2] = static_cast<float>(pad * (1 - sway) + chime * 0.9);
    samples[i * 2 + 1] = static_cast<float>(pad * (1 + sway) + chime * 1.1);
  }
  return samples;
}

}  // namespace creatives
