/*
 * Builds the gameplay scene's actors and markers: the player, the enemy, the body shown when the
 * player is caught, stars, footsteps, location exits, and an extra camera and timer. Figure
 * assembles a person from kit parts and returns a rig of transforms, which the enemy and the
 * caught body hand to their Animators. The areas must already exist, since exits and arrivals are
 * hung under them by path and Find throws when one is missing. The enemy needs the player and a
 * resting transform first. The player, enemy, caught body, camera, timer and exits all start
 * inactive and wait for other code to switch them on.
 */
#include "scenes/GamePlayActors.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/GameLayers.h"
#include "level/CollectStar.h"
#include "level/DeathCam.h"
#include "level/EnemyWandering.h"
#include "level/FootPrintMovement.h"
#include "level/InstantiateFootSteps.h"
#include "level/Interactables.h"
#include "level/LocationTriggers.h"
#include "level/TimeHandler.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/player/FirstPersonController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/model/ModelKit.h"
#include "scenes/Props.h"
#include "scenes/Spin.h"
#include "scenes/World.h"

namespace actors {

namespace {

using Shape = engine::MeshRenderer::Shape;

// Hangs one plain primitive under a parent, at a position local to that parent. The footprints use
// it; the people are made of kit looks through Dressed instead.
engine::GameObject& Mesh(engine::GameObject& parent, const std::string& name, glm::vec3 position, glm::vec3 size,
                         engine::Color color, Shape shape = Shape::Box, float emission = 0) {
  engine::GameObject& part = parent.engine().CreateObject(name, &parent);
  part.transform().localPosition = position;
  // The lambda borrows the arguments by reference, so it has to run before Mesh returns.
  part.AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& m) {
    m.shape = shape;
    m.size = size;
    m.color = color;
    m.emission = emission;
  });
  return part;
}

// The numbers and colours that tell one person from another. Both figures fill it by position,
// without field names, so a reordered field would silently swap colours or glows that have the
// same type.
struct FigureLook {
  float height;  // metres, feet to crown
  engine::Color clothes;
  engine::Color trousers;
  engine::Color skin;
  engine::Color hair;
  // The neck and hands get half of this, so the face stays the brightest skin.
  float faceGlow;   // a pale face that still shows in the dark
  // Goes on the torso, sleeves and trouser legs, not on the hair or shoes. Zero turns it off, as
  // on the caught body.
  float clothGlow;  // the moon caught on the clothes, so the figure reads far off in the dark
};

// Like Mesh, but for a finished kit look. Figure passes the middle of the look's bounds as the
// position, which is why it adds or subtracts half of size.y at each joint.
engine::GameObject& Dressed(engine::GameObject& parent, const std::string& name, glm::vec3 position,
                            const props::Look& look) {
  engine::GameObject& part = parent.engine().CreateObject(name, &parent);
  part.transform().localPosition = position;
  props::Dress(part, look);
  return part;
}

