// Level 1: someone walks in the back hall. Find the key and unlock the double door's lock; the lock
// drops and the door swings open.

#include <glm/gtc/quaternion.hpp>

#include "level/Level1Handler.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/LevelContent.h"

namespace content {

namespace {

const std::string kDoubleDoor = "PlayerEnv/Doors/DoubleDoor";

// The lock hangs where the closed leaves meet. Child 1, the key in it, turns before it drops.
engine::GameObject& Lock(LevelKit& kit) {
  engine::Engine& e = kit.e;
  engine::GameObject& lock = e.CreateObject("Lock", &Need(e, kit.Path("Environment")));
  lock.transform().localPosition = {0, 1.1f, 7.82f};
  lock.AddComponent<engine::Rigidbody>([](engine::Rigidbody& r) {
    r.isKinematic = true;
    r.useGravity = false;
    r.mass = 0.5f;
  });
  lock.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) { c.size = {0.3f, 0.36f, 0.12f}; });
  engine::GameObject& body = e.CreateObject("Body", &lock);
  props::Dress(body, props::Padlock());
  // The key sits in the keyhole, bow out towards the room, ready to turn.
  engine::GameObject& key = e.CreateObject("Key", &lock);
  const props::Look keyLook = props::Key();
  key.transform().localPosition = {0, -0.05f, -0.04f - keyLook.size.x * 0.5f};
  key.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)) *
                                  glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  props::Dress(key, keyLook, 0.3f);
  return lock;
}

}  // namespace

Levels BuildLevel1(LevelKit& kit) {
  Levels record = BaseRecord(kit, {-3, 0, 0}, -66, {{-6, 1, 0.8f}, {-8.6f, 1, 1.4f}, {-3, 1, 6.5f}},
                             "Someone is walking in the back hall. Find the key and unlock the double door.",
                             "Find The Key", 90, 2);
  ScriptObject(record).AddComponent<Level1Handler>([&kit](Level1Handler& h) {
    h.LeftDoor = &Need(kit.e, kDoubleDoor + "/LeftDoor");
    h.RightDoor = &Need(kit.e, kDoubleDoor + "/RightDoor");
  });
  // The key lies on the bookcase's top, between the plant and the books, its bow towards the room.
  const props::Look key = props::Key();
  engine::GameObject& doorKey = PickAbleProp(kit, "DoorKey", RestingOn(-9.64f, 1.05f, 3.0f, key), key);
  doorKey.transform().localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
  record.PickAble = {&UseSays(kit, doorKey, "Take the key")};
  record.Interactable = {&UseSays(kit, Lock(kit), "Unlock the door")};
  record.StartCutCam =
      &CutCamera(kit, "StartCutCam",
                 {{{0, 2.4f, 14}, {0, 1.2f, 8}}, {{0, 2.0f, 4}, {0, 1.1f, 8}}, {{-4, 2.2f, 1}, {-9.5f, 1.1f, 3}}}, 4.5);
  record.EndCutCam = &CutCamera(kit, "EndCutCam", {{{0, 1.8f, 5}, {0, 1.1f, 8}}, {{0, 2.2f, 6.2f}, {0, 1.0f, 12}}}, 3);
  return record;
}

Walkthrough Level1Walkthrough() {
  Walkthrough steps{walk::Star("Levels/Level1/Star/Star0"), walk::Star("Levels/Level1/Star/Star1")};
  for (WalkStep& s : walk::Use("Levels/Level1/Environment/DoorKey")) steps.push_back(s);
  steps.push_back(walk::Star("Levels/Level1/Star/Star2"));
  for (WalkStep& s : walk::Use("Levels/Level1/Environment/Lock")) steps.push_back(s);
  return steps;
}

}  // namespace content
