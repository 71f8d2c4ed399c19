#pragma once
// How each of the game's clips is made. Names and lengths come from the scenes' clip set, so the
// files always match what the game expects.

#include <functional>
#include <vector>

#include "Synth.h"
#include "scenes/ClipLoudness.h"
#include "scenes/Content.h"

namespace sounds {

struct Recipe {
  const engine::AudioClip* clip;
  bool loops;  // music and ambience: the end runs seamlessly into the start
  clip_loudness::Kind kind;
  std::function<void(Track&)> compose;
};

std::vector<Recipe> Recipes(const ClipSet& clips);
std::vector<Recipe> WorldRecipes(const WorldClipSet& clips);
// The clip as composed, before it is made to its loudness.
Track Render(const Recipe& recipe);

}  // namespace sounds
