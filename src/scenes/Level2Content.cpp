// Level 2: he is in the house. Try the main door, then the small back door; both are locked.

#include "level/Level2Handler.h"
#include "level/ScreenMarker.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/Furniture.h"
#include "scenes/GamePlayHud.h"
#include "scenes/LevelContent.h"
#include "scenes/UiBuilder.h"
#include "scenes/World.h"

namespace content {

namespace {

const std::string kBackDoor = "PlayerEnv/Doors/BackDoor";

// A marker over a door, in the marker colour and drawn over the world, pulsing until the player
// has tried that door.
engine::GameObject& DoorSign(LevelKit& kit, const std::string& name, glm::vec3 position) {
  engine::GameObject& sign = kit.e.CreateObject(name, &Need(kit.e, kit.Path("Environment")));
  sign.transform().localPosition = position;
  engine::GameObject& panel = Need(kit.e, hud::kMainPanel);
  engine::Image& picture = ui::AddImage(panel, name, {{0, 0}, {110, 110}}, &kit.context.content.sprites.marker);
  picture.gameObject().SetActive(false);
  sign.AddComponent<ScreenMarker>([&](ScreenMarker& m) { m.Marker = &picture; });
  return sign;
}

// Boards nailed across the small back door and a chained padlock: it reads as locked before it is
// tried. Drawn only, so a look at the handle still finds the door.
void BoardUp(LevelKit& kit) {
  const props::Look boards = props::ChainAndBoards(1.0f);
  engine::GameObject& object = kit.e.CreateObject("BackDoorBoards", &Need(kit.e, kit.Path("Environment")));
  // The door's inner face is at x -9.96; the opening runs z -1.5..-0.5, the handle at its north end.
  object.transform().localPosition = glm::vec3(-9.95f + boards.size.z * 0.5f, boards.centre.y, -1.0f);
  object.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  props::Dress(object, boards);
}

}  // namespace

Levels BuildLevel2(LevelKit& kit) {
  Levels record = BaseRecord(kit, {-4, 0, -3}, -145, {{-6, 1, -5}, {-8.6f, 1, -3.5f}, {-2, 1, 5}},
                             "He is inside the house. Get out before he finds you!", "Get Out Of The House", 90, 2);
  engine::GameObject& mainSign = DoorSign(kit, "MainDoorSign", {-8, 2.5f, -7.6f});
  engine::GameObject& backSign = DoorSign(kit, "BackDoorSign", {-9.6f, 2.2f, -1.0f});
  ScriptObject(record).AddComponent<Level2Handler>([&](Level2Handler& h) {
    h.MainDoorSprite = &mainSign;
    h.MiniDoorSprite = &backSign;
  });
  record.Interactable = {&Need(kit.e, world::kMainDoor), &Need(kit.e, kBackDoor)};
  // The objective asks for a key; the prompt says the doors are there to be tried.
  UseSays(kit, Need(kit.e, world::kMainDoor), "Try the front door");
  UseSays(kit, Need(kit.e, kBackDoor), "Try the back door");
  BoardUp(kit);
  // He comes out of the back hall, crosses to the small back door, passes between the two doors
  // (close enough to the main door to be heard) and goes back round the hall: the doors are tried
  // while he is away.
  AddWaypoints(
      kit, record,
      {{0, 0, 11}, {0, 0, 4.5f}, {-7.5f, 0, 1}, {-8.5f, 0, -2.5f}, {-7, 0, 3}, {0, 0, 7.5f}, {-5, 0, 12}, {5, 0, 12}});
  record.StartCutCam = &CutCamera(
      kit, "StartCutCam", {{{0, 2.4f, 10}, {-6, 1, 13}}, {{0, 2.4f, 6}, {0, 1, 12}}, {{-4, 2.0f, -1}, {-8, 1, -8}}}, 4);
  record.EndCutCam =
      &CutCamera(kit, "EndCutCam", {{{-7.5f, 1.8f, -1}, {-10, 1, -1}}, {{-6, 2.4f, 0}, {-10, 1, -1}}}, 3);
  return record;
}

Walkthrough Level2Walkthrough() {
  // Set off once he is in the room's north, try the main door while he passes behind, and go for
  // the back door once he is back at the double door. The start point is out of his reach.
  Walkthrough steps{walk::UntilEnemyNear(Waypoint(2, 1), 1.0), walk::Star("Levels/Level2/Star/Star0")};
  for (WalkStep& s : walk::Use(world::kMainDoor + "/Knob")) steps.push_back(s);
  steps.push_back(walk::UntilEnemyNear(Waypoint(2, 5), 1.0));
  steps.push_back(walk::Star("Levels/Level2/Star/Star1"));
  for (WalkStep& s : walk::Use(kBackDoor + "/Knob")) steps.push_back(s);
  return steps;
}

}  // namespace content
