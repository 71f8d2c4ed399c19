// Level 4: he is coming. Find the torch and hide in the bedroom closet; the bedroom door is gone.

#include <glm/gtc/quaternion.hpp>

#include "level/Level4Handler.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/LevelContent.h"

namespace content {

namespace {
const std::string kCloset = "PlayerEnv/Bedroom/Closet";
constexpr int kBedroomDoorPoint = 4;  // his way-point in the bedroom's doorway, on his way in

// The torch once taken: in the right hand, lens forward, its beam lighting what the player faces.
engine::GameObject& HeldTorch(LevelKit& kit) {
  engine::GameObject& torch = HeldItem(kit, "PlayerTorch", {0.2f, -0.27f, 0.55f}, props::Torch());
  const glm::vec3 up{0, 1, 0}, right{1, 0, 0};
  torch.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), up);  // the look lies along x, lens at +x
  engine::GameObject& beam = kit.e.CreateObject("Beam", &torch);
  beam.transform().localPosition = {0.14f, 0, 0};
  // Back to the view's forward, then a little left and up: the beam's middle meets the crosshair
  // some five metres on.
  beam.transform().localRotation = glm::angleAxis(glm::radians(90.0f), up) * glm::angleAxis(glm::radians(-2.5f), up) *
                                   glm::angleAxis(glm::radians(-2.8f), right);
  beam.AddComponent<engine::Light>([](engine::Light& l) {
    l.kind = engine::Light::Kind::Spot;
    l.color = {1.0f, 0.92f, 0.78f, 1};
    l.intensity = 5.0f;
    l.range = 16;
    l.spotAngleDegrees = 40;
    l.dynamic = true;
    l.handHeld = true;
  });
  return torch;
}
}  // namespace

Levels BuildLevel4(LevelKit& kit) {
  Levels record = BaseRecord(kit, {-3, 0, 0}, -45, {{0, 1, -1}, {4.5f, 1, -1}, {7, 1, -4.5f}},
                             "Footsteps are coming this way. Find the torch and hide!", "Find The Torch", 90, 2);
  engine::GameObject& held = HeldTorch(kit);
  ScriptObject(record).AddComponent<Level4Handler>([&kit, &held](Level4Handler& h) {
    h.Door = &Need(kit.e, "PlayerEnv/Doors/BedroomDoor");
    h.PlayerTorch = &held;
  });
  const props::Look torch = props::Torch();
  record.PickAble = {
      &UseSays(kit, PickAbleProp(kit, "Torch", RestingOn(-5.8f, 0.45f, 3.0f, torch), torch), "Take the torch")};
  record.Interactable = {&UseSays(kit, Need(kit.e, kCloset), "Hide in the closet")};
  // He is heard first: a turn along the back hall (some 13 s, so a player who watched the opening
  // still has his 8 s and more to find the torch and make for the closet), then through the hall
  // door, across the living room and into the bedroom as far as its middle (short of the closet:
  // whoever is inside in time is safe), and back round to the hall.
  AddWaypoints(kit, record,
               {{-4, 0, 12}, {4, 0, 12}, {0, 0, 12}, {0, 0, 4}, {1, 0, -1}, {4, 0, -0.8f}, {1, 0, -1}, {0, 0, 4}});
  record.StartCutCam = &CutCamera(kit, "StartCutCam", {{{0, 2.4f, 12}, {6, 1, 13}}, {{-3, 2.2f, 4}, {-6, 0.6f, 3}}}, 4);
  record.EndCutCam =
      &CutCamera(kit, "EndCutCam", {{{6, 1.8f, -2}, {9.4f, 1.1f, -2}}, {{0, 2.4f, 11}, {0, 1, 14}}}, 3.5);
  return record;
}

Walkthrough Level4Walkthrough() {
  Walkthrough steps = walk::Use("Levels/Level4/Environment/Torch");
  for (const char* star : {"Star0", "Star1", "Star2"})
    steps.push_back(walk::Star(std::string("Levels/Level4/Star/") + star));
  // In the closet's doorway until he is at the bedroom door, then inside.
  steps.push_back(walk::To(kCloset));
  steps.push_back(walk::Look(kCloset));
  steps.push_back(walk::UntilEnemyNear(Waypoint(4, kBedroomDoorPoint), 1.5));
  steps.push_back(walk::Tap());
  return steps;
}

}  // namespace content
