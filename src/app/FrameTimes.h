#pragma once
// How long each frame of a run took, from one frame's start to the next one's, for the
// --frame-times file and its summary line.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

class FrameTimes {
 public:
  void FrameStarted();
  // Milliseconds per frame; the first frame (no predecessor) is not counted.
  const std::vector<double>& milliseconds() const { return milliseconds_; }
  // "3600 frames: median 9.1 ms, 99th percentile 14.0 ms"
  std::string Summary() const;
  // One number a line; returns why it could not, or empty.
  std::string Write(const std::filesystem::path& file) const;

  // The value below which `fraction` of the samples lie (nearest rank).
  static double Percentile(std::vector<double> samples, double fraction);

 private:
  std::vector<double> milliseconds_;
  std::chrono::steady_clock::time_point last_;
  bool started_ = false;
};
