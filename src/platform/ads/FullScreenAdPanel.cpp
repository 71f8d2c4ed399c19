/*
 * Counts a full-screen ad down in real time, then shows the close button and calls `watched`;
 * Close destroys the panel's object and calls `closed`.
 */
#include "platform/ads/FullScreenAdPanel.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/system/Translations.h"
#include "platform/ui/Text.h"

namespace engine {

const BehaviourClass& FullScreenAdPanel::Class() const {
  static const auto cls =
      DefineBehaviour<FullScreenAdPanel>("FullScreenAdPanel", {{"Close", &FullScreenAdPanel::Close}});
  return cls;
}

void FullScreenAdPanel::Start() { ShowRemaining(); }

void FullScreenAdPanel::Update() {
  if (watchedReported_) return;
  secondsLeft -= engine().time().realDeltaTime;
  ShowRemaining();
  if (secondsLeft > 0) return;
  // Set before the callback, so later frames return early and `watched` runs only once.
  watchedReported_ = true;
  if (closeButton) closeButton->SetActive(true);
  if (watched) watched();
}

void FullScreenAdPanel::ShowRemaining() {
  if (!countdown) return;
  // Rounded up: 4.2 seconds left reads 5, and 0 is never shown.
  countdown->text =
      secondsLeft > 0 ? Format("Reward in %s", {std::to_string(static_cast<int>(std::ceil(secondsLeft)))}) : "";
}

void FullScreenAdPanel::Close() {
  if (closedReported_) return;
  closedReported_ = true;
  engine().Destroy(gameObject());
  if (closed) closed();
}

}  // namespace engine
