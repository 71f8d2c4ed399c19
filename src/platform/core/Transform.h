/*
 * Stores local values and links only; each world value is computed on request. The local fields
 * can therefore be written directly with no cache to refresh, while the parent link must go
 * through SetParent, which also updates the child lists and activation. The cost of a world read
 * grows with the depth of the tree.
 */
#pragma once
// Position, rotation and scale of an object, relative to its parent, and the ordered children.

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }

  glm::vec3 localPosition{0.0f};
  // The arguments are w, x, y, z, so this is the identity rotation.
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  Transform* parent() const { return parent_; }
  // Keeps the local values (the object moves with its new parent).
  void SetParent(Transform* newParent);

  std::size_t childCount() const { return children_.size(); }
  // An index past the end throws std::out_of_range.
  Transform& GetChild(std::size_t index) const { return *children_.at(index); }
  // This is the live list: copy it before running code that may reparent a child.
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(std::string_view childName) const;

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  // Derived from the quaternion, so the angles can differ from those set while meaning the same
  // orientation.
  glm::vec3 eulerAngles() const;  // degrees
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;  // degrees
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  void LookAt(const glm::vec3& worldTarget);

 private:
  friend class GameObject;
  void DetachChild(Transform* child);
  GameObject& owner_;
  Transform* parent_ = nullptr;
  // Not owned. New children go to the end, so moving one away and back changes its index.
  std::vector<Transform*> children_;
};

}  // namespace engine
