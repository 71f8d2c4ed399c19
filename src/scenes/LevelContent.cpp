/*
 * Builds the ten level records and supplies the helpers that the level builders share. BuildLevels
 * makes one root object per level and passes it in a LevelKit to that level's builder, which
 * starts with BaseRecord and then adds way-points, cameras, props and use labels. BaseRecord has
 * to come first, because props and StartIn need its Environment and ScriptObject needs its handler
 * object. Scene objects are looked up by path, and a missing one stops the build with an
 * exception. The walkthrough functions at the end are separate and only assemble lists of steps.
 */
#include "scenes/LevelContent.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "core/GameLayers.h"
#include "level/StartLocation.h"
#include "level/UseLabel.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/GamePlayActors.h"
#include "scenes/GamePlayHud.h"

namespace content {

namespace {

// Zero faces +z and positive angles turn towards +x, so a start yaw of 90 looks along +x.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// The rotation that makes a camera (looking along +z) face `target` from `eye`, upright.
glm::vec3 LookEuler(const glm::vec3& eye, const glm::vec3& target) {
  const glm::vec3 d = target - eye;
  const float yaw = std::atan2(d.x, d.z);
  // Positive pitch tips the view down, hence the minus on d.y. With d = (0, -1, 1) the yaw is 0
  // and the pitch is atan2(1, 1), or 45 degrees down.
  const float pitchDown = std::atan2(-d.y, std::hypot(d.x, d.z));
  // The pitch applies first, about the camera's own sideways axis, and the yaw then turns the
  // result about the vertical. Swapping the factors would roll the horizon.
  const glm::quat q = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitchDown, glm::vec3(1, 0, 0));
  return glm::degrees(glm::eulerAngles(q));
}

engine::GameObject& Child(engine::GameObject& parent, const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
  engine::GameObject& child = parent.engine().CreateObject(name, &parent);
  child.transform().localPosition = position;
  return child;
}

}  // namespace

// Never returns null: callers take the reference unchecked, and a misspelt or not yet created path
// throws with its name in the message.
engine::GameObject& Need(engine::Engine& e, const std::string& path) {
  engine::GameObject* object = e.FindByPath(path);
  if (!object) throw std::logic_error("the gameplay scene lacks " + path);
  return *object;
}

// Creates the level's skeleton under kit.root. The child names matter, since kit.Path lookups and
// the walkthroughs find these objects by path. The script and the environment are left inactive,
// so the levels can all be built side by side in one scene.
Levels BaseRecord(LevelKit& kit, glm::vec3 playerFeet, float playerYawDegrees, const std::vector<glm::vec3>& stars,
                  const std::string& objective, const std::string& info, float levelTime, int checkpoints) {
  Levels record;
  engine::GameObject& script = Child(kit.root, "Level" + std::to_string(kit.level) + "Handler");
  script.SetActive(false);
  record.LevelHandler = &script;
  engine::GameObject& environment = Child(kit.root, "Environment");
  environment.SetActive(false);
  record.Environment = &environment;
  // Callers give the point under the player's feet, while the marker stores the body's centre, so
  // the centre height is added here.
  engine::GameObject& start = Child(kit.root, "PlayerPos", playerFeet + glm::vec3(0, actors::kPlayerCentreHeight, 0));
  start.transform().localRotation = Yaw(playerYawDegrees);
  record.PlayerPos = &start.transform();
  engine::GameObject& markers = Child(kit.root, "Star");
  for (std::size_t i = 0; i < stars.size(); ++i) Child(markers, "Star" + std::to_string(i), stars[i]);
  record.Star = &markers;
  record.ObjectiveText = objective;
  record.InfoText = info;
  record.LevelTime = levelTime;
  const auto& hints = kit.context.content.sprites.hints[static_cast<std::size_t>(kit.level)];
  // Stops at whichever is smaller, the checkpoints asked for or kHintsPerLevel. The record keeps
  // pointers into the context's sprites, so these must outlive it.
  for (int k = 0; k < checkpoints && k < kHintsPerLevel; ++k)
    record.HintImg.push_back(&hints[static_cast<std::size_t>(k)]);
  return record;
}

