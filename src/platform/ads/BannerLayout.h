#pragma once
// Banners keep clear of the game. Each shown banner view goes, from the place its network asked
// for, to the first place along the window's edges where it covers no HUD element and no panel's
// content (a big banner beside or below a panel, never over it); smaller when no place takes it
// whole, and out of sight when none takes it even at half size. Backgrounds that cover the whole
// window (a panel's dimming, the fade) are no content.

#include <glm/vec2.hpp>

#include "platform/ads/AdOverlay.h"
#include "platform/core/Behaviour.h"

namespace engine {

// The network's wish for a banner view: where and how large (canvas units), kept on the view.
class BannerSpot : public Behaviour {
 public:
  AdPosition asked = AdPosition::Bottom;
  glm::vec2 size{320, 50};

  const BehaviourClass& Class() const override;
};

// Lays out the shown banner views under the ad overlay's root for a window of this size.
void KeepBannersClear(const Engine& engine, GameObject& overlayRoot, glm::vec2 windowPixels);

// Runs the layout every frame for the window the game is drawn in, on the overlay's root.
class BannerKeeper : public Behaviour {
 public:
  const BehaviourClass& Class() const override;
  void Update() override;
};

}  // namespace engine
