#pragma once
// The objects of each level of the gameplay scene and the helpers their builders share. Every
// level lives under "Levels/Level<n>": its script object, environment, start point, star markers,
// enemy way-points and cut-scene cameras.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/GameData.h"
#include "level/Levels.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "scenes/Props.h"
#include "scenes/SceneContext.h"
#include "scenes/Walkthrough.h"
#include "scenes/World.h"

namespace content {

inline constexpr int kLevelCount = GameData::kLevelCount;

struct LevelKit {
  engine::Engine& e;
  const SceneContext& context;
  int level;
  engine::GameObject& root;  // "Levels/Level<n>"

  std::string Path(const std::string& rest) const { return "Levels/Level" + std::to_string(level) + "/" + rest; }
};

// World positions on the street's and the shop's own floor plans (World*.cpp). The pavements and
// the park stand kStreetGround above the road; the shop's floor is at 0.
inline constexpr float kStreetGround = 0.1f;
inline glm::vec3 OnStreet(float x, float y, float z) { return {world::kAreaSpacing + x, y, z}; }
inline glm::vec3 InShop(float x, float y, float z) { return {2 * world::kAreaSpacing + x, y, z}; }

// The object at `path`; the scene is fixed content, so a missing one is a programming error.
engine::GameObject& Need(engine::Engine& e, const std::string& path);

// The parts of a record every level has: script object (carrying nothing yet), environment,
// start point, star markers, texts, hints and time. The builder adds the script behaviour.
Levels BaseRecord(LevelKit& kit, glm::vec3 playerFeet, float playerYawDegrees, const std::vector<glm::vec3>& stars,
                  const std::string& objective, const std::string& info, float levelTime, int checkpoints);
engine::GameObject& ScriptObject(const Levels& record);
void AddWaypoints(LevelKit& kit, Levels& record, const std::vector<glm::vec3>& points);
// The path of a way-point AddWaypoints made, for the walkthroughs' waits on him.
inline std::string Waypoint(int level, int index) {
  return "Levels/Level" + std::to_string(level) + "/EnemyWaypoints/Point" + std::to_string(index);
}
// A camera that flies from one view to the next over `seconds` (keyframes spread evenly).
struct View {
  glm::vec3 eye;
  glm::vec3 target;
};
engine::GameObject& CutCamera(LevelKit& kit, const std::string& name, const std::vector<View>& views, double seconds);
// A small object of the level's environment, solid so a look finds it, and plain until the level's
// script makes it usable.
engine::GameObject& Prop(LevelKit& kit, const std::string& name, glm::vec3 position, glm::vec3 size,
                         engine::Color color);
// A small object of the level's environment that the player picks up.
engine::GameObject& PickAbleProp(LevelKit& kit, const std::string& name, glm::vec3 position, glm::vec3 size,
                                 engine::Color color);
// Something in the player's hands: on the view, so it follows the look, hidden until the story hands
// it over. It has no collider, so the player's looks and shots pass it by.
engine::GameObject& HeldItem(LevelKit& kit, const std::string& name, glm::vec3 offset, glm::vec3 size,
                             engine::Color color);
// The same, made with a prop's look; the collider covers its bounds. `position` is the bounds' centre.
engine::GameObject& Prop(LevelKit& kit, const std::string& name, glm::vec3 position, const props::Look& look);
engine::GameObject& PickAbleProp(LevelKit& kit, const std::string& name, glm::vec3 position, const props::Look& look);
engine::GameObject& HeldItem(LevelKit& kit, const std::string& name, glm::vec3 offset, const props::Look& look);
// The centre of a look resting on a surface `top` high.
inline glm::vec3 RestingOn(float x, float top, float z, const props::Look& look) {
  return {x, top + look.size.y * 0.5f, z};
}
// Tag and layer of an object's starting state.
void MakeUsable(engine::GameObject& object);
// What the use prompt says the object is for in the kit's level ("Take the remote"), a text the
// catalogues translate.
engine::GameObject& UseSays(const LevelKit& kit, engine::GameObject& object, const char* text);
// A level that begins outside the house shows `location` (an area root) when it starts.
void StartIn(Levels& record, engine::GameObject& location);
// The HUD's distance meter, which levels 5 to 7 drive.
engine::Image& DistanceMeter(engine::Engine& e);

Levels BuildLevel0(LevelKit& kit);
Levels BuildLevel1(LevelKit& kit);
Levels BuildLevel2(LevelKit& kit);
Levels BuildLevel3(LevelKit& kit);
Levels BuildLevel4(LevelKit& kit);
Levels BuildLevel5(LevelKit& kit);
Levels BuildLevel6(LevelKit& kit);
Levels BuildLevel7(LevelKit& kit);
Levels BuildLevel8(LevelKit& kit);
Levels BuildLevel9(LevelKit& kit);

Walkthrough Level0Walkthrough();
Walkthrough Level1Walkthrough();
Walkthrough Level2Walkthrough();
Walkthrough Level3Walkthrough();
Walkthrough Level4Walkthrough();
Walkthrough Level5Walkthrough();
Walkthrough Level6Walkthrough();
Walkthrough Level7Walkthrough();
Walkthrough Level8Walkthrough();
Walkthrough Level9Walkthrough();

// Every level's record, in order.
std::vector<Levels> BuildLevels(engine::Engine& e, const SceneContext& context);

}  // namespace content
