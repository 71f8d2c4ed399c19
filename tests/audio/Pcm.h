#pragma once
// Reading sound back for checks: the generated clips through the game's own clip reader, and the
// raw stream SDL's file audio driver writes, as one channel of 16-bit samples.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace audio_test {

using Samples = std::vector<std::int16_t>;

struct Clip {
  int sampleRate = 0;
  int channels = 0;
  bool signed16 = false;
  Samples left;
  double seconds() const { return static_cast<double>(left.size()) / sampleRate; }
};

std::filesystem::path ClipFile(const std::string& name);
// Throws std::runtime_error when the file cannot be read.
Clip LoadClip(const std::string& name);
// One channel of interleaved 16-bit frames of `channels` channels.
Samples ReadRawChannel(const std::filesystem::path& file, int channels, int channel);
inline Samples ReadRawLeft(const std::filesystem::path& file, int channels) {
  return ReadRawChannel(file, channels, 0);
}

int Peak(const Samples& samples);
// The step between neighbouring samples that a `fraction` of all steps stay within.
int StepPercentile(const Samples& samples, double fraction);

}  // namespace audio_test
