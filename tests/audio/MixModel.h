#pragma once
// Explaining a recorded mix by the clips that went into it. The mixer adds clips sample for
// sample (volume 128 of 128 leaves a clip as it is), so a recording that is exactly the sum of
// known clips at some onsets shows that each of them sounded, and nothing else did.

#include <cstddef>
#include <optional>
#include <vector>

#include "audio/Pcm.h"

namespace audio_test {

// Index of the first non-zero sample from `from` on, or the size when all are silent.
std::size_t FirstSound(const Samples& samples, std::size_t from = 0);
// Index just past the last non-zero sample.
std::size_t EndOfSound(const Samples& samples);
// A clip as the mixer plays it at `mixVolume` of 128.
Samples AtVolume(const Samples& clip, int mixVolume);
// Where `clip` starts in `mix` with every sample of `window` (seconds into the clip) exactly as
// in the clip, or none.
std::optional<std::size_t> FindExact(const Samples& mix, const Samples& clip, double windowFrom, double windowTo);
// Where `clip` best matches `mix` when other sounds play beside it (and it was played at some
// volume and pan): the offset of the highest normalised correlation, that correlation (0..1) and
// the clip's level there (1: as the clip is). None when `mix` is shorter than the clip.
struct Match {
  std::size_t at = 0;
  double correlation = 0;
  double level = 0;
};
// `stride` > 1 tries every stride-th offset, then each offset around the best of those.
std::optional<Match> FindCorrelated(const Samples& mix, const Samples& clip, std::size_t stride = 1);
// `mix` from `at` on with `clip` taken out where it overlaps.
Samples Without(const Samples& mix, std::size_t at, const Samples& clip);
// The onsets at which `effects` make up all of `rest`, in the order of `effects`, trying each
// effect as the next to start; none when no order leaves silence.
std::optional<std::vector<std::size_t>> Explain(const Samples& rest, const std::vector<Samples>& effects);

}  // namespace audio_test
