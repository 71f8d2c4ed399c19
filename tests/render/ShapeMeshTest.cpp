// The shapes the renderer draws: closed, within their unit extent, and wound so that back-face
// culling keeps the outside (a wrong winding shows the inside of every box).

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/render/ShapeMesh.h"

namespace {

using Shape = engine::MeshRenderer::Shape;

TEST(ShapeMesh, EveryShapeFillsItsUnitExtentWithOutwardFacingTriangles) {
  for (Shape shape : {Shape::Box, Shape::Cylinder, Shape::Sphere, Shape::Capsule, Shape::Plane}) {
    SCOPED_TRACE(static_cast<int>(shape));
    const engine::ShapeMesh mesh = engine::MakeShapeMesh(shape);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    glm::vec3 low(1e9f), high(-1e9f);
    for (const engine::ShapeVertex& v : mesh.vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    EXPECT_NEAR(high.x - low.x, 1.0f, 1e-4f);
    EXPECT_NEAR(high.z - low.z, 1.0f, 1e-4f);
    EXPECT_NEAR(high.y - low.y, shape == Shape::Plane ? 0.0f : 1.0f, 1e-4f);
    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
      const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
      const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
      const glm::vec3 face = glm::cross(b - a, c - a);
      if (glm::length(face) < 1e-7f) continue;  // the poles' slivers
      // Convex shapes around the origin: outward means away from the centre (up, for the plane).
      const glm::vec3 out = shape == Shape::Plane ? glm::vec3(0, 1, 0) : (a + b + c) / 3.0f;
      if (glm::dot(face, out) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
  }
}

}  // namespace
