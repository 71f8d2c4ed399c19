// Level 0's footprint trail in the real gameplay scene: it starts near the player and shows the
// way to the remote in several hops, not one.

#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "platform/render/MeshRenderer.h"
#include "scenes/GamePlaySteps.h"
#include "support/GameHarness.h"

namespace {

using namespace gameplay_steps;

TEST(FootprintTrail, Level0sTrailLeadsFromBesideThePlayerToTheRemoteInSeveralHops) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(0);
  SkipOpening(game);
  const glm::vec3 start = GamePlayHandler::instance->Player->transform().position();
  const glm::vec3 remote = game.Object("Levels/Level0/Environment/Remote").transform().position();
  std::vector<glm::vec3> spots;  // where the prints showed, in order
  for (int frame = 0; frame < 8 * 60; ++frame) {
    game.Frames(1);
    const engine::GameObject* walker = game.engine().FindByPath("FootPrint(Clone)");
    if (!walker) continue;
    const auto* foot = walker->transform().GetChild(0).gameObject().GetComponent<engine::MeshRenderer>();
    const glm::vec3 at = walker->transform().position();
    if (foot && foot->enabled && (spots.empty() || glm::distance(spots.back(), at) > 1.0f)) spots.push_back(at);
  }
  ASSERT_GE(spots.size(), 3u) << "one hop is no trail";
  float nearest = 1e9f;
  for (const glm::vec3& s : spots)
    nearest = std::min(nearest, glm::distance(glm::vec2(s.x, s.z), glm::vec2(start.x, start.z)));
  EXPECT_LT(nearest, 2.5f) << "a print shows beside the player";
  float closestToRemote = 1e9f;
  for (const glm::vec3& s : spots)
    closestToRemote = std::min(closestToRemote, glm::distance(glm::vec2(s.x, s.z), glm::vec2(remote.x, remote.z)));
  EXPECT_LT(closestToRemote, 4.0f) << "the trail reaches the remote";
}

}  // namespace
