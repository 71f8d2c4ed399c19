// The house as the player hears it in level 2: each room its own reverb, a door in another room
// muffled by the wall between, the player's steps a different take from step to step.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/audio/HeadlessAudioDevice.h"
#include "scenes/Content.h"
#include "scenes/GamePlaySteps.h"
#include "scenes/World.h"

namespace {

using gameplay_steps::SkipOpening;

class WorldSoundsInLevel2 : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.OpenLevel(2);
    SkipOpening(game_);
    game_.Seconds(2);  // past the area's settling
  }
  engine::HeadlessAudioDevice& device() { return dynamic_cast<engine::HeadlessAudioDevice&>(game_.engine().audio()); }
  engine::GameObject& player() { return *GamePlayHandler::instance->Player; }
  void StandAt(const glm::vec3& at) {
    player().transform().SetPosition(at);
    game_.Frames(2);
  }
  TempFolder folder_;
  GameHarness game_{folder_.Path()};
};

TEST_F(WorldSoundsInLevel2, EachRoomHasItsReverbAndAWallMufflesADoorBeyondIt) {
  const struct {
    glm::vec3 at;
    const char* room;
  } kRooms[] = {{{-6, 0.1f, 0}, "living room"},
                {{6, 0.1f, 4}, "bedroom"},
                {{9.4f, 0.1f, -2}, "closet"},
                {{0, 0.1f, 12}, "back hall"},
                {{-6, 0.1f, 0}, "living room"}};
  for (const auto& r : kRooms) {
    StandAt(r.at);
    EXPECT_STREQ(device().room().name, r.room) << "at " << r.at.x << ", " << r.at.z;
  }
  std::vector<std::string> traced;
  for (const auto& e : game_.Events("room")) traced.push_back(e["name"]);
  ASSERT_GE(traced.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(traced.end() - 5, traced.end()),
            (std::vector<std::string>{"living room", "bedroom", "closet", "back hall", "living room"}));

  // The bedroom door swings: heard whole from the living room it opens on, muffled from the
  // back hall behind the wall.
  engine::Transform& door = game_.Object(std::string(world::kHouse) + "/Doors/BedroomDoor").transform();
  const glm::quat shut = door.localRotation;
  const auto swing = [&] {
    door.localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) * shut;
    game_.Frames(2);
    const engine::Json creak = game_.Events("effect").back();
    door.localRotation = shut;
    game_.Frames(3);
    return creak;
  };
  StandAt({-2, 0.1f, -1});
  const engine::Json open = swing();
  EXPECT_EQ(open["clip"], WorldClipSet{}.doorCreak.name);
  EXPECT_EQ(open["highs"], 1.0);
  StandAt({-7, 0.1f, 13});
  const engine::Json behind = swing();
  EXPECT_EQ(behind["clip"], WorldClipSet{}.doorCreak.name);
  EXPECT_NEAR(behind["highs"].get<double>(), 0.25, 1e-3) << "a quarter of the highs through the wall";
  EXPECT_LT(behind["gain"].get<double>(), open["gain"].get<double>() * 0.6);
}

TEST_F(WorldSoundsInLevel2, ThePlayersStepsChangeTakeFromStepToStep) {
  // Across the living room, clear of the furniture, at a walk.
  StandAt({-3, 0.1f, -6});
  for (int frame = 0; frame < 6 * 60; ++frame) {
    player().transform().SetPosition({-3, 0.1f, -6 + 1.5f * static_cast<float>(frame) / 60});
    game_.Frames(1);
  }
  const WorldClipSet clips;
  std::set<std::string> takes, all;
  for (const StepVariants* surface : {&clips.stepWood, &clips.stepTile, &clips.stepCarpet, &clips.stepAsphalt})
    for (const engine::AudioClip& take : surface->takes) all.insert(take.name);
  int steps = 0;
  for (const auto& e : game_.Events("effect"))
    if (all.count(e["clip"])) {
      ++steps;
      takes.insert(e["clip"]);
    }
  EXPECT_GE(steps, 8);
  EXPECT_GE(takes.size(), 3u) << "steps are not one clip over and over";
}

}  // namespace
