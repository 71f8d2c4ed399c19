/*
 * Turns sound files into single-channel sample vectors and measures them. Both loaders pick one
 * channel out of interleaved frames and throw when the file cannot be read. The two measures work
 * on a loaded vector without changing it, and give 0 for an empty one.
 */
#include "audio/Pcm.h"

#include "platform/audio/ClipFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace audio_test {

std::filesystem::path ClipFile(const std::string& name) { return engine::ClipPath(HIDEAWAY_SOUND_DIR, name); }

Clip LoadClip(const std::string& name) {
  std::string error;
  const auto read = engine::ReadClipFile(ClipFile(name), error);
  if (!read) throw std::runtime_error(name + ": " + error);
  Clip clip;
  clip.sampleRate = read->sampleRate;
  clip.channels = read->channels;
  clip.signed16 = true;
  for (std::size_t i = 0; i < read->frames(); ++i)
    clip.left.push_back(read->samples[i * static_cast<std::size_t>(read->channels)]);
  return clip;
}

Samples ReadRawChannel(const std::filesystem::path& file, int channels, int channel) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels);
  // The division drops an incomplete last frame: 10 bytes of stereo make 2 samples, and channel 1
  // takes bytes 2-3 and 6-7. `channels` must be above zero.
  Samples out(bytes.size() / frameBytes);
  for (std::size_t i = 0; i < out.size(); ++i)
    std::memcpy(&out[i], bytes.data() + i * frameBytes + sizeof(std::int16_t) * static_cast<std::size_t>(channel),
                sizeof(std::int16_t));
  return out;
}

int Peak(const Samples& samples) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

int StepPercentile(const Samples& samples, double fraction) {
  std::vector<int> steps;
  for (std::size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
  // With fewer than two samples there are no steps, and `steps.size() - 1` below would wrap
  // around.
  if (steps.empty()) return 0;
  // `fraction` must lie in 0 to 1; the index rounds down, so 0.5 of 4 steps picks index 1.
  const auto at = steps.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(steps.size() - 1));
  std::nth_element(steps.begin(), at, steps.end());
  return *at;
}

}  // namespace audio_test
