// Level 6: home at last, but he knows where the player lives. Pack the backpack and the savings,
// go out through the front door and hide the things in the van.

#include "level/Level6Handler.h"
#include "scenes/LevelContent.h"
#include "scenes/World.h"

namespace content {

namespace {
const std::string kHouseExit = "PlayerEnv/Exits/ToStreet";
}  // namespace

Levels BuildLevel6(LevelKit& kit) {
  Levels record =
      BaseRecord(kit, {-3, 0, 1}, -60, {{-2, 1, 4.5f}, {-4.5f, 1, -5.5f}, OnStreet(0, 1, 1.5f)},
                 "Home at last, but he knows where you live. Pack your things and get them out of the house.",
                 "Pack Your Things", 120, 4);
  // The first two uses are the things packed; the scene makes them pick-able.
  const props::Look backpack = props::Backpack(), piggy = props::PiggyBank();
  record.PickAble = {
      &UseSays(kit, PickAbleProp(kit, "Backpack", RestingOn(-8.8f, 0, 1.0f, backpack), backpack), "Take the backpack"),
      &UseSays(kit, PickAbleProp(kit, "PiggyBank", RestingOn(-5.2f, 0.6f, -7.45f, piggy), piggy),
               "Take the piggy bank")};
  ScriptObject(record).AddComponent<Level6Handler>([&kit](Level6Handler& h) {
    h.TriggerGoOutside = &Need(kit.e, kHouseExit);
    // The meter measures to the front door all level but is never shown here: outside, it would
    // point back into the house.
    h.DistanceImg = &DistanceMeter(kit.e);
  });
  record.Interactable = {&UseSays(kit, Need(kit.e, world::kMainDoor), "Go outside"),
                         &UseSays(kit, Need(kit.e, world::kVan), "Hide the things in the van")};
  record.StartCutCam =
      &CutCamera(kit, "StartCutCam", {{{-1, 2.5f, 7}, {-8.8f, 0.3f, 1}}, {{-2, 2.2f, -3}, {-5.2f, 0.7f, -7.4f}}}, 4);
  record.EndCutCam = &CutCamera(
      kit, "EndCutCam",
      {{OnStreet(3, 1.8f, 1), OnStreet(8, 1.1f, -2.5f)}, {OnStreet(6, 3.2f, 3.5f), OnStreet(8, 0.8f, -2.5f)}}, 3);
  return record;
}

Walkthrough Level6Walkthrough() {
  Walkthrough steps{walk::Star("Levels/Level6/Star/Star0")};
  walk::Append(steps, walk::Use("Levels/Level6/Environment/Backpack"));
  walk::Append(steps, walk::Use("Levels/Level6/Environment/PiggyBank"));
  steps.push_back(walk::Star("Levels/Level6/Star/Star1"));
  walk::Append(steps, walk::Use(world::kMainDoor + "/Knob"));
  steps.push_back(walk::Wait(0.5));  // the exit opens where the player stands, and outside it is
  steps.push_back(walk::Star("Levels/Level6/Star/Star2"));
  walk::Append(steps, walk::Use(world::kVan));
  return steps;
}

}  // namespace content
