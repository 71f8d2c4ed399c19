// Level 8: he sleeps in his ice-cream truck at the park. Take the fuel hidden in the van and pour
// it over the truck.

#include "level/Level8Handler.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/LevelContent.h"
#include "scenes/World.h"

namespace content {

namespace {

// Fumes rising off the soaked truck, shown once the fuel is poured.
engine::GameObject& Fumes(LevelKit& kit) {
  // The fumes hang under the level's Environment object, so BaseRecord has to run first; otherwise
  // Need finds nothing at that path and throws.
  engine::GameObject& fumes = kit.e.CreateObject("FuelParticle", &Need(kit.e, kit.Path("Environment")));
  fumes.transform().localPosition = OnStreet(21, 0.4f, -16.4f);
  fumes.AddComponent<engine::ParticleEffect>([](engine::ParticleEffect& p) {
    p.kind = engine::ParticleEffect::Kind::Smoke;
    p.color = {0.75f, 0.6f, 0.25f, 0.6f};
    p.rate = 40;
    p.radius = 1.6f;
  });
  // Hidden from the start, and handed to the level script as FuelParticle in BuildLevel8.
  fumes.SetActive(false);
  return fumes;
}

}  // namespace

Levels BuildLevel8(LevelKit& kit) {
  Levels record = BaseRecord(kit, OnStreet(-6, kStreetGround, 4.8f), 100,
                             {OnStreet(1, 1, -1), OnStreet(15, 1, -10), OnStreet(25.2f, 1, -18)},
                             "He is asleep in his ice-cream truck at the park. Get the fuel you hid in the van.",
                             "Get The Fuel From The Van", 120, 2);
  // This adds a component to record.Environment, so it can only follow BaseRecord, which fills
  // that field.
  StartIn(record, Need(kit.e, world::kStreet));
  engine::GameObject& can = HeldItem(kit, "PlayerFuel", {0.32f, -0.34f, 0.6f}, props::FuelCan());
  engine::GameObject& fumes = Fumes(kit);
  ScriptObject(record).AddComponent<Level8Handler>([&](Level8Handler& h) {
    h.PlayerFuel = &can;
    h.FuelParticle = &fumes;
  });
  // The van and the truck are world objects that other levels use too. UseSays files each text
  // under this level's number, so level 6 can say "Hide the things in the van" about the same van.
  record.Interactable = {&UseSays(kit, Need(kit.e, world::kVan), "Use the van"),
                         &UseSays(kit, Need(kit.e, world::kTruck), "Use the truck")};
  record.StartCutCam =
      &CutCamera(kit, "StartCutCam",
                 {{OnStreet(16, 3.5f, -8), OnStreet(21, 1.2f, -18)}, {OnStreet(0, 2.4f, 2), OnStreet(8, 1, -2.5f)}}, 4);
  record.EndCutCam = &CutCamera(
      kit, "EndCutCam",
      {{OnStreet(17, 2.2f, -12), OnStreet(21, 1, -17)}, {OnStreet(25, 3.0f, -12.5f), OnStreet(21, 0.8f, -17)}}, 3);
  return record;
}

// The order mirrors the level: fuel from the van first, then the truck. Star0 to Star2 are the
// names BaseRecord gives the three positions listed above, so dropping a position leaves a step
// pointing at no star. There is no wait for the enemy because BuildLevel8 adds no way-points.
Walkthrough Level8Walkthrough() {
  Walkthrough steps{walk::Star("Levels/Level8/Star/Star0")};
  walk::Append(steps, walk::Use(world::kVan));
  steps.push_back(walk::Star("Levels/Level8/Star/Star1"));
  steps.push_back(walk::Star("Levels/Level8/Star/Star2"));
  walk::Append(steps, walk::Use(world::kTruck));
  return steps;
}

}  // namespace content