engine::GameObject& ScriptObject(const Levels& record) { return *record.LevelHandler; }

// The list order is the route order, and a repeated position gets an object of its own. Call it
// once per level: a second call would append to the same route but create another EnemyWaypoints
// group with the same point names.
void AddWaypoints(LevelKit& kit, Levels& record, const std::vector<glm::vec3>& points) {
  engine::GameObject& group = Child(kit.root, "EnemyWaypoints");
  for (std::size_t i = 0; i < points.size(); ++i)
    record.EnemyWaypoints.push_back(&Child(group, "Point" + std::to_string(i), points[i]).transform());
}

engine::GameObject& CutCamera(LevelKit& kit, const std::string& name, const std::vector<View>& views, double seconds) {
  engine::GameObject& camera = Child(kit.root, name);
  camera.AddComponent<engine::Camera>([](engine::Camera& c) { c.depth = actors::kCutSceneCameraDepth; });
  camera.AddComponent<engine::PlayableDirector>([&](engine::PlayableDirector& d) {
    d.duration = seconds;
    // Spreads the views evenly, with the first at 0 and the last at the full duration: three views
    // over 4 s fall at 0, 2 and 4. A single view gets step 0, which avoids dividing by zero.
    const double step = views.size() > 1 ? seconds / static_cast<double>(views.size() - 1) : 0;
    for (std::size_t i = 0; i < views.size(); ++i)
      d.keyframes.push_back({step * static_cast<double>(i), views[i].eye, LookEuler(views[i].eye, views[i].target)});
  });
  // The camera already stands at its first view before the director plays. The check matters
  // because front() on an empty list is undefined.
  if (!views.empty()) camera.transform().localPosition = views.front().eye;
  camera.SetActive(false);
  return camera;
}

engine::GameObject& Prop(LevelKit& kit, const std::string& name, glm::vec3 position, glm::vec3 size,
                         engine::Color color) {
  // Props belong to the environment, which BaseRecord has made.
  engine::GameObject& prop = Child(Need(kit.e, kit.Path("Environment")), name, position);
  prop.AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& m) {
    m.size = size;
    m.color = color;
    m.emission = 0.3f;  // a little glint, so it can be found in the dark
  });
  // The collider matches the drawn box, so the size decides both how the prop looks and where it
  // can be hit.
  prop.AddComponent<engine::BoxCollider>([&size](engine::BoxCollider& c) { c.size = size; });
  return prop;
}

// A Prop that can be taken from the start, through its tag and layer. Use plain Prop for something
// that becomes pick-able later, like the gun in level 9.
engine::GameObject& PickAbleProp(LevelKit& kit, const std::string& name, glm::vec3 position, glm::vec3 size,
                                 engine::Color color) {
  engine::GameObject& prop = Prop(kit, name, position, size, color);
  prop.tag = "PickAble";
  prop.layer = GameLayer::Interactable;
  return prop;
}

engine::GameObject& HeldItem(LevelKit& kit, const std::string& name, glm::vec3 offset, glm::vec3 size,
                             engine::Color color) {
  // Parented to the player's view, so the offset is relative to the view and the item moves with
  // it. It has no collider and stays hidden until activated.
  engine::GameObject& item = Child(Need(kit.e, "Player/View"), name, offset);
  item.AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& m) {
    m.size = size;
    m.color = color;
  });
  item.SetActive(false);
  return item;
}

