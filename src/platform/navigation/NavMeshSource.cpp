#include <array>

#include <glm/glm.hpp>

#include "platform/navigation/NavMesh.h"

namespace engine {

void NavMeshSource::AddBox(const glm::mat4& worldFromBox, const glm::vec3& size) {
  const int first = static_cast<int>(vertices.size());
  const glm::vec3 half = size * 0.5f;
  // Corner i has bit 0 → +x, bit 1 → +y, bit 2 → +z.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    vertices.push_back(glm::vec3(worldFromBox * glm::vec4(local, 1.0f)));
  }
  // Each face's corners wind so that (b - a) × (c - a) points out of the box, which is how Recast
  // tells an upward (walkable) face from a downward one.
  static constexpr std::array<std::array<int, 4>, 6> kFaces{{
      {1, 3, 7, 5},  // +x
      {0, 4, 6, 2},  // -x
      {2, 6, 7, 3},  // +y
      {0, 1, 5, 4},  // -y
      {4, 5, 7, 6},  // +z
      {0, 2, 3, 1},  // -z
  }};
  // A mirroring transform turns every face inside out; undo that.
  const bool mirrored = glm::determinant(glm::mat3(worldFromBox)) < 0.0f;
  for (const auto& face : kFaces) {
    const std::array<int, 6> corners{face[0], face[1], face[2], face[0], face[2], face[3]};
    for (int t = 0; t < 6; t += 3) {
      indices.push_back(first + corners[t]);
      indices.push_back(first + corners[mirrored ? t + 2 : t + 1]);
      indices.push_back(first + corners[mirrored ? t + 1 : t + 2]);
    }
  }
}

}  // namespace engine
