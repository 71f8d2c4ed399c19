/*
 * Builds prop meshes out of a few basic forms: bevelled boxes, turned profiles, extruded outlines
 * and tubes along a path. They all end in two triangle writers: the flat one gives every triangle
 * its own vertices and a hard edge, the smooth one joins vertices already pushed. Both drop
 * slivers and settle the winding themselves, so the builders may pass corners in either turn as
 * long as the outward direction or the normals are right. Finished meshes can then be moved,
 * merged and centred. Texture coordinates are lengths along the surface, in the mesh's own units.
 */
#include "platform/render/model/ModelKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::kit {

namespace {

constexpr float kTwoPi = 6.2831853f;

std::uint32_t Push(ShapeMesh& mesh, const ShapeVertex& v) {
  mesh.vertices.push_back(v);
  return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Two axes across a plane of normal `n`, so a flat face's texture coordinates are metres along it.
std::pair<glm::vec3, glm::vec3> PlaneAxes(glm::vec3 n) {
  // A near-vertical normal needs another helper axis, as the cross product of parallel vectors
  // vanishes. For n = (0, 0, 1) the axes come out as x and y.
  const glm::vec3 up = std::abs(n.y) > 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::vec3 across = glm::normalize(glm::cross(up, n));
  return {across, glm::cross(n, across)};
}

// One triangle of its own vertices, wound so it faces `outward`; slivers of no area are dropped.
void FlatTriangle(ShapeMesh& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
  glm::vec3 n = glm::cross(b - a, c - a);
  const float area = glm::length(n);
  if (area < 1e-10f) return;
  if (glm::dot(n, outward) < 0) {
    std::swap(b, c);
    n = -n;
  }
  n /= area;
  const auto [u, v] = PlaneAxes(n);
  for (const glm::vec3& p : {a, b, c}) mesh.indices.push_back(Push(mesh, {p, n, {glm::dot(p, u), glm::dot(p, v)}}));
}

// The corners must go round the quad in order, since both triangles share the diagonal from q[0]
// to q[2]. If two neighbouring corners coincide, one triangle has no area and is dropped, leaving
// the other.
void FlatQuad(ShapeMesh& mesh, const glm::vec3 (&q)[4], glm::vec3 outward) {
  FlatTriangle(mesh, q[0], q[1], q[2], outward);
  FlatTriangle(mesh, q[0], q[2], q[3], outward);
}

// A triangle of shared vertices (smooth normals), wound to agree with them.
void SmoothTriangle(ShapeMesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const auto& v = mesh.vertices;
  const glm::vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
  if (glm::length(n) < 1e-10f) return;
  // The sum of the three normals stands for the side the surface faces; swapping two corners turns
  // the triangle over without touching its shared vertices.
  if (glm::dot(n, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat disc closing a ring of points (a cap), facing `outward`.
void Cap(ShapeMesh& mesh, glm::vec3 centre, const std::vector<glm::vec3>& ring, glm::vec3 outward) {
  // The ring must repeat its first point at the end, as the rings of Lathe and Sweep do, or the
  // last wedge stays open.
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) FlatTriangle(mesh, centre, ring[i], ring[i + 1], outward);
}

// Positive when b lies counter-clockwise of a, zero when they are parallel.
float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Counts points on the edges as inside, and works only for counter-clockwise corners, which the
// turn test in Triangulate has already made sure of.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
}

// Ear clipping: fine for the few dozen points of a prop's outline.
std::vector<std::array<glm::vec2, 3>> Triangulate(const std::vector<glm::vec2>& outline) {
  // Works on indices into the outline, which must run counter-clockwise for the turn test to tell
  // ears from notches. Each clip takes one point away and the closing fan does the rest, so n
  // points give n - 2 triangles: 8 for the 10 points of a five-pointed star.
  std::vector<std::size_t> left(outline.size());
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
  std::vector<std::array<glm::vec2, 3>> triangles;
  while (left.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
      const glm::vec2 a = outline[left[(i + left.size() - 1) % left.size()]];
      const glm::vec2 b = outline[left[i]];
      const glm::vec2 c = outline[left[(i + 1) % left.size()]];
      if (Cross2(b - a, c - b) <= 0) continue;  // a reflex corner is no ear
      bool empty = true;
      for (const std::size_t k : left) {
        const glm::vec2 p = outline[k];
        // Corners are compared by value, so a repeated point does not block the ear it belongs to.
        if (p != a && p != b && p != c && InTriangle(p, a, b, c)) empty = false;
      }
      if (!empty) continue;
      triangles.push_back({a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;  // not a simple outline: close what is left as a fan
  }
  for (std::size_t i = 1; i + 1 < left.size(); ++i)
    triangles.push_back({outline[left[0]], outline[left[i]], outline[left[i + 1]]});
  return triangles;
}

}  // namespace

ShapeMesh BevelBox(glm::vec3 size, float bevel) {
  const glm::vec3 h = size * 0.5f;
  // Stopping short of the smallest half size keeps some of every face. With a bevel of 0 the
  // strips and corners shrink to slivers and are dropped, leaving a plain box of 12 triangles.
  const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
  // The point near corner `s` (signs) on the face across axis `a`.
  const auto at = [&](glm::vec3 s, int a) {
    // Each box corner has three such points, one per face. For a cube of side 2 with bevel 0.1,
    // corner (1, 1, 1) gives (1, 0.9, 0.9) on the x face and (0.9, 1, 0.9) on the y face.
    glm::vec3 p = s * (h - glm::vec3(b));
    p[a] = s[a] * h[a];
    return p;
  };
  ShapeMesh mesh;
  for (int a = 0; a < 3; ++a) {
    // The other two axes in cyclic order. Each face makes strips only towards u, so the 3 axes, 2
    // sides and 2 neighbours cover the 12 edges once each.
    const int u = (a + 1) % 3, v = (a + 2) % 3;
    for (const float side : {-1.0f, 1.0f}) {
      glm::vec3 outward(0.0f);
      outward[a] = side;
      glm::vec3 s[4];
      const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (int i = 0; i < 4; ++i) {
        s[i][a] = side;
        s[i][u] = corners[i][0];
        s[i][v] = corners[i][1];
      }
      FlatQuad(mesh, {at(s[0], a), at(s[1], a), at(s[2], a), at(s[3], a)}, outward);
      // The bevel along the edge between this face and the next axis's faces.
      for (const float next : {-1.0f, 1.0f}) {
        glm::vec3 lo(0.0f), hi(0.0f);
        lo[a] = hi[a] = side;
        lo[u] = hi[u] = next;
        lo[v] = -1;
        hi[v] = 1;
        glm::vec3 edgeOut(0.0f);
        edgeOut[a] = side;
        edgeOut[u] = next;
        // The first two points lie on this face and the last two on the neighbour's, which makes
        // the strip slope between them.
        FlatQuad(mesh, {at(lo, a), at(hi, a), at(hi, u), at(lo, u)}, edgeOut);
      }
    }
  }
  for (const float x : {-1.0f, 1.0f})
    for (const float y : {-1.0f, 1.0f})
      for (const float z : {-1.0f, 1.0f}) {
        const glm::vec3 s(x, y, z);
        // The three points of a corner, one from each face, close the gap the strips leave there.
        FlatTriangle(mesh, at(s, 0), at(s, 1), at(s, 2), s);
      }
  return mesh;
}

// Spins a profile of (radius, height) points about the y axis. The points should climb the
// outside, because each band's normal is taken from the direction of travel.
ShapeMesh Lathe(const std::vector<glm::vec2>& profile, int segments) {
  ShapeMesh mesh;
  if (profile.size() < 2 || segments < 3) return mesh;
  const auto ring = [segments](glm::vec2 p) {
    std::vector<glm::vec3> points;
    for (int i = 0; i <= segments; ++i) {
      // The modulo makes the last point equal to the first to the bit, so no crack opens at the
      // seam.
      const float angle = kTwoPi * static_cast<float>(i % segments) / static_cast<float>(segments);
      points.push_back({p.x * std::cos(angle), p.y, -p.x * std::sin(angle)});
    }
    return points;
  };
  float along = 0;
  for (std::size_t j = 0; j + 1 < profile.size(); ++j) {
    const glm::vec2 p0 = profile[j], p1 = profile[j + 1];
    const float length = glm::distance(p0, p1);
    // A repeated point has no direction to normalise.
    if (length < 1e-6f) continue;
    // Each band has its own normal, so a turned shape keeps the crisp steps of its profile.
    const glm::vec2 n2 = glm::normalize(glm::vec2(p1.y - p0.y, -(p1.x - p0.x)));
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int i = 0; i <= segments; ++i) {
      const float angle = kTwoPi * static_cast<float>(i % segments) / static_cast<float>(segments);
      // Unlike the angle above, this one reaches the full turn, so the texture runs on to the
      // seam; wrapping it would squeeze the whole texture backwards into the last segment.
      const float arc = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
      const glm::vec3 radial(std::cos(angle), 0, -std::sin(angle));
      const glm::vec3 normal = glm::normalize(radial * n2.x + glm::vec3(0, n2.y, 0));
      Push(mesh, {radial * p0.x + glm::vec3(0, p0.y, 0), normal, {arc * p0.x, along}});
      Push(mesh, {radial * p1.x + glm::vec3(0, p1.y, 0), normal, {arc * p1.x, along + length}});
    }
    for (int i = 0; i < segments; ++i) {
      // Vertices alternate between the band's two rings, so a and a + 1 are one upright edge and a
      // + 2 and a + 3 the next. Where a ring shrinks to a point on the axis, one of the two
      // triangles is a sliver and drops out.
      const std::uint32_t a = first + 2 * static_cast<std::uint32_t>(i);
      SmoothTriangle(mesh, a, a + 2, a + 3);
      SmoothTriangle(mesh, a, a + 3, a + 1);
    }
    along += length;
  }
  const glm::vec2 bottom = profile.front(), top = profile.back();
  // An end that lies on the axis is already closed.
  if (bottom.x > 1e-6f) Cap(mesh, {0, bottom.y, 0}, ring(bottom), {0, -1, 0});
  if (top.x > 1e-6f) Cap(mesh, {0, top.y, 0}, ring(top), {0, 1, 0});
  return mesh;
}

// Stands on y = 0 rather than being centred. With 12 segments it has 24 triangles round the side
// and 12 in each cap.
ShapeMesh Cylinder(float radius, float height, int segments) {
  return Lathe({{radius, 0}, {radius, height}}, segments);
}

// The outline lies in x and y, and the depth is shared equally before and behind z = 0.
ShapeMesh Extrude(const std::vector<glm::vec2>& outline, float depth) {
  ShapeMesh mesh;
  if (outline.size() < 3) return mesh;
  const float z = depth * 0.5f;
  for (const auto& t : Triangulate(outline)) {
    FlatTriangle(mesh, {t[0], z}, {t[1], z}, {t[2], z}, {0, 0, 1});
    FlatTriangle(mesh, {t[0], -z}, {t[2], -z}, {t[1], -z}, {0, 0, -1});
  }
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const glm::vec2 edge = b - a;
    // This points outward only for a counter-clockwise outline: a bottom edge running (1, 0) faces
    // (0, -1).
    FlatQuad(mesh, {{a, -z}, {b, -z}, {b, z}, {a, z}}, {edge.y, -edge.x, 0});
  }
  return mesh;
}

// A closed path must not repeat its first point at the end, since the last span leads back to it
// by itself.
ShapeMesh Sweep(const std::vector<glm::vec3>& path, float radius, int sides, bool closed) {
  ShapeMesh mesh;
  const std::size_t n = path.size();
  if (n < 2 || sides < 3) return mesh;
  const auto tangent = [&](std::size_t k) {
    // The tangent at a point runs between its neighbours, so a bend is shared by both sides; the
    // ends of an open path use their single span. The two points must differ, or there is no
    // direction to normalise.
    const glm::vec3 before = closed ? path[(k + n - 1) % n] : path[k == 0 ? 0 : k - 1];
    const glm::vec3 after = closed ? path[(k + 1) % n] : path[std::min(k + 1, n - 1)];
    return glm::normalize(after - before);
  };
  // Frames carried along the path without twisting.
  glm::vec3 t = tangent(0);
  // Any start not parallel to the path will do; the next line removes the part of it that lies
  // along the tangent.
  glm::vec3 normal = std::abs(t.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  normal = glm::normalize(normal - glm::dot(normal, t) * t);
  std::vector<std::vector<glm::vec3>> rings;
  std::vector<float> along;
  float length = 0;
  for (std::size_t k = 0; k < n; ++k) {
    t = tangent(k);
    // The previous normal is flattened into the new cross-section instead of being chosen afresh,
    // which would let the tube spin suddenly between two points.
    normal = glm::normalize(normal - glm::dot(normal, t) * t);
    const glm::vec3 binormal = glm::cross(t, normal);
    std::vector<glm::vec3> ring;
    for (int i = 0; i <= sides; ++i) {
      const float angle = kTwoPi * static_cast<float>(i % sides) / static_cast<float>(sides);
      ring.push_back(std::cos(angle) * normal + std::sin(angle) * binormal);
    }
    rings.push_back(std::move(ring));
    if (k > 0) length += glm::distance(path[k - 1], path[k]);
    along.push_back(length);
  }
  const std::size_t spans = closed ? n : n - 1;
  for (std::size_t k = 0; k < spans; ++k) {
    const std::size_t next = (k + 1) % n;
    // The closing span carries on from the total length instead of falling back to 0: a unit
    // square has 0, 1, 2, 3 along it, and its last span runs from 3 to 4.
    const float v0 = along[k], v1 = next == 0 ? length + glm::distance(path[k], path[0]) : along[next];
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int i = 0; i <= sides; ++i) {
      const float u = kTwoPi * radius * static_cast<float>(i) / static_cast<float>(sides);
      const glm::vec3 d0 = rings[k][static_cast<std::size_t>(i)], d1 = rings[next][static_cast<std::size_t>(i)];
      Push(mesh, {path[k] + d0 * radius, d0, {u, v0}});
      Push(mesh, {path[next] + d1 * radius, d1, {u, v1}});
    }
    for (int i = 0; i < sides; ++i) {
      const std::uint32_t a = first + 2 * static_cast<std::uint32_t>(i);
      SmoothTriangle(mesh, a, a + 2, a + 3);
      SmoothTriangle(mesh, a, a + 3, a + 1);
    }
  }
  if (!closed) {
    for (const std::size_t k : {std::size_t{0}, n - 1}) {
      std::vector<glm::vec3> ring;
      for (const glm::vec3& d : rings[k]) ring.push_back(path[k] + d * radius);
      // The start cap looks back along the path and the end cap forward.
      Cap(mesh, path[k], ring, k == 0 ? -tangent(0) : tangent(n - 1));
    }
  }
  return mesh;
}

// Tips and notches alternate, counter-clockwise as Extrude needs them: with 5 points the first tip
// is at 90 degrees and the first notch at 126.
std::vector<glm::vec2> StarOutline(float outerRadius, float innerRadius, int points) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < 2 * points; ++i) {
    // The first tip points up.
    const float angle = kTwoPi * 0.25f + kTwoPi * static_cast<float>(i) / static_cast<float>(2 * points);
    const float r = i % 2 == 0 ? outerRadius : innerRadius;
    outline.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return outline;
}

std::vector<glm::vec2> CircleOutline(float radius, int segments) {
  std::vector<glm::vec2> outline;
  for (int i = 0; i < segments; ++i) {
    const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    outline.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return outline;
}

// Lays the circle flat at y = 0 and leaves the first point unrepeated, the form Sweep takes as
// closed.
std::vector<glm::vec3> CirclePath(float radius, int segments) {
  std::vector<glm::vec3> path;
  for (const glm::vec2& p : CircleOutline(radius, segments)) path.push_back({p.x, 0, p.y});
  return path;
}

ShapeMesh Transformed(ShapeMesh mesh, const glm::mat4& transform) {
  // The inverse transpose keeps normals square to a surface scaled unevenly: doubling x turns the
  // direction (1, 1, 0) into (0.5, 1, 0). The transform must be invertible, so no axis may be
  // scaled to 0.
  const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
  for (ShapeVertex& v : mesh.vertices) {
    v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
    v.normal = glm::normalize(normals * v.normal);
  }
  return mesh;
}

ShapeMesh Moved(ShapeMesh mesh, glm::vec3 offset, glm::vec3 eulerDegrees) {
  const glm::mat4 transform =
      glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(glm::quat(glm::radians(eulerDegrees)));
  return Transformed(std::move(mesh), transform);
}

void Merge(ShapeMesh& into, const ShapeMesh& part) {
  // Taken before the insert, as it is where the part's vertices will start: after 8 existing
  // vertices, the part's index 0 becomes 8.
  const auto base = static_cast<std::uint32_t>(into.vertices.size());
  into.vertices.insert(into.vertices.end(), part.vertices.begin(), part.vertices.end());
  for (const std::uint32_t i : part.indices) into.indices.push_back(base + i);
}

Bounds BoundsOf(const ShapeMesh& mesh) {
  if (mesh.vertices.empty()) return {};
  // Starting from a real vertex rather than from zero keeps the origin out of the bounds of a mesh
  // that lies away from it.
  Bounds bounds{mesh.vertices.front().position, mesh.vertices.front().position};
  for (const ShapeVertex& v : mesh.vertices) {
    bounds.min = glm::min(bounds.min, v.position);
    bounds.max = glm::max(bounds.max, v.position);
  }
  return bounds;
}

ShapeMesh Centred(ShapeMesh mesh) {
  // The bounds decide the shift, not the vertices' average, so a finely divided end does not pull
  // the mesh off centre.
  const glm::vec3 centre = BoundsOf(mesh).Centre();
  for (ShapeVertex& v : mesh.vertices) v.position -= centre;
  return mesh;
}

}  // namespace engine::kit