// A person made with the kit, origin at the feet, each limb one part the animator's rig turns at
// its joint: torso over hips, an egg of a head with its face to +z, sleeves ending in hands,
// trouser legs ending in shoes.
engine::Animator::Rig Figure(engine::GameObject& root, const FigureLook& f) {
  namespace kit = engine::kit;
  // The proportions below are drawn for a person 1.8 m tall and scaled from there, so a 2.0 m
  // figure gets s = 1.11. A new measurement needs the factor too, or it will drift out of place on
  // any other height.
  const float s = f.height / 1.8f;
  const engine::Material cloth{engine::Surface::Fabric, 0.4f, 0.9f};
  const engine::Material skin{engine::Surface::Skin, 0.3f, 0.6f};

  // Shirt, trouser top and neck overlap so that no gap shows: before scaling, the shirt runs from
  // -0.13 to 0.37, the trousers from -0.3 to -0.1, and the neck starts at 0.37.
  props::LookMaker torso;
  torso.Add(kit::Moved(kit::BevelBox(glm::vec3(0.44f, 0.5f, 0.24f) * s, 0.07f * s), glm::vec3(0, 0.12f, 0) * s),
            f.clothes, cloth, f.clothGlow);
  torso.Add(kit::Moved(kit::BevelBox(glm::vec3(0.36f, 0.2f, 0.21f) * s, 0.05f * s), glm::vec3(0, -0.2f, 0) * s),
            f.trousers, cloth, f.clothGlow);
  torso.Add(kit::Moved(kit::Cylinder(0.05f * s, 0.08f * s, 10), glm::vec3(0, 0.37f, 0) * s), f.skin, skin,
            f.faceGlow * 0.5f);

  // The hair is a full egg and the face a smaller one inside it, pushed 0.03 forward. At its
  // widest the mask reaches 0.085 + 0.03 = 0.115 in front, just past the hair's 0.105, while its
  // back stays buried.
  props::LookMaker head;
  head.Add(kit::Lathe({{0, 0},
                       {0.075f * s, 0.02f * s},
                       {0.105f * s, 0.12f * s},
                       {0.1f * s, 0.2f * s},
                       {0.06f * s, 0.25f * s},
                       {0, 0.265f * s}},
                      14),
           f.hair, cloth);
  // The face: a pale mask over the front of the head, with dark sockets and a mouth.
  head.Add(
      kit::Moved(
          kit::Lathe({{0, 0}, {0.07f * s, 0.015f * s}, {0.085f * s, 0.1f * s}, {0.075f * s, 0.17f * s}, {0, 0.19f * s}},
                     12),
          glm::vec3(0, 0.015f, 0.03f) * s),
      f.skin, skin, f.faceGlow);
  // The sockets straddle the mask's surface: at this height and x the mask reaches about z =
  // 0.105, so half of each 0.02 deep box stands out. Moved back by a centimetre they would sink
  // into the face.
  for (const float x : {-0.035f, 0.035f})
    head.Add(
        kit::Moved(kit::BevelBox(glm::vec3(0.035f, 0.018f, 0.02f) * s, 0.004f * s), glm::vec3(x, 0.13f, 0.105f) * s),
        {0.05f, 0.03f, 0.03f, 1});
  head.Add(kit::Moved(kit::BevelBox(glm::vec3(0.05f, 0.01f, 0.02f) * s, 0.002f * s), glm::vec3(0, 0.06f, 0.1f) * s),
           {0.25f, 0.1f, 0.1f, 1});

  // Built upwards from the fingertips: the hand fills 0 to 0.11 and the sleeve 0.08 to 0.7, hiding
  // the wrist. It is the same on either side, so one look serves both arms.
  const auto arm = [&] {
    props::LookMaker m;
    m.Add(kit::Moved(
              kit::Lathe(
                  {{0, 0}, {0.05f * s, 0.01f * s}, {0.06f * s, 0.5f * s}, {0.065f * s, 0.6f * s}, {0, 0.62f * s}}, 10),
              glm::vec3(0, 0.08f, 0) * s),
          f.clothes, cloth, f.clothGlow);
    m.Add(kit::Lathe({{0, 0}, {0.035f * s, 0.02f * s}, {0.045f * s, 0.07f * s}, {0.035f * s, 0.1f * s}, {0, 0.11f * s}},
                     8),
          f.skin, skin, f.faceGlow * 0.5f);
    return m.Make();
  };
  // Built upwards from the sole: the trouser leg starts at 0.06, inside the top of the 0.07 high
  // shoe, and ends at 0.86, the height of the hip joint.
  const auto leg = [&] {
    props::LookMaker m;
    m.Add(
        kit::Moved(
            kit::Lathe({{0, 0}, {0.065f * s, 0.0f}, {0.075f * s, 0.5f * s}, {0.085f * s, 0.8f * s}, {0, 0.8f * s}}, 10),
            glm::vec3(0, 0.06f, 0) * s),
        f.trousers, cloth, f.clothGlow);
    m.Add(kit::Moved(kit::BevelBox(glm::vec3(0.11f, 0.07f, 0.26f) * s, 0.025f * s), glm::vec3(0, 0.035f, 0.05f) * s),
          {0.06f, 0.05f, 0.05f, 1}, {engine::Surface::Plain, 1, 0.4f});
    return m.Make();
  };
  // The looks are finished before anything is placed, because the positions below are worked out
  // from their measured sizes.
  const props::Look armLook = arm(), legLook = leg(), torsoLook = torso.Make(), headLook = head.Make();
  // Heights of the joints: hips, shoulders, neck.
  const float hip = 0.86f * s, shoulder = 1.45f * s, neck = 1.52f * s;
  // The rig holds plain pointers to the transforms of the root's children, so it can be copied
  // freely but is good only while those parts exist.
  engine::Animator::Rig rig;
  rig.body = &Dressed(root, "Body", {0, hip + torsoLook.size.y * 0.5f, 0}, torsoLook).transform();
  // The head starts at 1.52 and is 0.265 tall, so the crown comes to 1.785 times s, or about 1.98
  // m for a 2.0 m figure. Its base sits inside the neck, which ends at 1.61.
  rig.head = &Dressed(root, "Head", {0, neck + headLook.size.y * 0.5f, 0.01f * s}, headLook).transform();
  // Half the torso's width plus half the arm's, so the sleeve's inner edge just touches the shirt.
  const float armX = 0.22f * s + armLook.size.x * 0.5f;
  rig.leftArm = &Dressed(root, "LeftArm", {-armX, shoulder - armLook.size.y * 0.5f, 0}, armLook).transform();
  rig.rightArm = &Dressed(root, "RightArm", {armX, shoulder - armLook.size.y * 0.5f, 0}, armLook).transform();
  // The shoe reaches forward: the leg's bounds centre sits a little ahead of the hip.
  const float legZ = 0.0f;
  // The extra 0.02 lifts the leg's top a little into the torso, which begins exactly at the hip,
  // so no slit opens there.
  rig.leftLeg =
      &Dressed(root, "LeftLeg", {-0.1f * s, hip - legLook.size.y * 0.5f + 0.02f * s, legZ}, legLook).transform();
  rig.rightLeg =
      &Dressed(root, "RightLeg", {0.1f * s, hip - legLook.size.y * 0.5f + 0.02f * s, legZ}, legLook).transform();
  return rig;
}

