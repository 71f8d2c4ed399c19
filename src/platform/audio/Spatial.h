#pragma once
// Sound placed in space: how loud a source at a position is for a listener, and how far to one
// side. Inverse-distance attenuation (full within `nearDistance`, half at twice that, ...) that
// fades to silence at `farDistance`; an equal-power pan from the direction across the listener.

#include <glm/glm.hpp>

namespace engine {

class Engine;

struct Listener {
  glm::vec3 position{0.0f};
  glm::vec3 right{1, 0, 0};  // the listener's right ear points this way
};

struct Rolloff {
  float nearDistance = 1.5f;
  float farDistance = 30.0f;
};

struct Placement {
  float gain = 1;  // 0..1
  float pan = 0;   // -1 all left, 0 centre, 1 all right
};

Placement Place(const Listener& listener, const glm::vec3& source, const Rolloff& rolloff);
// The listener at the main camera (at the origin, facing +z, without one).
Listener ListenerAt(const Engine& engine);
// Left and right gains (0..1) of a pan: equal power, raised so the centre leaves a sound as it is
// (1 and 1) and a side loses nothing on its own ear.
glm::vec2 PanGains(float pan);

}  // namespace engine
