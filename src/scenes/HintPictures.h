#pragma once
// The hint pictures of a rendered run: the first time the hint panel shows a checkpoint's picture,
// its target (the object the walkthrough uses there) is drawn from a good viewpoint in its
// surroundings and shown instead of the painted placeholder, for the rest of the scene. A headless
// run draws nothing and keeps the placeholder.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/PictureView.h"
#include "platform/ui/Sprite.h"
#include "scenes/Content.h"
#include "scenes/Walkthrough.h"

// The object used at each checkpoint, in order: what the walkthrough looks at before each tap.
std::vector<std::string> HintTargets(const Walkthrough& walkthrough);

// Where to stand to show `target` with its surroundings: a little above it, far enough for the
// room around it to show, on the side with a clear line of sight (nearest the player's side).
engine::PictureView HintViewOf(const engine::Engine& engine, const engine::GameObject& target, glm::vec3 player);
// The same choice of side for an eye `distance` metres from the target's centre.
engine::PictureView ClearViewOf(const engine::Engine& engine, const engine::GameObject& target, glm::vec3 player,
                                float distance);
// Half the diagonal of what the object and its children draw, in metres.
float DrawnRadius(const engine::GameObject& target);

// On the panel that shows the hint picture.
class HintPictures : public engine::Behaviour {
 public:
  const engine::BehaviourClass& Class() const override;
  void OnEnable() override;
  void Update() override;
  // Whether checkpoint k's picture has been taken: drawn, or kept painted where nothing draws.
  bool Taken(int k) const { return k >= 0 && k < kHintsPerLevel && tried_[static_cast<std::size_t>(k)]; }

 private:
  // Draws the picture of the checkpoint the player is working towards, once.
  void PictureForCurrentCheckpoint();

  std::array<engine::Sprite, kHintsPerLevel> drawn_;
  std::array<bool, kHintsPerLevel> tried_{};
  int level_ = -1;
  std::vector<std::string> targets_;
};
