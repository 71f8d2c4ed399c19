#pragma once
// A bounding volume hierarchy over a static world's triangles, for the light bake's shadow and
// sky rays: it only answers whether anything lies between two points, which is all a bake asks.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine::light {

class TriangleBvh {
 public:
  // Triangles as corner triples; `indices` index `positions`.
  void Add(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices);
  // Call once every triangle is added; Add after Build is not allowed.
  void Build();
  // Whether a triangle (either side) crosses the ray from `origin` along the unit `direction`
  // between `near` and `far`.
  bool Blocked(glm::vec3 origin, glm::vec3 direction, float near, float far) const;
  std::size_t triangles() const { return triangles_.size(); }

 private:
  struct Triangle {
    glm::vec3 a, ab, ac;
  };
  struct Node {
    glm::vec3 low, high;
    std::uint32_t first = 0;  // leaf: first triangle; inner: index of the right child (left follows)
    std::uint32_t count = 0;  // triangles of a leaf; 0 for an inner node
  };
  std::uint32_t Split(std::uint32_t first, std::uint32_t count, int depth);

  std::vector<Triangle> triangles_;
  std::vector<glm::vec3> centres_;
  std::vector<Node> nodes_;
};

}  // namespace engine::light
