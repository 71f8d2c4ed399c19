/*
 * Feeds a mono clip to libebur128 in one go and reads back its integrated loudness and true peak;
 * a reading that fails or has no usable value leaves the default in Measured.
 */
#include "Loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "scenes/ClipLoudness.h"

namespace sounds {

Measured Measure(const std::vector<float>& samples, int sampleRate) {
  ebur128_state* meter =
      ebur128_init(1, static_cast<unsigned long>(sampleRate), EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
  if (!meter) throw std::runtime_error("the loudness meter did not start");
  std::vector<float> padded = samples;
  const auto shortest = static_cast<std::size_t>(clip_loudness::kShortestMeasureSeconds * sampleRate) + 1;
  if (padded.size() < shortest) padded.resize(shortest, 0.0f);
  ebur128_add_frames_float(meter, padded.data(), padded.size());
  Measured m;
  double lufs = 0, peak = 0;
  // Silence reads as minus infinity, so lufs stays at -70.
  if (ebur128_loudness_global(meter, &lufs) == EBUR128_SUCCESS && std::isfinite(lufs)) m.lufs = lufs;
  // The peak is linear: 0.5 becomes about -6 dB, and zero has no logarithm.
  if (ebur128_true_peak(meter, 0, &peak) == EBUR128_SUCCESS && peak > 0) m.truePeakDb = 20 * std::log10(peak);
  ebur128_destroy(&meter);
  return m;
}

}  // namespace sounds
