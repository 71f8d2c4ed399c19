/*
 * Holds a slider's value to its ends and step, then redraws the fill and knob. Both setters go
 * through Snap and then Show, and SetValue alone calls the listeners afterwards, so they see a
 * value already snapped and drawn.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// NaN or infinity becomes the lower end. The final min keeps the upper end reachable: from 0 to 1
// by 0.35, an input of 1 rounds to 3 steps, 1.05, and is cut to 1.
float Slider::Snap(float value) const {
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  float snapped = std::isfinite(value) ? std::clamp(value, low, high) : low;
  if (step > 0) snapped = std::min(high, minValue + std::round((snapped - minValue) / step) * step);
  return snapped;
}

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  // Compared after snapping, so a drag within one step stays silent.
  if (value_ == before) return;
  const auto listeners = onValueChanged;  // a listener may rebuild the panel
  for (const auto& listener : listeners) listener(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Snap(value);
  Show();
}

float Slider::fraction() const {
  const float range = maxValue - minValue;
  return range == 0 ? 0 : std::clamp((value_ - minValue) / range, 0.0f, 1.0f);
}

void Slider::Show() {
  const auto* track = gameObject().GetComponent<RectTransform>();
  if (!track) return;
  // Positions are centre offsets, so this maths expects children anchored mid-track: width 200 at
  // 0.25 gives a fill 50 wide centred at -75 and the knob at -50.
  const float width = track->size.x, left = -width / 2, f = fraction();
  if (fill)
    if (auto* r = fill->GetComponent<RectTransform>()) {
      r->size = {width * f, r->size.y};
      r->position = {left + width * f / 2, r->position.y};
    }
  if (knob)
    if (auto* r = knob->GetComponent<RectTransform>()) r->position = {left + width * f, r->position.y};
}

Slider* SliderOf(GameObject& object) {
  for (Transform* at = &object.transform(); at; at = at->parent())
    if (auto* slider = at->gameObject().GetComponent<Slider>()) return slider;
  return nullptr;
}

}  // namespace engine
