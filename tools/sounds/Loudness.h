#pragma once
// Loudness and true peak of a mono clip, measured with libebur128 as the game's targets are set.

#include <vector>

namespace sounds {

struct Measured {
  double lufs = -70;
  double truePeakDb = -100;
};

// Clips shorter than the meter's block are measured over one block, silence after them.
Measured Measure(const std::vector<float>& samples, int sampleRate);

}  // namespace sounds