engine::GameObject& Prop(LevelKit& kit, const std::string& name, glm::vec3 position, const props::Look& look) {
  // The look needs at least one piece, because the first one supplies the base colour. The plain
  // overload creates the object with its collider, then Dress applies the look.
  engine::GameObject& prop = Prop(kit, name, position, look.size, look.pieces.front().color);
  props::Dress(prop, look, 0.3f);  // keeps the glint, so it can be found in the dark
  return prop;
}

engine::GameObject& PickAbleProp(LevelKit& kit, const std::string& name, glm::vec3 position, const props::Look& look) {
  engine::GameObject& prop = PickAbleProp(kit, name, position, look.size, look.pieces.front().color);
  props::Dress(prop, look, 0.3f);
  return prop;
}

engine::GameObject& HeldItem(LevelKit& kit, const std::string& name, glm::vec3 offset, const props::Look& look) {
  engine::GameObject& item = HeldItem(kit, name, offset, look.size, look.pieces.front().color);
  props::Dress(item, look);
  return item;
}

void MakeUsable(engine::GameObject& object) {
  object.tag = "Interactable";
  object.layer = GameLayer::Interactable;
}

// An object carries one UseLabel holding a level and text pair for each call, so the van collects
// entries from levels 6, 8 and 9. Returning the object lets builders wrap the call around an entry
// of PickAble or Interactable.
engine::GameObject& UseSays(const LevelKit& kit, engine::GameObject& object, const char* text) {
  UseLabel* label = object.GetComponent<UseLabel>();
  if (!label) label = &object.AddComponent<UseLabel>();
  label->InLevel.emplace_back(kit.level, text);
  return object;
}

void StartIn(Levels& record, engine::GameObject& location) {
  record.Environment->AddComponent<StartLocation>([&location](StartLocation& s) { s.Location = &location; });
}

// There is a single meter in the HUD, so levels 5, 6 and 7 all receive the same image.
engine::Image& DistanceMeter(engine::Engine& e) { return *Need(e, hud::kDistanceMeter).GetComponent<engine::Image>(); }

std::vector<Levels> BuildLevels(engine::Engine& e, const SceneContext& context) {
  using Builder = Levels (*)(LevelKit&);
  // The position in the table is the level number. A missing entry would still compile and leave a
  // null pointer at the end, to be called in the loop below.
  static constexpr Builder kBuilders[kLevelCount] = {BuildLevel0, BuildLevel1, BuildLevel2, BuildLevel3, BuildLevel4,
                                                     BuildLevel5, BuildLevel6, BuildLevel7, BuildLevel8, BuildLevel9};
  engine::GameObject& all = e.CreateObject("Levels");
  std::vector<Levels> records;
  for (int level = 0; level < kLevelCount; ++level) {
    // The kit lasts for one pass of the loop only, so a builder may keep pointers to scene objects
    // but not to the kit itself.
    LevelKit kit{e, context, level, e.CreateObject("Level" + std::to_string(level), &all)};
    records.push_back(kBuilders[level](kit));
  }
  return records;
}

}  // namespace content

std::optional<Walkthrough> WalkthroughOf(int level) {
  using Maker = Walkthrough (*)();
  static constexpr Maker kWalkthroughs[content::kLevelCount] = {
      content::Level0Walkthrough, content::Level1Walkthrough, content::Level2Walkthrough, content::Level3Walkthrough,
      content::Level4Walkthrough, content::Level5Walkthrough, content::Level6Walkthrough, content::Level7Walkthrough,
      content::Level8Walkthrough, content::Level9Walkthrough};
  // Checked before the table is indexed; any number outside 0 to kLevelCount - 1 gives an empty
  // result.
  if (level < 0 || level >= content::kLevelCount) return std::nullopt;
  return kWalkthroughs[level]();
}

// Counts steps, not distinct stars, so a star listed twice counts twice.
int StarsTakenBy(const Walkthrough& walkthrough) {
  int stars = 0;
  for (const WalkStep& step : walkthrough) stars += step.kind == WalkStep::Kind::TakeStar ? 1 : 0;
  return stars;
}
