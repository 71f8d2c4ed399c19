#pragma once
// What the walls between the listener and a sound let through: a ray from the listener (the main
// camera) to the sound through the walls' layer. Half of it gets through a wall, and a quarter of
// the highs (AudioSource's occlusion), so a sound in another room is muffled, not gone.

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace wall_occlusion {

inline constexpr float kThroughWalls = 0.5f;
// The ray stops this short of the sound, so the thing that makes it (a door's leaf, his body)
// does not hide itself.
inline constexpr float kSoundsOwnRoom = 0.4f;

// kThroughWalls when a wall stands between the listener and `at`, else 1 (also without physics or
// a camera).
float Through(const engine::Engine& e, const glm::vec3& at);

}  // namespace wall_occlusion
