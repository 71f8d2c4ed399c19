#pragma once
// The creative's sound: a low night pad under the card, a chime as the title and the button come
// in, faded out at the end. Interleaved stereo floats, -1..1.

#include <vector>

namespace creatives {

std::vector<float> Soundtrack(int sampleRate, double seconds);

}  // namespace creatives
