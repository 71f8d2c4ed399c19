#include "platform/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr int kSegments = 24;  // around cylinders, spheres and capsules
constexpr int kRings = 12;     // pole to pole

void AddQuad(ShapeMesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const glm::vec3& p : {a, b, c, d}) mesh.vertices.push_back({p, normal});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

// Counter-clockwise seen from outside: flips a triangle pair whose winding faces inward.
void OrientOutward(ShapeMesh& mesh, std::size_t firstIndex) {
  for (std::size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
    const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
    const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
    const glm::vec3 n = mesh.vertices[mesh.indices[i]].normal;
    if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
}

// Texture coordinates in metres from the box around the shape: each face takes the two axes
// across it (floors x and z, walls their width and height), measured from the box's low corner.
// The scene shader projects the unit shapes the same way at their drawn size.
void ProjectUvs(ShapeMesh& mesh, glm::vec3 lowCorner) {
  for (ShapeVertex& vertex : mesh.vertices) {
    const glm::vec3 p = vertex.position - lowCorner;
    const glm::vec3 a = glm::abs(vertex.normal);
    const bool up = a.y > std::max(a.x, a.z);
    const bool side = !up && a.x >= a.z;
    vertex.uv = glm::vec2(up || !side ? p.x : p.z, up ? p.z : p.y);
  }
}

ShapeMesh Box() {
  ShapeMesh mesh;
  const float h = 0.5f;
  AddQuad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  AddQuad(mesh, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
  AddQuad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  AddQuad(mesh, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
  AddQuad(mesh, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
  AddQuad(mesh, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
  OrientOutward(mesh, 0);
  return mesh;
}

ShapeMesh Plane() {
  ShapeMesh mesh;
  AddQuad(mesh, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  OrientOutward(mesh, 0);
  return mesh;
}

ShapeMesh Cylinder() {
  ShapeMesh mesh;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
    const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kSegments;
    const glm::vec3 p0(0.5f * std::cos(a0), 0, 0.5f * std::sin(a0));
    const glm::vec3 p1(0.5f * std::cos(a1), 0, 0.5f * std::sin(a1));
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 n0 = glm::normalize(p0), n1 = glm::normalize(p1);
    mesh.vertices.push_back({p0 + glm::vec3(0, -0.5f, 0), n0});
    mesh.vertices.push_back({p1 + glm::vec3(0, -0.5f, 0), n1});
    mesh.vertices.push_back({p1 + glm::vec3(0, 0.5f, 0), n1});
    mesh.vertices.push_back({p0 + glm::vec3(0, 0.5f, 0), n0});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + k);
    // The caps, as fans of triangles.
    for (float y : {-0.5f, 0.5f}) {
      const auto cap = static_cast<std::uint32_t>(mesh.vertices.size());
      const glm::vec3 normal(0, y > 0 ? 1.0f : -1.0f, 0);
      mesh.vertices.push_back({{0, y, 0}, normal});
      mesh.vertices.push_back({p0 + glm::vec3(0, y, 0), normal});
      mesh.vertices.push_back({p1 + glm::vec3(0, y, 0), normal});
      for (std::uint32_t k : {0u, 1u, 2u}) mesh.indices.push_back(cap + k);
    }
  }
  OrientOutward(mesh, 0);
  return mesh;
}

// A sphere of diameter 1, or a capsule: two half spheres `stretch` apart along y, joined by a tube.
// Both fill the unit extent.
ShapeMesh Rounded(float radiusXZ, float radiusY, float stretch) {
  ShapeMesh mesh;
  const int rings = kRings + (stretch > 0 ? 1 : 0);
  for (int ring = 0; ring <= rings; ++ring) {
    // A capsule repeats the equator ring so its tube joins the two halves.
    const int sphereRing = stretch > 0 && ring > kRings / 2 ? ring - 1 : ring;
    const float polar = glm::pi<float>() * static_cast<float>(sphereRing) / kRings;
    const float offset = stretch > 0 ? (ring <= kRings / 2 ? stretch * 0.5f : -stretch * 0.5f) : 0.0f;
    for (int i = 0; i <= kSegments; ++i) {
      const float around = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
      const glm::vec3 normal(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
      mesh.vertices.push_back(
          {glm::vec3(normal.x * radiusXZ, normal.y * radiusY + offset, normal.z * radiusXZ), normal});
    }
  }
  const int stride = kSegments + 1;
  for (int ring = 0; ring < rings; ++ring)
    for (int i = 0; i < kSegments; ++i) {
      const auto a = static_cast<std::uint32_t>(ring * stride + i);
      const auto b = a + static_cast<std::uint32_t>(stride);
      for (std::uint32_t k : {a, b, b + 1, a, b + 1, a + 1}) mesh.indices.push_back(k);
    }
  // Degenerate triangles at the poles carry no area; orientation uses the first vertex's normal.
  OrientOutward(mesh, 0);
  return mesh;
}

// One face: `u` and `v` span it from `origin`, split `nu` by `nv` times.
void AddGrid(ShapeMesh& mesh, glm::vec3 origin, glm::vec3 u, glm::vec3 v, int nu, int nv, glm::vec3 normal) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (int j = 0; j <= nv; ++j)
    for (int i = 0; i <= nu; ++i)
      mesh.vertices.push_back({origin + u * (static_cast<float>(i) / static_cast<float>(nu)) +
                                   v * (static_cast<float>(j) / static_cast<float>(nv)),
                               normal});
  const auto stride = static_cast<std::uint32_t>(nu + 1);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const std::uint32_t a = base + static_cast<std::uint32_t>(j) * stride + static_cast<std::uint32_t>(i);
      for (std::uint32_t k : {a, a + 1, a + stride + 1, a, a + stride + 1, a + stride}) mesh.indices.push_back(k);
    }
}

int Cells(float extent, float cell) { return std::max(1, static_cast<int>(std::ceil(extent / cell - 1e-3f))); }

}  // namespace

ShapeMesh MakeSubdividedBox(glm::vec3 size, float cell) {
  ShapeMesh mesh;
  const glm::vec3 h = size * 0.5f;
  const int nx = Cells(size.x, cell), ny = Cells(size.y, cell), nz = Cells(size.z, cell);
  AddGrid(mesh, {-h.x, h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, nx, nz, {0, 1, 0});
  if (size.y > 0) {
    AddGrid(mesh, {-h.x, -h.y, -h.z}, {size.x, 0, 0}, {0, 0, size.z}, nx, nz, {0, -1, 0});
    AddGrid(mesh, {h.x, -h.y, -h.z}, {0, size.y, 0}, {0, 0, size.z}, ny, nz, {1, 0, 0});
    AddGrid(mesh, {-h.x, -h.y, -h.z}, {0, size.y, 0}, {0, 0, size.z}, ny, nz, {-1, 0, 0});
    AddGrid(mesh, {-h.x, -h.y, h.z}, {size.x, 0, 0}, {0, size.y, 0}, nx, ny, {0, 0, 1});
    AddGrid(mesh, {-h.x, -h.y, -h.z}, {size.x, 0, 0}, {0, size.y, 0}, nx, ny, {0, 0, -1});
  }
  OrientOutward(mesh, 0);
  ProjectUvs(mesh, -h);
  return mesh;
}

ShapeMesh MakeShapeMesh(MeshRenderer::Shape shape) {
  ShapeMesh mesh;
  switch (shape) {
    case MeshRenderer::Shape::Box: mesh = Box(); break;
    case MeshRenderer::Shape::Plane: mesh = Plane(); break;
    case MeshRenderer::Shape::Cylinder: mesh = Cylinder(); break;
    case MeshRenderer::Shape::Sphere: mesh = Rounded(0.5f, 0.5f, 0); break;
    case MeshRenderer::Shape::Capsule: mesh = Rounded(0.5f, 0.25f, 0.5f); break;
  }
  ProjectUvs(mesh, glm::vec3(-0.5f));
  return mesh;
}

}  // namespace engine
