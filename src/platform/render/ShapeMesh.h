#pragma once
// The geometry of the simple shapes a MeshRenderer draws, each of unit extent (−0.5..0.5 on every
// axis it spans) so the renderer scales it by the component's size.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/MeshRenderer.h"

namespace engine {

struct ShapeVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct ShapeMesh {
  std::vector<ShapeVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

ShapeMesh MakeShapeMesh(MeshRenderer::Shape shape);

}  // namespace engine
