/*
 * Collects the steady-clock gaps between successive frame starts and turns them into a summary
 * line or a text file. Each start closes the frame before it, so the last frame is not measured.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

void FrameTimes::FrameStarted() {
  const auto now = std::chrono::steady_clock::now();
  if (started_) milliseconds_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
  last_ = now;
  started_ = true;
}

double FrameTimes::Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  const auto rank =
      static_cast<std::size_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(samples.size())));
  // Ranks count from 1, indexes from 0: 10 samples at 0.5 give rank 5, index 4.
  const std::size_t index = std::min(samples.size() - 1, rank == 0 ? 0 : rank - 1);
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(index), samples.end());
  return samples[index];
}

std::string FrameTimes::Summary() const {
  char line[128];
  std::snprintf(line, sizeof line, "%zu frames: median %.2f ms, 99th percentile %.2f ms", milliseconds_.size(),
                Percentile(milliseconds_, 0.5), Percentile(milliseconds_, 0.99));
  return line;
}

std::string FrameTimes::Write(const std::filesystem::path& file) const {
  std::ofstream out(file);
  for (double ms : milliseconds_) out << ms << "\n";
  // Closing flushes the buffer first, so a late write error still shows in the test below.
  out.close();
  if (!out) return "cannot write '" + file.string() + "'";
  return {};
}
