/*
 * Keeps an object's effective activation in step with its own flag and its parent's state, and
 * passes each change to its components, then its children. SetActive and reparenting both end in
 * RefreshActivation, which does nothing when the wanted state equals activeInHierarchy_.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(engine), transform_(*this) {}

GameObject::~GameObject() {
  // Takes this transform out of its parent's child list, which would otherwise keep a dangling
  // pointer.
  transform_.SetParent(nullptr);
  for (Transform* child : transform_.children_) child->parent_ = nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

void GameObject::OnHierarchyChanged() { RefreshActivation(); }

void GameObject::RefreshActivation() {
  const Transform* parent = transform_.parent();
  // Under an inactive parent this is false even with activeSelf_ true; the flag is kept, so the
  // object comes back with its parent.
  const bool shouldBeActive = activeSelf_ && !destroyed_ && !engine_.deferringActivation() &&
                              (!parent || parent->gameObject().activeInHierarchy_);
  if (shouldBeActive == activeInHierarchy_) return;
  // Stored before the callbacks, so a nested refresh that wants the same state returns at the
  // comparison above.
  activeInHierarchy_ = shouldBeActive;
  // Components may add objects or components; walk by index over what exists now.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get())) {
      if (shouldBeActive) {
        engine_.BehaviourActivated(*behaviour);
      } else {
        engine_.BehaviourDeactivated(*behaviour);
      }
    } else {
      components_[i]->OnActiveChanged(shouldBeActive);
    }
    // The nested refresh has already passed on the newer state, so going on would deliver a stale
    // one.
    if (activeInHierarchy_ != shouldBeActive) return;  // a step changed it again
  }
  // A copy, so callbacks that reparent a child don't invalidate the loop.
  const auto children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshActivation();
}

void GameObject::Adopt(std::unique_ptr<Component> component) {
  component->owner_ = this;
  engine_.HierarchyChanged();
  if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) engine_.TrackBehaviour(*behaviour);
  components_.push_back(std::move(component));
}

void GameObject::ComponentAdded(Component& component) {
  // An inactive object's new component waits for RefreshActivation to reach it.
  if (!activeInHierarchy_) return;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    engine_.BehaviourActivated(*behaviour);
  } else {
    component.OnActiveChanged(true);
  }
}

Behaviour* GameObject::FindBehaviour(std::string_view className) const {
  for (const auto& c : components_)
    if (auto* behaviour = dynamic_cast<Behaviour*>(c.get()); behaviour && behaviour->ClassName() == className)
      return behaviour;
  return nullptr;
}

std::string GameObject::Path() const {
  const Transform* parent = transform_.parent();
  return parent ? parent->gameObject().Path() + "/" + name : name;
}

void GameObject::MarkDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  engine_.HierarchyChanged();
  // References read as empty from here on, though the object's memory still exists.
  life_.Expire();
  for (auto& c : components_) c->life_.Expire();
  for (Transform* child : transform_.children()) child->gameObject().MarkDestroyed();
}

}  // namespace engine
