// Level 5: he locked the player in his shop's cold room, but its door gave way. Read the map on the
// shop's wall, slip out and along the street past him, and find the way home, the meter counting
// the metres.

#include "level/Level5Handler.h"
#include "scenes/LevelContent.h"

namespace content {

namespace {
const std::string kColdRoomDoor = "IceCreamEnv/ColdRoom/Door";
const std::string kShopExit = "IceCreamEnv/Exits/ToStreet";
const std::string kHome = "OutsideEnv/Houses/OurHouse/FrontDoor";
const std::string kMap = "Levels/Level5/Environment/StreetMap";
}  // namespace

Levels BuildLevel5(LevelKit& kit) {
  Levels record = BaseRecord(
      kit, InShop(-4.5f, 0, 8.0f), 180, {InShop(-2.5f, 1, 1.5f), OnStreet(6, 1, 6.3f), OnStreet(-8, 1, 6.3f)},
      "He locked you in his cold room, but the door gave way. Find out where you are and get home.",
      "Read The Map On The Wall", 120, 2);
  StartIn(record, Need(kit.e, world::kShop));
  const props::Look mapLook = props::StreetMap();
  engine::GameObject& map = Prop(kit, "StreetMap", InShop(-6.9f + mapLook.size.x * 0.5f, 1.6f, -1.5f), mapLook);
  ScriptObject(record).AddComponent<Level5Handler>([&kit](Level5Handler& h) {
    h.Door = &Need(kit.e, kColdRoomDoor);
    h.TriggerGoOutside = &Need(kit.e, kShopExit);
    h.DistanceImg = &DistanceMeter(kit.e);
  });
  record.Interactable = {&UseSays(kit, map, "Read the map"), &UseSays(kit, Need(kit.e, kHome), "Go into your house")};
  // He crosses the road to the near pavement and walks it towards the house, then back over: the
  // way home is open only while he is on the far side.
  const float ground = kStreetGround;
  const std::vector<glm::vec3> loop{OnStreet(-4, ground, -6), OnStreet(-4, ground, 6), OnStreet(-14, ground, 6),
                                    OnStreet(-14, ground, -6)};
  std::vector<glm::vec3> twice = loop;
  twice.insert(twice.end(), loop.begin(), loop.end());
  AddWaypoints(kit, record, twice);
  record.StartCutCam = &CutCamera(
      kit, "StartCutCam",
      {{InShop(-4.5f, 2.2f, 4.2f), InShop(-4.5f, 0.8f, 8.5f)}, {InShop(-1, 2.6f, -3.5f), InShop(-6.9f, 1.6f, -1.5f)}},
      4);
  // Home is the end: no closing cut-scene.
  return record;
}

Walkthrough Level5Walkthrough() {
  Walkthrough steps{walk::Star("Levels/Level5/Star/Star0")};
  walk::Append(steps, walk::Use(kMap));
  steps.push_back(walk::To(kShopExit));
  steps.push_back(walk::Star("Levels/Level5/Star/Star1"));
  // Home lies past his beat: go once he has crossed back to the far pavement.
  steps.push_back(walk::UntilEnemyNear(Waypoint(5, 3), 1.0));
  steps.push_back(walk::Star("Levels/Level5/Star/Star2"));
  walk::Append(steps, walk::Use(kHome));
  return steps;
}

}  // namespace content
