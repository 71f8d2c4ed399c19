#pragma once
// A slider: a value between two ends in whole steps, shown as a filled track with a knob. The
// pointer or a finger drags it along its track; when focused, left and right (keys or D-pad) move
// it one step. Its object carries a Button too, which makes it focusable and shown-or-not as
// buttons are; the slider's own listeners hear every change of value.

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class GameObject;

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  float step = 0.1f;     // values are minValue plus whole steps; 0 for any value
  Ref<GameObject> fill;  // child whose width shows the value, from the left end
  Ref<GameObject> knob;  // child that sits at the value
  std::vector<std::function<void(float)>> onValueChanged;

  float value() const { return value_; }
  // Clamps and snaps; the listeners hear of it only when the value changed.
  void SetValue(float value);
  // The same without telling the listeners (showing a stored value).
  void SetValueWithoutNotify(float value);
  void Step(int steps) {
    SetValue(value_ + static_cast<float>(steps) * (step > 0 ? step : (maxValue - minValue) / 10));
  }
  // Where the value sits along the track, 0 at the left end and 1 at the right.
  float fraction() const;
  void SetFraction(float fraction) { SetValue(minValue + fraction * (maxValue - minValue)); }

 private:
  float Snap(float value) const;
  void Show();

  float value_ = 0;
};

// The slider a UI element belongs to: on it or on a parent (the knob and the fill are the slider's).
Slider* SliderOf(GameObject& object);

}  // namespace engine
