#pragma once
// The modelling kit: a few parametric shapes (bevelled boxes, turned shapes, extruded outlines,
// tubes swept along a path) placed and merged into one mesh per prop. Every shape is closed, its
// triangles wind counter-clockwise seen from outside, and its texture coordinates are in metres
// along the surface, so a material's tiling gives the same grain on any size of prop.

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ShapeMesh.h"

namespace engine::kit {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Size() const { return max - min; }
  glm::vec3 Centre() const { return (min + max) * 0.5f; }
};

// A box of this size centred on the origin, its edges cut by a 45° bevel `bevel` wide (clamped to
// less than half the smallest side; 0 gives a plain box).
ShapeMesh BevelBox(glm::vec3 size, float bevel);

// A shape turned about the y axis. `profile` is (radius, height) from the bottom up; where it starts
// or ends off the axis a flat cap closes it. `segments` steps around.
ShapeMesh Lathe(const std::vector<glm::vec2>& profile, int segments);
// A cylinder of this radius and height standing on y = 0.
ShapeMesh Cylinder(float radius, float height, int segments);

// A flat outline in the xy plane (counter-clockwise, simple, no holes) given `depth` along z,
// centred on z = 0.
ShapeMesh Extrude(const std::vector<glm::vec2>& outline, float depth);

// A tube of this radius along a path of points; a closed path makes a ring, an open one is capped.
ShapeMesh Sweep(const std::vector<glm::vec3>& path, float radius, int sides, bool closed);

// Outlines for Extrude.
std::vector<glm::vec2> StarOutline(float outerRadius, float innerRadius, int points);
std::vector<glm::vec2> CircleOutline(float radius, int segments);
// A circle of points in the xz plane, for a ring swept round it.
std::vector<glm::vec3> CirclePath(float radius, int segments);

// `mesh` moved by `transform` (rotation, translation and uniform scale); normals follow.
ShapeMesh Transformed(ShapeMesh mesh, const glm::mat4& transform);
ShapeMesh Moved(ShapeMesh mesh, glm::vec3 offset, glm::vec3 eulerDegrees = glm::vec3(0.0f));
// Appends `part` to `into`.
void Merge(ShapeMesh& into, const ShapeMesh& part);

Bounds BoundsOf(const ShapeMesh& mesh);
// The mesh moved so its bounds are centred on the origin: a prop's object stands at its bounds'
// centre, where its box collider of the bounds' size sits too.
ShapeMesh Centred(ShapeMesh mesh);

}  // namespace engine::kit
