// Level 9, the last: set his truck on fire with the matches from the van. He walks out of the
// flames; in slow motion the player grabs the gun from the bench and shoots him.

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "level/Level9Handler.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "scenes/GamePlayActors.h"
#include "scenes/GamePlayHud.h"
#include "scenes/LevelContent.h"
#include "scenes/World.h"

namespace content {

namespace {

using Effect = engine::ParticleEffect;

const std::string kGun = "Levels/Level9/Environment/Gun";
// Where the mid-level cut-scene leaves the player (by the bench with the gun) and him (out of the fire).
const glm::vec3 kPlayerAfterFire = OnStreet(12, kStreetGround, -9.6f);
const glm::vec3 kEnemyAfterFire = OnStreet(22, kStreetGround, -14.6f);

engine::Prefab EffectTemplate(std::string name, Effect::Kind kind, engine::Color color, float rate, float radius,
                              float lightIntensity = 0) {
  return {std::move(name), [=](engine::GameObject& root) {
            root.AddComponent<Effect>([&](Effect& p) {
              p.kind = kind;
              p.color = color;
              p.rate = rate;
              p.radius = radius;
            });
            if (lightIntensity > 0)
              root.AddComponent<engine::Light>([&](engine::Light& light) {
                light.color = color;
                light.intensity = lightIntensity;
                light.range = 4 * radius + 4;
                light.dynamic = true;  // fire flickers and goes out
              });
          }};
}

// A spot of the level facing `toward`, level with the ground.
engine::Transform& Spot(LevelKit& kit, const std::string& name, glm::vec3 position, glm::vec3 toward) {
  engine::GameObject& spot = kit.e.CreateObject(name, &kit.root);
  spot.transform().localPosition = position;
  const float yaw = std::atan2(toward.x - position.x, toward.z - position.z);
  spot.transform().localRotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
  return spot.transform();
}

}  // namespace

Levels BuildLevel9(LevelKit& kit) {
  Levels record = BaseRecord(kit, OnStreet(-4, kStreetGround, -5.6f), 90,
                             {OnStreet(2, 1, -0.5f), OnStreet(16.5f, 1, -9.5f), OnStreet(14.5f, 1, -15.5f)},
                             "Tonight it ends. Get the matches from the van and set his truck on fire.",
                             "Get The Matches From The Van", 150, 3);
  StartIn(record, Need(kit.e, world::kStreet));
  // Plain until the fire is lit; then the script makes it pick-able.
  const props::Look gunLook = props::Gun(false);
  record.PickAble = {
      &UseSays(kit, Prop(kit, "Gun", OnStreet(12.8f, 0.6f + gunLook.size.y * 0.5f, -11.2f), gunLook), "Take the gun")};
  record.Interactable = {&UseSays(kit, Need(kit.e, world::kVan), "Use the van"),
                         &UseSays(kit, Need(kit.e, world::kTruck), "Use the truck")};

  engine::GameObject& matches = HeldItem(kit, "PlayerMatchBox", {0.26f, -0.26f, 0.5f}, props::MatchBox());
  engine::GameObject& gun = HeldItem(kit, "PlayerGun", {0.22f, -0.22f, 0.5f}, props::Gun(true));
  engine::GameObject& muzzle = kit.e.CreateObject("Muzzle", &gun);
  muzzle.transform().localPosition = {0, 0.02f, 0.17f};
  const glm::vec3 playerCentre = kPlayerAfterFire + glm::vec3(0, actors::kPlayerCentreHeight, 0);
  engine::Transform& newPos = Spot(kit, "NewPos", playerCentre, kEnemyAfterFire);
  engine::Transform& enemyPos = Spot(kit, "EnemyPos", kEnemyAfterFire, kPlayerAfterFire);

  engine::Image& shootButton = *Need(kit.e, hud::kShootButton).GetComponent<engine::Image>();
  Level9Handler& script = ScriptObject(record).AddComponent<Level9Handler>([&](Level9Handler& h) {
    h.PlayerMatchBox = &matches;
    h.PlayerGun = &gun;
    h.ShootButton = &shootButton;
    h.FireParticle = EffectTemplate("FireParticle", Effect::Kind::Fire, {1.0f, 0.5f, 0.12f, 1}, 160, 2.2f, 2.5f);
    h.NewPos = &newPos;
    h.GunFireParticle =
        EffectTemplate("GunFireParticle", Effect::Kind::Muzzle, {1.0f, 0.85f, 0.4f, 1}, 400, 0.12f, 1.5f);
    h.PositionForGunFire = &muzzle.transform();
    h.GunFireParticleHit = EffectTemplate("GunFireParticleHit", Effect::Kind::Hit, {0.7f, 0.05f, 0.05f, 1}, 200, 0.4f);
    h.EnemyPos = &enemyPos;
  });
  shootButton.gameObject().GetComponent<engine::Button>()->AddListener([self = engine::Ref<Level9Handler>(script)] {
    if (self) self->Shoot();
  });

  record.StartCutCam = &CutCamera(
      kit, "StartCutCam",
      {{OnStreet(15, 3.5f, -7), OnStreet(21, 1.2f, -18)}, {OnStreet(-2, 2.4f, -2), OnStreet(8, 1, -2.5f)}}, 4);
  record.DuringCutCam = &CutCamera(kit, "DuringCutCam",
                                   {{OnStreet(15, 2.4f, -10.5f), OnStreet(21, 1.4f, -18)},
                                    {OnStreet(18, 1.8f, -12), kEnemyAfterFire + glm::vec3(0, 1.2f, 0)}},
                                   4);
  // The last level has no closing cut-scene: 5 s after the shot the complete panel opens.
  return record;
}

Walkthrough Level9Walkthrough() {
  Walkthrough steps{walk::Star("Levels/Level9/Star/Star0")};
  walk::Append(steps, walk::Use(world::kVan));
  steps.push_back(walk::Star("Levels/Level9/Star/Star1"));
  steps.push_back(walk::Star("Levels/Level9/Star/Star2"));
  walk::Append(steps, walk::Use(world::kTruck));
  steps.push_back(walk::Wait(4.6));  // the mid-level cut-scene
  walk::Append(steps, walk::Use(kGun));
  steps.push_back(walk::Wait(0.1));
  steps.push_back(walk::Look("Enemy/Body"));
  steps.push_back(walk::Tap());  // with the gun in hand the use control shoots
  return steps;
}

}  // namespace content
