#pragma once
// What sets one level apart from another beyond its scene objects: one row per level, read by the
// gameplay controller, the enemy, the footprint trail, the HUD and the level-selection screen. The
// number of levels is GameData::kLevelCount; the table has exactly that many rows.

#include <cstddef>
#include <iterator>

#include "core/GameData.h"

// How the gameplay controller leaves the enemy when the level starts.
enum class EnemyAtStart { AsTheSceneHasIt, Shown, Hidden };

struct LevelFacts {
  int starsRequired;  // the star total that lets the player start the level
  EnemyAtStart enemy;
  bool footprintTrail;   // footprints walk ahead to the next object
  bool hintButton;       // the HUD offers the level's hint pictures
  bool closingCutScene;  // the end plays the level's closing camera before the result
  bool pursuitOnly;      // the enemy never patrols: from its first frame it pursues the player
};

namespace levelfacts {

using enum EnemyAtStart;

// clang-format off
inline constexpr LevelFacts kLevels[] = {
  //  stars  enemy            trail  hint   closing pursuit
  {   0,     AsTheSceneHasIt, true,  false, true,   false},  // 0 sit on the sofa
  {   0,     AsTheSceneHasIt, true,  false, true,   false},  // 1 unlock the door
  {   0,     Shown,           false, false, true,   false},  // 2 both doors locked
  {   2,     Shown,           false, true,  true,   false},  // 3 open the locked door
  {   4,     Shown,           false, true,  true,   false},  // 4 hide in the closet
  {   6,     Shown,           false, true,  true,   false},  // 5 escape his shop
  {  14,     Hidden,          false, true,  true,   false},  // 6 hide things in the van
  {  16,     Hidden,          false, true,  true,   false},  // 7 his diary
  {  18,     Hidden,          false, true,  true,   false},  // 8 pour the fuel
  {  20,     Hidden,          false, true,  false,  true},   // 9 the fire and the gun
};
// clang-format on
static_assert(std::size(kLevels) == GameData::kLevelCount, "one row per level");

// A level the game does not ship (tests add one beyond the story) follows the later levels' rules.
inline constexpr LevelFacts kBeyondTheStory{0, Hidden, false, true, true, false};

constexpr bool IsStoryLevel(int level) { return level >= 0 && level < GameData::kLevelCount; }
constexpr bool IsLastLevel(int level) { return level == GameData::kLevelCount - 1; }

constexpr const LevelFacts& Of(int level) {
  return IsStoryLevel(level) ? kLevels[static_cast<std::size_t>(level)] : kBeyondTheStory;
}

}  // namespace levelfacts
