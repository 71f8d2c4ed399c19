// Level 0: late at night, find the TV remote and sit on the sofa.

#include "level/Level0Handler.h"
#include "scenes/LevelContent.h"

namespace content {

namespace {
// Shared by the record and the walkthrough, so both name the same sofa.
const std::string kSofa = "PlayerEnv/LivingRoom/Sofa";
}

Levels BuildLevel0(LevelKit& kit) {
  Levels record = BaseRecord(kit, {-3, 0, -3}, -30, {{-3.5f, 1, 0.5f}, {-8.3f, 1, 2.0f}, {1, 1, -6}},
                             "It is late and the house is far too quiet. Find the TV remote and sit down.",
                             "Find The Remote", 90, 2);
  ScriptObject(record).AddComponent<Level0Handler>();
  // One look serves both the resting position and the prop, so they agree on its shape.
  const props::Look remote = props::Remote();
  record.PickAble = {
      &UseSays(kit, PickAbleProp(kit, "Remote", RestingOn(-6, 0.45f, 3.0f, remote), remote), "Take the remote")};
  // The sofa is looked up, not created, so it must exist before this runs.
  record.Interactable = {&UseSays(kit, Need(kit.e, kSofa), "Sit on the sofa")};
  record.StartCutCam =
      &CutCamera(kit, "StartCutCam", {{{-9, 2.6f, -7}, {-6, 0.5f, 4}}, {{-2, 2.2f, -4}, {-6, 0.5f, 5}}}, 4);
  record.EndCutCam =
      &CutCamera(kit, "EndCutCam", {{{-6, 1.8f, 1.2f}, {-6, 0.6f, 5.5f}}, {{-3.5f, 2.4f, 2}, {-6, 0.6f, 5.5f}}}, 3);
  return record;
}

// HintTargets matches taps to checkpoints by order: the remote is checkpoint 0, the sofa 1.
Walkthrough Level0Walkthrough() {
  Walkthrough steps{walk::Star("Levels/Level0/Star/Star0")};
  // The path ends in the prop's name from BuildLevel0; if they differ, the hint keeps its
  // placeholder.
  for (WalkStep& s : walk::Use("Levels/Level0/Environment/Remote")) steps.push_back(s);
  steps.push_back(walk::Star("Levels/Level0/Star/Star1"));
  for (WalkStep& s : walk::Use(kSofa)) steps.push_back(s);
  return steps;
}

}  // namespace content
