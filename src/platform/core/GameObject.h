#pragma once
// Scene objects: name, tag, layer, activation, a transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class Behaviour;
class Engine;

class GameObject {
 public:
  GameObject(Engine& engine, std::string objectName);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  std::string tag{kUntagged};
  Layer layer = Layer::Default;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }
  const LifeToken& Life() const { return life_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  bool IsDestroyed() const { return destroyed_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Adds a component; `init` (a callable taking T&) sets its fields before its creation step,
  // which runs at once when the object is active.
  template <class T, class Init>
  T& AddComponent(Init&& init) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>();
    T& component = *owned;
    Adopt(std::move(owned));
    init(component);
    ComponentAdded(component);
    return component;
  }
  template <class T>
  T& AddComponent() {
    return AddComponent<T>([](T&) {});
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The behaviour of the named class on this object, if any.
  Behaviour* FindBehaviour(std::string_view className) const;

  // "Root/Child/Grandchild".
  std::string Path() const;

 private:
  friend class Engine;
  friend class Transform;
  void Adopt(std::unique_ptr<Component> component);
  void ComponentAdded(Component& component);
  void OnHierarchyChanged();
  void RefreshActivation();
  void MarkDestroyed();

  Engine& engine_;
  Transform transform_;
  LifeToken life_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // becomes true once the engine has activated it
  bool destroyed_ = false;
  bool survivesSceneLoads_ = false;
  std::uint64_t serial_ = 0;  // creation order
};

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (auto* own = GetComponent<T>()) return own;
  for (Transform* child : transform_.children())
    if (auto* found = child->gameObject().GetComponentInChildren<T>()) return found;
  return nullptr;
}

}  // namespace engine
