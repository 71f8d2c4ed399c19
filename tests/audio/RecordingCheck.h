#pragma once
// A recorded run explained by its trace and frame times: the gameplay music that the last
// "music play" started is in the sound sample for sample, and every interact effect after it
// is there on top of the music, near the moment of real time the run played it. His steps are
// measured in the sound itself: each one's share of everything heard in the 150 ms after it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/Pcm.h"

namespace audio_test {

struct RecordingVerdict {
  struct Effect {
    double expectedSeconds = 0;          // after the music's start, by the frame times
    std::optional<double> foundSeconds;  // after the music's start, in the sound
  };
  // One of the enemy's steps: how far from the listener the trace put it, and how loud it is in
  // the sound (its level against the clip as generated, on the left channel).
  struct Step {
    double seconds = 0;
    double distance = 0;
    double traceGain = 0;
    std::optional<double> level;
    // How far the step stands above the rest of the mix over its first 150 ms, in dB.
    std::optional<double> aboveRestDb;
  };
  std::optional<double> musicStartSeconds;  // into the recording
  std::vector<Effect> interacts;
  std::vector<Step> steps;
  std::string problem;     // what kept the check from running, or empty
  double peakDbfs = -200;  // the loudest sample of the whole recording, either side

  bool holds() const;
  // His steps were found, and the near ones are louder than the far ones.
  bool stepsLouderNearer() const;
  // The median of his steps within kNearSteps metres stands kStepsAboveRestDb above the rest.
  static constexpr double kNearSteps = 8.0;
  static constexpr double kStepsAboveRestDb = 3.0;
  std::optional<double> nearStepsMedianDb() const;
  bool stepsCarry() const;
  // A few lines saying what was found where.
  std::string Report() const;
};

// `left`, `right`: the two channels of the file audio driver's output; `trace`: the run's events;
// `frameMilliseconds`: the run's --frame-times.
RecordingVerdict CheckRecording(const Samples& left, const Samples& right,
                                const std::vector<nlohmann::ordered_json>& trace,
                                const std::vector<double>& frameMilliseconds);
// The same from the files a run left: raw stereo sound, trace lines, frame times.
RecordingVerdict CheckRecordingFiles(const std::filesystem::path& sound, const std::filesystem::path& trace,
                                     const std::filesystem::path& frameTimes);

}  // namespace audio_test
