/*
 * Sorts triangles into a tree of boxes so that a ray tests only those whose boxes it meets. Add
 * stores each triangle as a corner and two edges, with its centre alongside; Build then reorders
 * both arrays together until every leaf is one unbroken run. Blocked walks the tree with its own
 * small stack and stops at the first hit, not the nearest.
 */
#include "platform/render/light/TriangleBvh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine::light {

namespace {

constexpr std::uint32_t kLeafSize = 4;
constexpr int kDeepest = 48;

// The slab test: whether the ray meets the box between near and far.
bool Meets(glm::vec3 low, glm::vec3 high, glm::vec3 origin, glm::vec3 inverse, float near, float far) {
  // A ray running down an axis reaches the high side first, so each pair is sorted before the
  // latest entry is compared with the earliest exit.
  const glm::vec3 t0 = (low - origin) * inverse;
  const glm::vec3 t1 = (high - origin) * inverse;
  const glm::vec3 tMin = glm::min(t0, t1), tMax = glm::max(t0, t1);
  const float enter = std::max({tMin.x, tMin.y, tMin.z, near});
  const float leave = std::min({tMax.x, tMax.y, tMax.z, far});
  return enter <= leave;
}

}  // namespace

void TriangleBvh::Add(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices) {
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const glm::vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
    if (glm::length(glm::cross(b - a, c - a)) < 1e-9f) continue;  // no area, nothing to hit
    triangles_.push_back({a, b - a, c - a});
    centres_.push_back((a + b + c) / 3.0f);
  }
}

void TriangleBvh::Build() {
  nodes_.clear();
  if (triangles_.empty()) return;
  nodes_.reserve(triangles_.size() * 2 / kLeafSize + 2);
  Split(0, static_cast<std::uint32_t>(triangles_.size()), 0);
}

// Splits triangles [first, first + count) at the middle of their centres' longest axis.
std::uint32_t TriangleBvh::Split(std::uint32_t first, std::uint32_t count, int depth) {
  // The node is held by index because the recursive calls grow nodes_, which may move it.
  const auto at = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back({});
  glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
  glm::vec3 centreLow = low, centreHigh = high;
  for (std::uint32_t i = first; i < first + count; ++i) {
    const Triangle& t = triangles_[i];
    for (const glm::vec3& p : {t.a, t.a + t.ab, t.a + t.ac}) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    centreLow = glm::min(centreLow, centres_[i]);
    centreHigh = glm::max(centreHigh, centres_[i]);
  }
  nodes_[at].low = low;
  nodes_[at].high = high;
  const glm::vec3 spread = centreHigh - centreLow;
  const int axis = spread.x > spread.y && spread.x > spread.z ? 0 : (spread.y > spread.z ? 1 : 2);
  // Centres that lie on one spot cannot be parted by position, so such a leaf may hold more than
  // kLeafSize triangles.
  if (count <= kLeafSize || depth >= kDeepest || spread[axis] <= 1e-6f) {
    nodes_[at].first = first;
    nodes_[at].count = count;
    return at;
  }
  // Five centres at 0, 1, 2, 3 and 10 have their middle at 5: four go left, one goes right.
  const float middle = centreLow[axis] + spread[axis] * 0.5f;
  std::uint32_t split = first;
  for (std::uint32_t i = first; i < first + count; ++i)
    if (centres_[i][axis] < middle) {
      std::swap(triangles_[i], triangles_[split]);
      std::swap(centres_[i], centres_[split]);
      ++split;
    }
  // Rounding can leave one side empty; halving by count keeps both children filled.
  if (split == first || split == first + count) split = first + count / 2;
  // The left half must be built first: Blocked finds it at its parent's index plus one, and only
  // the right child's index is stored.
  Split(first, split - first, depth + 1);
  const std::uint32_t right = Split(split, first + count - split, depth + 1);
  nodes_[at].first = right;
  return at;
}

bool TriangleBvh::Blocked(glm::vec3 origin, glm::vec3 direction, float near, float far) const {
  if (nodes_.empty() || far <= near) return false;
  // A zero component becomes a huge finite inverse; infinity times a zero distance would give NaN
  // in the slab test.
  const glm::vec3 inverse(1.0f / (direction.x != 0 ? direction.x : 1e-20f),
                          1.0f / (direction.y != 0 ? direction.y : 1e-20f),
                          1.0f / (direction.z != 0 ? direction.z : 1e-20f));
  // An inner node takes one entry off and puts two on, so the stack grows by at most one per
  // level: 49 entries at kDeepest, within the 100 here.
  std::uint32_t stack[2 * kDeepest + 4];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& node = nodes_[stack[--top]];
    if (!Meets(node.low, node.high, origin, inverse, near, far)) continue;
    if (node.count == 0) {
      stack[top++] = node.first;
      stack[top++] = static_cast<std::uint32_t>(&node - nodes_.data()) + 1;
      continue;
    }
    // Möller–Trumbore, both sides.
    for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
      const Triangle& t = triangles_[i];
      const glm::vec3 p = glm::cross(direction, t.ac);
      const float det = glm::dot(t.ab, p);
      // The ray runs along the triangle's plane, and dividing by det would be meaningless.
      if (std::abs(det) < 1e-12f) continue;
      const float inv = 1.0f / det;
      const glm::vec3 s = origin - t.a;
      const float u = glm::dot(s, p) * inv;
      if (u < 0 || u > 1) continue;
      const glm::vec3 q = glm::cross(s, t.ab);
      const float v = glm::dot(direction, q) * inv;
      if (v < 0 || u + v > 1) continue;
      const float hit = glm::dot(t.ac, q) * inv;
      // Both ends are excluded, so a surface exactly at near or far does not block.
      if (hit > near && hit < far) return true;
    }
  }
  return false;
}

}  // namespace engine::light