// For objects the scene can't do without: a wrong path stops the building with its name in the
// message, where a null would fail later and further from the cause.
engine::GameObject& Find(engine::Engine& e, const std::string& path) {
  engine::GameObject* object = e.FindByPath(path);
  if (!object) throw std::logic_error("the gameplay scene lacks " + path);
  return *object;
}

// Makes a box trigger under the area's Exits object, with the position local to it. Exit can be
// any component with a NewPos that takes a transform pointer. Both the Exits object and the
// arrival must exist before the call, or Find throws.
template <class Exit>
engine::GameObject& ExitTrigger(engine::Engine& e, const std::string& area, const std::string& name, glm::vec3 position,
                                glm::vec3 size, const std::string& arrivalPath, bool active) {
  engine::GameObject& exits = Find(e, area + "/Exits");
  engine::GameObject& trigger = e.CreateObject(name, &exits);
  trigger.transform().localPosition = position;
  trigger.AddComponent<engine::BoxCollider>([&size](engine::BoxCollider& c) {
    c.size = size;
    c.isTrigger = true;
  });
  // Copied into the lambda as a pointer, so the arrival object must outlive the trigger.
  engine::Transform* arrival = &Find(e, arrivalPath).transform();
  trigger.AddComponent<Exit>([arrival](Exit& exit) { exit.NewPos = arrival; });
  // Set last, once the collider and the destination are in place.
  trigger.SetActive(active);
  return trigger;
}

// Marks where a player appears in an area and which way he is turned. The area's Arrivals object
// is made on first use and shared afterwards, as by the street's two arrivals.
engine::GameObject& Arrival(engine::Engine& e, const std::string& area, const std::string& name, glm::vec3 position,
                            float yawDegrees) {
  engine::GameObject* spawns = e.FindByPath(area + "/Arrivals");
  if (!spawns) spawns = &e.CreateObject("Arrivals", &Find(e, area));
  engine::GameObject& arrival = e.CreateObject(name, spawns);
  arrival.transform().localPosition = position;
  arrival.transform().localRotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return arrival;
}

}  // namespace

engine::GameObject& Player(engine::Engine& e) {
  engine::GameObject& player = e.CreateObject("Player");
  player.tag = "Player";
  player.layer = GameLayer::Player;
  player.AddComponent<engine::CharacterController>([](engine::CharacterController& c) {
    c.radius = 0.35f;
    c.height = 1.8f;
    c.stepOffset = kPlayerStepOffset;
  });
  player.AddComponent<engine::FirstPersonController>();
  player.AddComponent<Interactables>();
  // The view must stay the first child: the controller turns it for pitch, a location change for facing.
  engine::GameObject& view = e.CreateObject("View", &player);
  // Local to the player, so the camera travels with him.
  view.transform().localPosition = {0, kEyeAboveCentre, 0};
  view.AddComponent<engine::Camera>([](engine::Camera& c) { c.depth = kPlayerCameraDepth; });
  player.SetActive(false);
  return player;
}

