#pragma once
// What the simulated networks put on screen: one canvas above every screen of the game (sorting
// order 1000, kept across scene loads) holding the banner views and at most one full-screen ad.
// Main thread only. The objects are built here and drawn by whoever draws canvases. A full-screen
// ad holds the game still under it (Engine::HoldGameUnder) until it is closed.
//
//   AdOverlay/FullScreenAd               the full-screen ad on screen, if any
//   AdOverlay/FullScreenAd/CloseButton   closes it (shown once a rewarded ad has been watched)
//   AdOverlay/BannerView<n>              banner views, in the order they were created

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"

namespace engine {

class Engine;
class GameObject;

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

struct FullScreenShow {
  std::string format;       // "interstitial", "rewarded", "appopen": the panel's title
  double watchSeconds = 0;  // time before the close button shows (and a rewarded ad pays out)
  std::function<void()> watched;
  std::function<void()> closed;
};

class AdOverlay {
 public:
  static constexpr const char* kRootName = "AdOverlay";
  static constexpr const char* kFullScreenPath = "AdOverlay/FullScreenAd";
  static constexpr const char* kCloseButtonPath = "AdOverlay/FullScreenAd/CloseButton";
  static constexpr int kSortingOrder = 1000;

  explicit AdOverlay(Engine& engine) : engine_(engine) {}

  // False, and nothing shown, while another full-screen ad is on screen: as on a device, one is
  // never put over another (nor a player's rewarded video cut short by one).
  bool ShowFullScreen(FullScreenShow show);
  bool fullScreenShowing() const { return static_cast<bool>(fullScreen_); }
  // Full-screen ads put on screen so far.
  int fullScreenShows() const { return fullScreenShows_; }

  // A hidden rectangle of `size` (canvas units) at `position`; its "Content" child shows once filled.
  GameObject& AddBannerView(const glm::vec2& size, AdPosition position);

 private:
  GameObject& Root();

  Engine& engine_;
  Ref<GameObject> root_;
  Ref<GameObject> fullScreen_;
  int bannerCount_ = 0;
  int fullScreenShows_ = 0;
};

}  // namespace engine
