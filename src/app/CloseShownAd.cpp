/*
 * Presses the close button of a full-screen ad once it can be found; until then it still returns
 * true.
 */
#include "app/CloseShownAd.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

bool CloseShownAd(engine::Engine& engine) {
  if (!engine.ads.overlay().fullScreenShowing()) return false;
  engine::GameObject* close = engine.FindByPath(engine::AdOverlay::kCloseButtonPath);
  if (auto* button = close ? close->GetComponent<engine::Button>() : nullptr) button->Press();
  return true;
}