engine::GameObject& CaughtBody(engine::Engine& e) {
  engine::GameObject& body = e.CreateObject("CaughtBody");
  const engine::Animator::Rig rig = Figure(body, {1.78f,
                                                  {0.2f, 0.35f, 0.6f, 1},
                                                  {0.2f, 0.22f, 0.28f, 1},
                                                  {0.9f, 0.75f, 0.6f, 1},
                                                  {0.3f, 0.2f, 0.12f, 1},
                                                  0.1f,
                                                  0});
  // The rig is copied into the component, so the local one may go out of scope.
  body.AddComponent<engine::Animator>([&rig](engine::Animator& a) { a.rig = rig; });
  // The pivot turns to face the enemy every frame; the camera drifts within it.
  engine::GameObject& pivot = e.CreateObject("CamPivot", &body);
  engine::GameObject& camera = e.CreateObject("DeathCamera", &pivot);
  camera.transform().localPosition = {1.2f, 2.2f, -1.6f};
  camera.transform().localRotation = glm::quat(glm::radians(glm::vec3(25.0f, -100.0f, 0.0f)));
  // The lens is made before the DeathCam, which needs its address.
  engine::Camera& lens = camera.AddComponent<engine::Camera>([](engine::Camera& c) { c.depth = kCaughtCameraDepth; });
  pivot.AddComponent<DeathCam>([&lens](DeathCam& d) { d.Cam = &lens; });
  body.SetActive(false);
  return body;
}

// Keeps the addresses of the player's transform and of rest, so both must outlive him.
engine::GameObject& Enemy(engine::Engine& e, engine::GameObject& player, engine::Transform& rest) {
  engine::GameObject& enemy = e.CreateObject("Enemy");
  enemy.tag = "Enemy";
  enemy.layer = GameLayer::Enemy;
  // Tall, in a dark coat; the pale face is what a player sees first down a dark hall. The coat is
  // slate rather than black and the face glows a little more, so at 20 m in moonlight he stands
  // out from the asphalt and the fog as a figure, not a hole.
  const engine::Animator::Rig rig = Figure(enemy, {2.0f,
                                                   {0.26f, 0.27f, 0.32f, 1},
                                                   {0.14f, 0.14f, 0.16f, 1},
                                                   {0.86f, 0.84f, 0.8f, 1},
                                                   {0.05f, 0.05f, 0.05f, 1},
                                                   0.6f,
                                                   0.12f});
  // A little wider than the 0.35 capsule below, which leaves about 5 cm between his collider and
  // the edges his path keeps to.
  enemy.AddComponent<engine::NavMeshAgent>([](engine::NavMeshAgent& a) {
    a.speed = EnemyWandering::kPatrolSpeed;
    a.radius = 0.4f;
    a.height = 1.8f;
  });
  // The agent moves him, so the body is kinematic and weightless: forces and gravity must not pull
  // against the path.
  enemy.AddComponent<engine::Rigidbody>([](engine::Rigidbody& r) {
    r.isKinematic = true;
    r.useGravity = false;
  });
  // The figure's origin is at the feet, so the centre is half the height: the capsule spans 0 to
  // 1.8 m, a little less than the 2.0 m he is drawn at.
  enemy.AddComponent<engine::CapsuleCollider>([](engine::CapsuleCollider& c) {
    c.center = {0, 0.9f, 0};
    c.radius = 0.35f;
    c.height = 1.8f;
  });
  enemy.AddComponent<engine::Animator>([&rig](engine::Animator& a) { a.rig = rig; });
  enemy.AddComponent<EnemyWandering>([&player, &rest](EnemyWandering& w) {
    w.objectToChase = &player.transform();
    // Fills each slot with a valid transform, so none is null before a level sets its own route.
    w.waypoints.assign(kEnemyWaypointCount, &rest);  // every patrolling level overwrites all of them
  });
  enemy.SetActive(false);  // levels 0 and 1 keep him away; the controller shows him from level 2
  return enemy;
}

// Returns a recipe, not a star: the lambda fits out whatever object it is given, and captures
// nothing, so it can be kept and reused.
engine::Prefab StarTemplate() {
  return {"Star", [](engine::GameObject& star) {
            // A trigger, so the star can be walked into and doesn't block the way.
            star.AddComponent<engine::SphereCollider>([](engine::SphereCollider& c) {
              c.radius = 0.6f;
              c.isTrigger = true;
            });
            props::Dress(star, props::Star());
            star.AddComponent<Spin>();
            star.AddComponent<engine::ParticleEffect>([](engine::ParticleEffect& p) {
              p.kind = engine::ParticleEffect::Kind::Sparkle;
              p.color = {1.0f, 0.95f, 0.6f, 1};
              p.rate = 12;
              p.radius = 0.4f;
            });
            star.AddComponent<CollectStar>();
          }};
}

