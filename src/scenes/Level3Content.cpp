// Level 3: find the spare key by the TV and open the locked main door.

#include "level/Level3Handler.h"
#include "scenes/LevelContent.h"
#include "scenes/World.h"

namespace content {

namespace {}

Levels BuildLevel3(LevelKit& kit) {
  Levels record = BaseRecord(kit, {-2, 0, 2}, -157, {{-3, 1, -4}, {-4.2f, 1, -6.3f}, {-8, 1, 0.5f}},
                             "The front door is locked. Somewhere there is a spare key.", "Find The Spare Key", 90, 2);
  ScriptObject(record).AddComponent<Level3Handler>();
  const props::Look key = props::Key();
  record.PickAble = {
      &UseSays(kit, PickAbleProp(kit, "SpareKey", RestingOn(-5.25f, 0.6f, -7.45f, key), key), "Take the spare key")};
  record.Interactable = {&UseSays(kit, Need(kit.e, world::kMainDoor), "Open the front door")};
  // He keeps to the room's west half: along the front by the TV (where the key is), up past the
  // bookshelf, across the back of the room and down again.
  AddWaypoints(kit, record,
               {{-8, 0, -5.5f},
                {-4.5f, 0, -6.2f},
                {-6.5f, 0, -2},
                {-8.8f, 0, 1.5f},
                {-7.5f, 0, 6.9f},
                {-1.5f, 0, 7},
                {-7.5f, 0, 6.9f},
                {-8.8f, 0, 1.5f}});
  record.StartCutCam =
      &CutCamera(kit, "StartCutCam", {{{-9, 2.5f, -6}, {-8, 1, -8}}, {{-3, 2.2f, -5}, {-6, 0.7f, -7.5f}}}, 4);
  record.EndCutCam =
      &CutCamera(kit, "EndCutCam", {{{-8, 1.8f, -5}, {-8, 1.1f, -8}}, {{-6.5f, 2.3f, -4.5f}, {-8, 1.1f, -8}}}, 3);
  return record;
}

Walkthrough Level3Walkthrough() {
  // He walks the front of the room at first: wait for him at the back of it, then go.
  Walkthrough steps{walk::UntilEnemyNear(Waypoint(3, 5), 1.0), walk::Star("Levels/Level3/Star/Star0"),
                    walk::Star("Levels/Level3/Star/Star1")};
  for (WalkStep& s : walk::Use("Levels/Level3/Environment/SpareKey")) steps.push_back(s);
  for (WalkStep& s : walk::Use(world::kMainDoor + "/Knob")) steps.push_back(s);
  return steps;
}

}  // namespace content
