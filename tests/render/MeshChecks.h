#pragma once
// Checks a kit-made mesh must pass: closed and consistently wound (each edge, with vertices welded
// by position, runs once each way), enclosing a positive volume (so it faces outward), normals of
// unit length agreeing with their faces, and finite texture coordinates of at most a few times
// the mesh's size (they are metres along the surface).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include <glm/glm.hpp>

#include "platform/render/ShapeMesh.h"

namespace meshcheck {

inline void ExpectSoundMesh(const engine::ShapeMesh& mesh) {
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  using Key = std::tuple<long, long, long>;
  std::map<Key, int> welded;
  const auto weld = [&welded](glm::vec3 p) {
    const Key key{std::lround(p.x * 2e4f), std::lround(p.y * 2e4f), std::lround(p.z * 2e4f)};
    return welded.emplace(key, static_cast<int>(welded.size())).first->second;
  };
  glm::vec3 low(1e9f), high(-1e9f);
  for (const engine::ShapeVertex& v : mesh.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  const float largest = std::max({high.x - low.x, high.y - low.y, high.z - low.z});
  std::map<std::pair<int, int>, int> edges;
  double volume = 0;
  int disagreeing = 0, badUv = 0, badNormal = 0;
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    const engine::ShapeVertex* v[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                                       &mesh.vertices[mesh.indices[i + 2]]};
    int id[3];
    for (int k = 0; k < 3; ++k) id[k] = weld(v[k]->position);
    for (int k = 0; k < 3; ++k) ++edges[{id[k], id[(k + 1) % 3]}];
    const glm::vec3 a = v[0]->position, b = v[1]->position, c = v[2]->position;
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
    const glm::vec3 face = glm::cross(b - a, c - a);
    for (const auto* vertex : v) {
      if (glm::length(face) > 1e-9f && glm::dot(face, vertex->normal) <= 0) ++disagreeing;
      if (std::abs(glm::length(vertex->normal) - 1.0f) > 1e-3f) ++badNormal;
      const glm::vec2 uv = vertex->uv;
      if (!std::isfinite(uv.x) || !std::isfinite(uv.y) || std::abs(uv.x) > 4 * largest + 1e-3f ||
          std::abs(uv.y) > 4 * largest + 1e-3f)
        ++badUv;
    }
  }
  int open = 0;
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    if (back == edges.end() || back->second != count) ++open;
  }
  EXPECT_EQ(open, 0) << "edges without a face on the other side";
  EXPECT_GT(volume, 0.0) << "wound inside out";
  EXPECT_EQ(disagreeing, 0) << "normals facing away from their triangles";
  EXPECT_EQ(badNormal, 0);
  EXPECT_EQ(badUv, 0);
}

}  // namespace meshcheck