// Ten times the star's own sparkle rate over twice its radius, so the pick-up stands out from the
// idle glitter.
engine::Prefab StarPickParticle() {
  return {"StarPickParticle", [](engine::GameObject& burst) {
            burst.AddComponent<engine::ParticleEffect>([](engine::ParticleEffect& p) {
              p.kind = engine::ParticleEffect::Kind::Sparkle;
              p.color = {1.0f, 0.85f, 0.2f, 1};
              p.rate = 120;
              p.radius = 0.8f;
            });
            burst.AddComponent<BurstOnce>();
          }};
}

// Places the spawner and gives it the recipe for a walker. The inner lambda does its work on a
// walker object, not here, so no prints exist when this returns.
void FootStepSpawner(engine::Engine& e, const glm::vec3& position) {
  engine::GameObject& spawner = e.CreateObject("FootSteps");
  spawner.transform().localPosition = position;
  spawner.AddComponent<InstantiateFootSteps>([](InstantiateFootSteps& s) {
    s.FootPrint = {"FootPrint", [](engine::GameObject& walker) {
                     // A tiny agent, the size of a pair of prints, which starts at rest with speed
                     // 0.
                     walker.AddComponent<engine::NavMeshAgent>([](engine::NavMeshAgent& a) {
                       a.radius = 0.15f;
                       a.height = 0.2f;
                       a.speed = 0;
                     });
                     const engine::Color print{0.85f, 0.85f, 0.95f, 1};
                     // Each print is a slab 1 cm thick centred 1 cm up, so its underside clears
                     // the walker's base by 5 mm and doesn't flicker against the ground. The right
                     // one lies 0.3 ahead, which with a length of 0.28 leaves 2 cm between them
                     // lengthwise, like a stride.
                     engine::GameObject& left =
                         Mesh(walker, "LeftFoot", {-0.12f, 0.01f, 0}, {0.12f, 0.01f, 0.28f}, print, Shape::Box, 0.8f);
                     engine::GameObject& right = Mesh(walker, "RightFoot", {0.12f, 0.01f, 0.3f}, {0.12f, 0.01f, 0.28f},
                                                      print, Shape::Box, 0.8f);
                     walker.AddComponent<FootPrintMovement>([&left, &right](FootPrintMovement& f) {
                       f.Child0 = &left;
                       f.Child1 = &right;
                     });
                   }};
  });
}

// The order matters: the Exits objects come first, then the arrivals, then the triggers that look
// both up by path.
void LocationTriggers(engine::Engine& e) {
  for (const char* area : {world::kHouse, world::kStreet, world::kShop}) e.CreateObject("Exits", &Find(e, area));
  // Arrivals stand clear of the exits beside them, or a player would be sent straight back. In the
  // shop he appears at z = -4.6 and, with a radius of 0.35, reaches -4.95, while the exit's box
  // begins at -5.25.
  Arrival(e, world::kStreet, "FromHouse", {-18, kPlayerCentreHeight, 6.0f}, 180);
  Arrival(e, world::kStreet, "FromShop", {20, kPlayerCentreHeight, 5.5f}, 180);
  Arrival(e, world::kShop, "FromStreet", {0, kPlayerCentreHeight, -4.6f}, 0);
  // Every exit opens when a level's story gets there. Each covers the ground in front of its door,
  // so a player who has just used the door is already standing in it.
  ExitTrigger<OurHouseToOutSide>(e, world::kHouse, "ToStreet", {-8, 1, -7.35f}, {1.6f, 2.0f, 1.1f},
                                 std::string(world::kStreet) + "/Arrivals/FromHouse", false);
  ExitTrigger<OutSideToIceCream>(e, world::kStreet, "ToShop", {20, 1, 7.6f}, {2.0f, 2.0f, 0.8f},
                                 std::string(world::kShop) + "/Arrivals/FromStreet", false);
  ExitTrigger<IceCreamToOutSide>(e, world::kShop, "ToStreet", {0, 1, -5.6f}, {1.8f, 2.0f, 0.7f},
                                 std::string(world::kStreet) + "/Arrivals/FromShop", false);
}

// Has a depth of its own, apart from the player's and the caught camera's, which sets its place
// among them when more than one is active.
engine::GameObject& LocationChangeCamera(engine::Engine& e) {
  engine::GameObject& camera = e.CreateObject("LocationChangeCam");
  camera.AddComponent<engine::Camera>([](engine::Camera& c) { c.depth = kLocationCameraDepth; });
  camera.SetActive(false);
  return camera;
}

// Created inactive, so the component waits until a level switches the object on.
engine::GameObject& Timer(engine::Engine& e) {
  engine::GameObject& timer = e.CreateObject("TimeHandler");
  timer.AddComponent<TimeHandler>();
  timer.SetActive(false);
  return timer;
}

}  // namespace actors
