#pragma once
// The geometry of the simple shapes a MeshRenderer draws, each of unit extent (−0.5..0.5 on every
// axis it spans) so the renderer scales it by the component's size.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/MeshRenderer.h"

namespace engine {

struct ShapeVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv{0.0f};  // in metres along the surface; the material's tiling divides it
};

struct ShapeMesh {
  std::vector<ShapeVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

ShapeMesh MakeShapeMesh(MeshRenderer::Shape shape);

// A box (or, with no height, a plane) of this very size whose faces are split into squares of at
// most `cell` on a side, so light worked out at the corners still shows the pool of a lamp.
ShapeMesh MakeSubdividedBox(glm::vec3 size, float cell);

}  // namespace engine
