/*
 * Turns WAV clips and raw interleaved recordings into plain vectors of their first channel, so
 * that the two can be compared sample for sample, and measures such vectors by peak and by step
 * size. Both readers throw when their file cannot be opened.
 */
#include "audio/Pcm.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace audio_test {

std::filesystem::path ClipFile(const std::string& name) {
  return std::filesystem::path(HIDEAWAY_SOUND_DIR) / (name + ".wav");
}

Clip LoadClip(const std::string& name) {
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(ClipFile(name).c_str(), &spec, &buffer, &bytes))
    throw std::runtime_error(name + ": " + SDL_GetError());
  Clip clip;
  clip.sampleRate = spec.freq;
  clip.channels = spec.channels;
  clip.signed16 = spec.format == AUDIO_S16SYS;
  const auto* frames = reinterpret_cast<const std::int16_t*>(buffer);
  // Bytes become frames: 400 bytes of stereo are 200 samples, so 100 frames. The max avoids
  // dividing by zero channels.
  const std::size_t count = bytes / sizeof(std::int16_t) / std::max<std::size_t>(spec.channels, 1);
  for (std::size_t i = 0; i < count; ++i) clip.left.push_back(frames[i * spec.channels]);
  SDL_FreeWAV(buffer);
  return clip;
}

Samples ReadRawLeft(const std::filesystem::path& file, int channels) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels);
  // Integer division drops an incomplete last frame: 10 bytes of stereo give 2 samples.
  Samples left(bytes.size() / frameBytes);
  for (std::size_t i = 0; i < left.size(); ++i)
    std::memcpy(&left[i], bytes.data() + i * frameBytes, sizeof(std::int16_t));
  return left;
}

int Peak(const Samples& samples) {
  int peak = 0;
  // The peak is an int because the magnitude of -32768 does not fit in 16 bits.
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

int StepPercentile(const Samples& samples, double fraction) {
  std::vector<int> steps;
  for (std::size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
  if (steps.empty()) return 0;
  // With 5 steps and a fraction of 0.5 this is index 2, the median; the fraction must lie within 0
  // to 1.
  const auto at = steps.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(steps.size() - 1));
  std::nth_element(steps.begin(), at, steps.end());
  return *at;
}

}  // namespace audio_test
