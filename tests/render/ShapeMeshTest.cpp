// The shapes the renderer draws: closed, within their unit extent, and wound so that back-face
// culling keeps the outside (a wrong winding shows the inside of every box).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// Boxes and planes are lit at their corners, so they come split into cells no wider than asked.
TEST(ShapeMesh, SubdividedBoxesKeepTheirSizeAndWindingInCellsOfAtMostTheAskedSide) {
  for (const glm::vec3 size : {glm::vec3(20.4f, 0.2f, 24.4f), glm::vec3(0.08f, 2.2f, 1.2f), glm::vec3(3, 0, 2)}) {
    SCOPED_TRACE(size.x);
    const engine::ShapeMesh mesh = engine::MakeSubdividedBox(size, 1.0f);
    glm::vec3 low(1e9f), high(-1e9f);
    for (const engine::ShapeVertex& v : mesh.vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
    }
    EXPECT_NEAR(glm::distance(high - low, size), 0.0f, 1e-4f);
    int inward = 0;
    float longestEdge = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
      const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]].position;
      const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]].position;
      const glm::vec3 out = size.y == 0 ? glm::vec3(0, 1, 0) : (a + b + c) / 3.0f;
      if (glm::dot(glm::cross(b - a, c - a), out) <= 0) ++inward;
      longestEdge = std::max({longestEdge, glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)});
    }
    EXPECT_EQ(inward, 0);
    EXPECT_LE(longestEdge, std::sqrt(2.0f) + 1e-4f) << "a cell's diagonal at most";
  }
}

// Texture coordinates in metres from the box's low corner: a floor takes x and z, a wall its
// width and height, so a texture keeps its scale on a box of any size.
TEST(ShapeMesh, TextureCoordinatesRunInMetresAcrossEachFace) {
  const engine::ShapeMesh wall = engine::MakeSubdividedBox({4.0f, 3.0f, 0.2f}, 1.0f);
  glm::vec2 frontLow(1e9f), frontHigh(-1e9f), topHigh(-1e9f), sideHigh(-1e9f);
  for (const engine::ShapeVertex& v : wall.vertices) {
    if (v.normal.z > 0.5f) {
      frontLow = glm::min(frontLow, v.uv);
      frontHigh = glm::max(frontHigh, v.uv);
      // Across the face: u along x, v up the wall.
      EXPECT_NEAR(v.uv.x, v.position.x + 2.0f, 1e-4f);
      EXPECT_NEAR(v.uv.y, v.position.y + 1.5f, 1e-4f);
    } else if (v.normal.y > 0.5f) {
      topHigh = glm::max(topHigh, v.uv);
    } else if (v.normal.x > 0.5f) {
      sideHigh = glm::max(sideHigh, v.uv);
    }
  }
  EXPECT_NEAR(frontLow.x, 0.0f, 1e-4f);
  EXPECT_NEAR(frontLow.y, 0.0f, 1e-4f);
  EXPECT_NEAR(frontHigh.x, 4.0f, 1e-4f);
  EXPECT_NEAR(frontHigh.y, 3.0f, 1e-4f);
  EXPECT_NEAR(topHigh.x, 4.0f, 1e-4f);
  EXPECT_NEAR(topHigh.y, 0.2f, 1e-4f);
  EXPECT_NEAR(sideHigh.x, 0.2f, 1e-4f) << "an end of the wall: its thickness across, its height up";
  EXPECT_NEAR(sideHigh.y, 3.0f, 1e-4f);
  // The unit shapes carry the same rule at unit size; the renderer scales them by their size.
  for (const engine::ShapeVertex& v : engine::MakeShapeMesh(Shape::Box).vertices) {
    EXPECT_GE(std::min(v.uv.x, v.uv.y), -1e-4f);
    EXPECT_LE(std::max(v.uv.x, v.uv.y), 1.0f + 1e-4f);
  }
}

}  // namespace
