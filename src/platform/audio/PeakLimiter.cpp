#include "platform/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

PeakLimiter::PeakLimiter(int channels, int sampleRate)
    : channels_(static_cast<std::size_t>(std::max(channels, 1))),
      lookahead_(std::max<std::size_t>(1, static_cast<std::size_t>(kLookaheadSeconds * sampleRate))),
      // The estimate for a frame covers the samples half the interpolator back: the hold and the
      // delay reach that far.
      window_(lookahead_ + kTaps / 2),
      delay_(lookahead_ + kTaps / 2 - 1),
      ceiling_(std::pow(10.0f, (kCeilingDb - kMarginDb) / 20.0f)),
      releaseStep_(1.0 - std::exp(-1.0 / (kReleaseSeconds * sampleRate))),
      recent_(kTaps * channels_, 0.0f),
      delayed_(delay_ * channels_, 0.0f),
      eased_(lookahead_, 1.0f),
      easedSum_(static_cast<double>(lookahead_)) {
  constexpr double kPi = 3.14159265358979323846;
  const double half = kTaps / 2.0;
  for (std::size_t p = 1; p < kPhases; ++p)
    for (std::size_t k = 0; k < kTaps; ++k) {
      // Between points kTaps/2 - 1 and kTaps/2, at p / kPhases of the way.
      const double x = static_cast<double>(p) / kPhases + (half - 1) - static_cast<double>(k);
      const double sinc = std::abs(x) < 1e-9 ? 1.0 : std::sin(kPi * x) / (kPi * x);
      const double hann = 0.5 + 0.5 * std::cos(kPi * x / half);
      taps_[p - 1][k] = static_cast<float>(sinc * hann);
    }
}

// The largest of the new sample and the curve between the middle points of the last kTaps.
float PeakLimiter::Peak(std::size_t channel, float sample) {
  float* r = &recent_[kTaps * channel];
  std::copy(r + 1, r + kTaps, r);
  r[kTaps - 1] = sample;
  float peak = std::abs(sample);
  for (const auto& phase : taps_) {
    float v = 0;
    for (std::size_t k = 0; k < kTaps; ++k) v += phase[k] * r[k];
    peak = std::max(peak, std::abs(v));
  }
  return peak;
}

void PeakLimiter::Process(float* samples, std::size_t frames) {
  for (std::size_t f = 0; f < frames; ++f, ++frame_) {
    float* in = samples + f * channels_;
    float peak = 0;
    for (std::size_t c = 0; c < channels_; ++c) peak = std::max(peak, Peak(c, in[c]));
    const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // The lowest wanted gain of the window, kept by a queue of rising values.
    while (!lowest_.empty() && lowest_.back().second >= wanted) lowest_.pop_back();
    lowest_.emplace_back(frame_, wanted);
    while (lowest_.front().first + window_ <= frame_) lowest_.pop_front();
    // Never above the window's lowest; back up toward unity at the release's pace.
    held_ = std::min(static_cast<double>(lowest_.front().second), held_ + (1.0 - held_) * releaseStep_);
    // Back at unity once within a hair of it, so a released mix is untouched again, not forever
    // a rounding under.
    if (held_ > 1.0 - 1e-6) held_ = 1.0;
    // Eased across the look-ahead, so the gain never steps (an average of values each low enough).
    float& slot = eased_[frame_ % lookahead_];
    easedSum_ += held_ - static_cast<double>(slot);
    slot = static_cast<float>(held_);
    // Summed afresh once a round, so the running sum carries no rounding drift.
    if (frame_ % lookahead_ == lookahead_ - 1) easedSum_ = std::accumulate(eased_.begin(), eased_.end(), 0.0);
    const float gain = std::min(1.0f, static_cast<float>(easedSum_ / static_cast<double>(lookahead_)));
    float* late = &delayed_[(frame_ % delay_) * channels_];
    for (std::size_t c = 0; c < channels_; ++c) {
      const float out = late[c] * gain;
      late[c] = in[c];
      in[c] = std::clamp(out, -1.0f, 1.0f);
    }
    lastGain_ = gain;
  }
}

}  // namespace engine
