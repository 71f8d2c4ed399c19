#pragma once
// The objects of each level of the gameplay scene and the helpers their builders share. Every
// level lives under "Levels/Level<n>": its script object, environment, start point, star markers,
// enemy way-points and cut-scene cameras.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "level/Levels.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/core/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/Walkthrough.h"

namespace content {

inline constexpr int kLevelCount = 10;

struct LevelKit {
  engine::Engine& e;
  const SceneContext& context;
  int level;
  engine::GameObject& root;  // "Levels/Level<n>"

  std::string Path(const std::string& rest) const { return "Levels/Level" + std::to_string(level) + "/" + rest; }
};

// The object at `path`; the scene is fixed content, so a missing one is a programming error.
engine::GameObject& Need(engine::Engine& e, const std::string& path);

// The parts of a record every level has: script object (carrying nothing yet), environment,
// start point, star markers, texts, hints and time. The builder adds the script behaviour.
Levels BaseRecord(LevelKit& kit, glm::vec3 playerFeet, float playerYawDegrees, const std::vector<glm::vec3>& stars,
                  const std::string& objective, const std::string& info, float levelTime, int checkpoints);
engine::GameObject& ScriptObject(const Levels& record);
void AddWaypoints(LevelKit& kit, Levels& record, const std::vector<glm::vec3>& points);
// A camera that flies from one view to the next over `seconds` (keyframes spread evenly).
struct View {
  glm::vec3 eye;
  glm::vec3 target;
};
engine::GameObject& CutCamera(LevelKit& kit, const std::string& name, const std::vector<View>& views, double seconds);
// A small object of the level's environment that the player picks up.
engine::GameObject& PickAbleProp(LevelKit& kit, const std::string& name, glm::vec3 position, glm::vec3 size,
                                 engine::Color color);
// Tag and layer of an object's starting state.
void MakeUsable(engine::GameObject& object);

Levels BuildLevel0(LevelKit& kit);
Levels BuildLevel1(LevelKit& kit);
Levels BuildLevel2(LevelKit& kit);
Levels BuildLevel3(LevelKit& kit);
Levels BuildLevel4(LevelKit& kit);
// Levels 5 to 9: their records, with the objects a record needs, until their stories are built.
Levels BuildLaterLevel(LevelKit& kit);

Walkthrough Level0Walkthrough();
Walkthrough Level1Walkthrough();
Walkthrough Level2Walkthrough();
Walkthrough Level3Walkthrough();
Walkthrough Level4Walkthrough();

// Every level's record, in order.
std::vector<Levels> BuildLevels(engine::Engine& e, const SceneContext& context);

}  // namespace content
