#pragma once
// Sound placed in space: how loud a source at a position is for a listener, and where it is for
// them. Full within `nearDistance`; beyond it an inverse-distance fall slowed by `rolloffFactor`
// (1: half at twice the near distance; less carries farther), and a fade to silence over the last
// share of the range up to `farDistance`, so nothing drops out with a step. Each kind of sound
// has its own law (see rolloffs below).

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
  float rolloffFactor = 1.0f;
};

// The laws of the game's kinds of placed sound.
namespace rolloffs {
// The threat carries: clearly there within 8 m (about 7 dB down), still heard at 25 m.
inline constexpr Rolloff kThreat{2.0f, 32.0f, 0.4f};
// Doors, props and the like: a room or two away.
inline constexpr Rolloff kProp{1.5f, 22.0f, 0.7f};
}  // namespace rolloffs

// The share of the range between the near and the far distance over which a sound fades out.
inline constexpr float kFadeShare = 0.25f;

struct Placement {
  float gain = 1;      // 0..1
  float pan = 0;       // -1 all left, 0 centre, 1 all right
  glm::vec3 at{0.0f};  // for the listener: x to the right, y up, z ahead
};

float DistanceGain(float distance, const Rolloff& rolloff);
Placement Place(const Listener& listener, const glm::vec3& source, const Rolloff& rolloff);
// Where a point for the listener (x right, z ahead) sits between the speakers.
float PanOf(const glm::vec3& at);
// The listener at the main camera (at the origin, facing +z, without one).
Listener ListenerAt(const Engine& engine);
// Left and right gains (0..1) of a pan: equal power, raised so the centre leaves a sound as it is
// (1 and 1) and a side loses nothing on its own ear.
glm::vec2 PanGains(float pan);

}  // namespace engine
