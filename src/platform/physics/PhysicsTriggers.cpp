// Trigger entries: found in the contacts of each step, delivered once the frame's steps are done,
// to behaviours that may destroy or deactivate anything while they run.

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace engine {

using physics::Entry;
using physics::EntryOf;

namespace {

bool Touching(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i)
    if (manifold.getContactPoint(i).getDistance() < 0.0f) return true;
  return false;
}

// Every enabled behaviour of an active object hears of the other object, until either is gone.
void Notify(GameObject& receiver, GameObject& other) {
  const Ref<GameObject> self(receiver);
  const Ref<GameObject> otherRef(other);
  std::vector<Ref<Behaviour>> listeners;
  for (const auto& component : receiver.components())
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) listeners.emplace_back(behaviour);
  for (const Ref<Behaviour>& listener : listeners) {
    if (!self || !otherRef) return;
    Behaviour* behaviour = listener.Get();
    if (behaviour && behaviour->isActiveAndEnabled()) behaviour->OnTriggerEnter(*otherRef);
  }
}

// The collider's object and, when it differs, the object of the body the collider belongs to.
std::vector<Ref<GameObject>> Receivers(const Entry& entry) {
  std::vector<Ref<GameObject>> receivers{Ref<GameObject>(entry.object)};
  if (GameObject& body = entry.reportObject(); &body != entry.object) receivers.emplace_back(body);
  return receivers;
}

}  // namespace

void PhysicsWorld::Impl::CollectTriggerContacts() {
  std::set<Pair> now;
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const Entry* a = EntryOf(manifold.getBody0());
    const Entry* b = EntryOf(manifold.getBody1());
    if (!a || !b || !(a->isTrigger || b->isTrigger) || !(a->mover || b->mover)) continue;
    if (!Touching(manifold)) continue;
    if (!a->isTrigger) std::swap(a, b);
    const Pair key = std::minmax(a->id, b->id);
    if (!now.insert(key).second) continue;
    if (!overlapping.contains(key)) entered.push_back({a->id, b->id});
  }
  overlapping = std::move(now);
}

void PhysicsWorld::Impl::DeliverTriggerEntries() {
  if (entered.empty()) return;
  const auto batch = std::move(entered);
  entered.clear();
  for (const TriggerEntry& entry : batch) {
    // Earlier calls may have removed either collider.
    const auto trigger = byId.find(entry.trigger);
    const auto other = byId.find(entry.other);
    if (trigger == byId.end() || other == byId.end()) continue;
    const Ref<GameObject> triggerObject(trigger->second->object);
    const Ref<GameObject> otherObject(other->second->object);
    const auto triggerSide = Receivers(*trigger->second);
    const auto otherSide = Receivers(*other->second);
    for (const auto& receiver : triggerSide)
      if (receiver && otherObject) Notify(*receiver, *otherObject);
    for (const auto& receiver : otherSide)
      if (receiver && triggerObject) Notify(*receiver, *triggerObject);
  }
}

}  // namespace engine
