/*
 * Darkens the image a little each frame and schedules its hiding once per showing; being disabled
 * restores the flag and the white colour for the next showing.
 */
#include "level/ImageFadeBlack.h"

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

const engine::BehaviourClass& ImageFadeBlack::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(ImageFadeBlack, Disable);
  return cls;
}

void ImageFadeBlack::Update() {
  if (auto* image = gameObject().GetComponent<engine::Image>()) {
    const auto dt = static_cast<float>(engine().time().deltaTime);
    // Each channel loses the share dt of what is left: with steps of 0.1 s, 1 becomes 0.9 and then
    // 0.81, so the fade slows towards black.
    for (int channel = 0; channel < 3; ++channel) image->color[channel] += (0.0f - image->color[channel]) * dt;
    image->color.a = 1.0f;
  }
  if (chk) {
    chk = false;
    Invoke(&ImageFadeBlack::Disable, kShowSeconds);
  }
}

void ImageFadeBlack::Disable() { gameObject().SetActive(false); }

void ImageFadeBlack::OnDisable() {
  chk = true;
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->color = engine::colors::white;
}
