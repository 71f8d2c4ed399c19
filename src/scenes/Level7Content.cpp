// Level 7: by day he sells ice cream. Follow the meter down the street to his shop; he is not
// there, but his diary is.

#include "level/Level7Handler.h"
#include "scenes/LevelContent.h"

namespace content {

namespace {
const std::string kShopDoor = "OutsideEnv/Houses/IceCreamShop/FrontDoor";
const std::string kShopEntrance = "OutsideEnv/Exits/ToShop";
const std::string kDiary = "Levels/Level7/Environment/Diary";
}  // namespace

Levels BuildLevel7(LevelKit& kit) {
  const float ground = kStreetGround;
  Levels record = BaseRecord(
      kit, OnStreet(-18, ground, 5.2f), 90, {OnStreet(-6, 1, 5.5f), OnStreet(11, 1, 6.0f), InShop(-2.5f, 1, 1.0f)},
      "By day he sells ice cream. Go to his shop and find out where he is hiding.", "Go To The Ice-Cream Shop", 120, 2);
  StartIn(record, Need(kit.e, world::kStreet));
  ScriptObject(record).AddComponent<Level7Handler>([&kit](Level7Handler& h) {
    h.TriggerGoInside = &Need(kit.e, kShopEntrance);
    h.DistanceImg = &DistanceMeter(kit.e);
  });
  record.Interactable = {&UseSays(kit, Need(kit.e, kShopDoor), "Open the shop door")};
  // Taking the diary is the level's last use; the interaction removes it.
  const props::Look diary = props::Diary();
  record.PickAble = {
      &UseSays(kit, PickAbleProp(kit, "Diary", InShop(3, 1.1f + diary.size.y * 0.5f, 3.45f), diary), "Take his diary")};
  record.StartCutCam =
      &CutCamera(kit, "StartCutCam",
                 {{OnStreet(-12, 3, 2), OnStreet(20, 2, 8)}, {OnStreet(-17, 2, 2.5f), OnStreet(-10, 1.5f, 6)}}, 4);
  record.EndCutCam =
      &CutCamera(kit, "EndCutCam",
                 {{InShop(1, 2.0f, 1.5f), InShop(3, 1.1f, 3.45f)}, {InShop(3, 2.8f, 0.5f), InShop(3, 1.1f, 3.45f)}}, 3);
  return record;
}

Walkthrough Level7Walkthrough() {
  Walkthrough steps{walk::Star("Levels/Level7/Star/Star0"), walk::Star("Levels/Level7/Star/Star1")};
  walk::Append(steps, walk::Use(kShopDoor));
  steps.push_back(walk::Wait(1.5));  // the door slides open, then the way in opens where the player stands
  steps.push_back(walk::Star("Levels/Level7/Star/Star2"));
  walk::Append(steps, walk::Use(kDiary));
  return steps;
}

}  // namespace content
