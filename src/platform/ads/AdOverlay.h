#pragma once
// What the simulated networks put on screen: one canvas above every screen of the game (sorting
// order 1000, kept across scene loads) holding the banner views and at most one full-screen ad.
// Main thread only. The objects are built here and drawn by whoever draws canvases. A full-screen
// ad holds the game still under it (Engine::HoldGameUnder) until it is closed.
//
//   AdOverlay/FullScreenAd               the full-screen ad on screen, if any
//   AdOverlay/FullScreenAd/CloseButton   closes it (shown once it may be closed: a rewarded test card
//                                        watched, a real ad played to its end); Esc presses it
//   AdOverlay/FullScreenAd/Media         a real ad's video or still
//   AdOverlay/FullScreenAd/SkipButton    shown while a skippable ad plays; pressable after its skip offset
//   AdOverlay/FullScreenAd/LearnMoreButton  the ad's click-through, when it has one
//   AdOverlay/FullScreenAd/SoundButton   mutes and unmutes a video
//   AdOverlay/BannerView<n>              banner views, in the order they were created
//   AdOverlay/BannerView<n>/Content      what the view shows; a click on a real ad's still opens it

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"

namespace engine {

class AdEventSink;
class Engine;
class GameObject;
struct Sprite;
struct VastAd;

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

struct FullScreenShow {
  std::string format;       // "interstitial", "rewarded", "appopen": the panel's title
  double watchSeconds = 0;  // time before the close button shows (and a rewarded ad pays out)
  std::function<void()> watched;
  std::function<void()> closed;
  // A real ad (its media in the cache folder) and where what the viewer sees is reported; without
  // one the panel is the plain test card. With one, `watchSeconds` is how long a still without a
  // duration of its own stays before it may close, and `watched` means played to its end.
  std::shared_ptr<const VastAd> ad;
  std::shared_ptr<AdEventSink> events;
};

class AdOverlay {
 public:
  static constexpr const char* kRootName = "AdOverlay";
  static constexpr const char* kFullScreenPath = "AdOverlay/FullScreenAd";
  static constexpr const char* kCloseButtonPath = "AdOverlay/FullScreenAd/CloseButton";
  static constexpr const char* kSkipButtonPath = "AdOverlay/FullScreenAd/SkipButton";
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
  // A real banner: the still at `file` (PNG or JPEG) fills the view's content instead of the test
  // card, until the next one replaces it. False, with the reason in `error` and the view as it was,
  // when the file cannot be read as a picture.
  bool ShowBannerImage(GameObject& view, const std::filesystem::path& file, std::string& error);

 private:
  GameObject& Root();
  // The real ad's panel, or the test card's.
  GameObject& MediaPanel(FullScreenShow& show);
  GameObject& TestCardPanel(FullScreenShow& show);

  Engine& engine_;
  Ref<GameObject> root_;
  Ref<GameObject> fullScreen_;
  std::map<const GameObject*, std::shared_ptr<Sprite>> bannerPictures_;  // what each view shows
  int bannerCount_ = 0;
  int fullScreenShows_ = 0;
};

}  // namespace engine
