#pragma once
// The master's safety: a look-ahead limiter on the true peak. Each incoming frame's peak is
// estimated between the samples too (four times over-sampled by a windowed sinc, so what a
// converter rebuilds counts, not only the samples), the gain that keeps it under the ceiling is
// held over the look-ahead and eased in across it, and released slowly. A mix below the ceiling
// passes unchanged, delayed.

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace engine {

class PeakLimiter {
 public:
  // 1 dB of headroom under full scale, with a little more aimed at for what the estimate misses.
  static constexpr float kCeilingDb = -1.0f;
  static constexpr float kMarginDb = 0.3f;
  static constexpr double kLookaheadSeconds = 0.0015;
  static constexpr double kReleaseSeconds = 0.08;

  PeakLimiter(int channels, int sampleRate);
  // Limits `frames` interleaved frames in place; the output runs latency() frames behind.
  void Process(float* samples, std::size_t frames);
  std::size_t latency() const { return delay_; }
  // The gain on the frame that just went out (1: untouched).
  float gain() const { return lastGain_; }

 private:
  // The interpolator's points: the peak between the middle two is estimated.
  static constexpr std::size_t kTaps = 16;
  static constexpr std::size_t kPhases = 4;
  float Peak(std::size_t channel, float sample);

  std::size_t channels_;
  std::size_t lookahead_;
  std::size_t window_;
  std::size_t delay_;
  float ceiling_;
  double releaseStep_;
  float taps_[kPhases - 1][kTaps];
  std::vector<float> recent_;   // per channel, the last kTaps input samples, oldest first
  std::vector<float> delayed_;  // ring of delay_ frames
  std::vector<float> eased_;    // ring of lookahead_ held gains
  double easedSum_ = 0;
  std::deque<std::pair<std::size_t, float>> lowest_;  // rising gains, the window's minimum first
  std::size_t frame_ = 0;
  double held_ = 1;
  float lastGain_ = 1;
};

}  // namespace engine
