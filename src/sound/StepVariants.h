#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/audio/AudioClip.h"

// The player's steps on one surface: a few takes of the same step ("step_wood", "step_wood_2",
// ...), one chosen at random each step, so a walk never repeats itself.
struct StepVariants {
  static constexpr std::size_t kCount = 4;
  StepVariants(const std::string& name, double seconds)
      : takes{{{name, seconds}, {name + "_2", seconds}, {name + "_3", seconds}, {name + "_4", seconds}}} {}
  const engine::AudioClip& operator[](std::size_t i) const { return takes[i % kCount]; }
  std::array<engine::AudioClip, kCount> takes;
};
