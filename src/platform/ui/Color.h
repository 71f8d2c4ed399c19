#pragma once

#include <glm/vec4.hpp>

namespace engine {

using Color = glm::vec4;  // r, g, b, a in 0..1

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0, 1};
}  // namespace colors

}  // namespace engine
