#pragma once
// Values the ad-unit network's calls take and give.

#include <string>

#include "platform/ads/AdOverlay.h"

namespace engine {

// Every request the game builds is plain: no keywords, extras or test devices.
struct AdRequest {};

struct AdError {
  int code = 0;
  std::string message;
};

struct AdSize {
  int width = 0;
  int height = 0;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

enum class AppState { Background, Foreground };

struct Reward {
  std::string type;
  double amount = 0;
};

struct InitializationStatus {};

// The network's answer to a load that did not fill.
inline AdError NoFill() { return {3, "No fill."}; }

}  // namespace engine
