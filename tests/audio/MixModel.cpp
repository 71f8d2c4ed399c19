/*
 * Treats recordings as plain arrays of 16-bit samples and finds known clips in them by exact
 * comparison, by correlation or by subtraction. Explain peels a mix apart: ExplainFrom finds the
 * first sound left, starts an unused effect there, takes it out with Without and goes on with the
 * remainder. FindCorrelated scores offsets with MatchAt for clips that sound beside others. The
 * functions share no state and leave their inputs unchanged.
 */
#include "audio/MixModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/openal/OpenAlAudioDevice.h"

namespace audio_test {

namespace {
constexpr std::size_t kUnplaced = SIZE_MAX;

std::optional<std::vector<std::size_t>> ExplainFrom(const Samples& rest, const std::vector<Samples>& effects,
                                                    const std::vector<std::size_t>& onsets) {
  const std::size_t first = FirstSound(rest);
  // Silence counts as explained only when each effect has an onset; one still unplaced fails this
  // branch.
  if (first == rest.size())
    return std::find(onsets.begin(), onsets.end(), kUnplaced) == onsets.end() ? std::optional(onsets) : std::nullopt;
  for (std::size_t e = 0; e < effects.size(); ++e) {
    const std::size_t lead = FirstSound(effects[e]);
    // An effect may open with silence, so its onset lies before the sound it explains: first 1000
    // and lead 10 give 990. The test of first < lead has to come before the subtraction, which is
    // unsigned and would wrap.
    if (onsets[e] != kUnplaced || first < lead || first - lead + effects[e].size() > rest.size()) continue;
    std::vector<std::size_t> tried = onsets;
    tried[e] = first - lead;
    // Without returns a copy, so a failed try leaves rest intact for the next effect.
    if (auto found = ExplainFrom(Without(rest, tried[e], effects[e]), effects, tried)) return found;
  }
  return std::nullopt;
}
}  // namespace

std::size_t FirstSound(const Samples& samples, std::size_t from) {
  for (std::size_t i = from; i < samples.size(); ++i)
    if (samples[i] != 0) return i;
  return samples.size();
}

std::size_t EndOfSound(const Samples& samples) {
  std::size_t end = samples.size();
  while (end > 0 && samples[end - 1] == 0) --end;
  return end;
}

Samples AtVolume(const Samples& clip, int mixVolume) {
  Samples scaled;
  for (std::int16_t s : clip) scaled.push_back(static_cast<std::int16_t>(s * mixVolume / 128));
  return scaled;
}

std::optional<std::size_t> FindExact(const Samples& mix, const Samples& clip, double windowFrom, double windowTo) {
  const auto from = static_cast<std::size_t>(windowFrom * engine::OpenAlAudioDevice::kSampleRate);
  const auto to = std::min(clip.size(), static_cast<std::size_t>(windowTo * engine::OpenAlAudioDevice::kSampleRate));
  for (std::size_t at = 0; at + to <= mix.size(); ++at) {
    if (mix[at + from] != clip[from]) continue;  // most offsets fail on the first sample
    if (std::equal(clip.begin() + static_cast<std::ptrdiff_t>(from), clip.begin() + static_cast<std::ptrdiff_t>(to),
                   mix.begin() + static_cast<std::ptrdiff_t>(at + from)))
      return at;
  }
  return std::nullopt;
}

namespace {
Match MatchAt(const Samples& mix, const Samples& clip, std::size_t at, double clipEnergy) {
  double dot = 0, window = 0;
  for (std::size_t n = 0; n < clip.size(); ++n) {
    const double m = mix[at + n];
    dot += m * clip[n];
    window += m * m;
  }
  // A clip alone at half level has dot 0.5E and window 0.25E for clip energy E: correlation 1,
  // level 0.5. A silent window scores 0 instead of dividing by zero.
  return {at, window > 0 ? dot / std::sqrt(window * clipEnergy) : 0, dot / clipEnergy};
}
}  // namespace

std::optional<Match> FindCorrelated(const Samples& mix, const Samples& clip, std::size_t stride) {
  if (clip.empty() || mix.size() < clip.size()) return std::nullopt;
  double clipEnergy = 0;
  for (const std::int16_t s : clip) clipEnergy += static_cast<double>(s) * s;
  if (clipEnergy <= 0) return std::nullopt;
  stride = std::max<std::size_t>(stride, 1);
  const std::size_t last = mix.size() - clip.size();
  std::optional<Match> best;
  const auto consider = [&](std::size_t at) {
    const Match m = MatchAt(mix, clip, at, clipEnergy);
    if (!best || m.correlation > best->correlation) best = m;
  };
  for (std::size_t at = 0; at <= last; at += stride) consider(at);
  // Kept apart from best, which consider may change while the loop below runs.
  const std::size_t around = best->at;
  for (std::size_t at = around > stride ? around - stride : 0; at <= std::min(last, around + stride); ++at)
    consider(at);
  return best;
}

Samples Without(const Samples& mix, std::size_t at, const Samples& clip) {
  Samples rest = mix;
  for (std::size_t n = 0; n < clip.size() && at + n < rest.size(); ++n) rest[at + n] -= clip[n];
  return rest;
}

std::optional<std::vector<std::size_t>> Explain(const Samples& rest, const std::vector<Samples>& effects) {
  return ExplainFrom(rest, effects, std::vector<std::size_t>(effects.size(), kUnplaced));
}

}  // namespace audio_test
