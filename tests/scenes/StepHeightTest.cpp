// The player steps up a kerb but not onto furniture: every solid piece standing on a floor of the
// house, street or shop is taller than the highest edge the player's capsule climbs.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/physics/CharacterController.h"
#include "scenes/GamePlayActors.h"
#include "scenes/GamePlaySteps.h"
#include "scenes/World.h"
#include "support/GameHarness.h"

namespace {

using namespace gameplay_steps;

// The highest edge the capsule rides up: a step, then the round foot resting on the edge while the
// contact is no steeper than the slope limit.
float ClimbableHeight(const engine::CharacterController& body) {
  return body.stepOffset + body.radius * (1 - std::cos(glm::radians(body.slopeLimitDegrees)));
}

bool IsFurniture(const std::string& path) {
  for (const char* room : {"/LivingRoom/", "/Bedroom/", "/BackHall/", "/Kitchen", "/Park/", "/Tables/", "/Counter"})
    if (path.find(room) != std::string::npos) return true;
  return false;
}

TEST(StepHeight, NoFurnitureOnTheFloorIsLowEnoughToClimbButAKerbIs) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(0);
  SkipOpening(game);
  const auto& body = *GamePlayHandler::instance->Player->GetComponent<engine::CharacterController>();
  const float climbable = ClimbableHeight(body);
  EXPECT_GE(climbable, 0.1f + 0.02f) << "the pavement's kerb";
  int pieces = 0;
  for (const world::Part& part : world::LayOutWorld().parts) {
    if (!part.solid || part.size == glm::vec3(0.0f) || !IsFurniture(part.path)) continue;
    const float bottom = part.position.y - part.size.y * 0.5f;
    const float top = part.position.y + part.size.y * 0.5f;
    if (bottom > 0.15f || top > 1.5f || top < 0.15f) continue;  // on a wall, too tall to matter, or ground
    SCOPED_TRACE(part.path);
    ++pieces;
    EXPECT_GT(top - std::max(bottom, 0.0f), climbable + 0.05f) << "tops out at " << top << " m";
  }
  EXPECT_GE(pieces, 8) << "the house's tables, beds, stands and crates are checked";
}

}  // namespace
