// Way-finding in the real gameplay scene: the prompt beside the crosshair shows only over a usable
// or pick-able object within reach, the object is brightened while it does, and a tap on a door
// that cannot be used answers "It's locked" without running or counting a checkpoint.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "level/GamePlayHandler.h"
#include "level/UseLabel.h"
#include "level/UsePrompt.h"
#include "platform/render/MeshRenderer.h"
#include "platform/system/Translations.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GamePlayPilot.h"
#include "scenes/GamePlaySteps.h"
#include "scenes/UsePromptHud.h"
#include "support/GameHarness.h"

namespace {

using namespace gameplay_steps;

const std::string kMainDoor = "PlayerEnv/Doors/MainDoor";
const std::string kBackDoor = "PlayerEnv/Doors/BackDoor";

// Runs a script of one walk command, for up to 20 seconds. The runner is ticked inside the
// condition, so it gets a turn each time StepUntil asks. An ASSERT here returns from this helper
// alone: the calling test is marked failed but goes on.
void WalkTo(GameHarness& game, const std::string& path) {
  std::ostringstream out;
  ScriptRunner runner({{ScriptCommand::Kind::Walk, path, 0, 1}}, out);
  runner.SetControls(game.app().controls());
  ASSERT_TRUE(StepUntil(game, 20, [&] {
    runner.BeforeFrame(game.engine());
    // An error ends the wait as well, so its own text is reported below instead of a bare timeout.
    return runner.finished() || runner.error();
  }));
  ASSERT_FALSE(runner.error()) << *runner.error();
}

// Look answers with an empty text on success. The two frames let the prompt and the glow follow
// the new view before a test reads them.
void LookAt(GameHarness& game, const std::string& path) {
  ASSERT_EQ(pilot::Look(game.engine(), path), "");
  game.Frames(2);
}

bool PromptShown(GameHarness& game) { return Shown(game, hud::kUsePrompt); }
float LeafGlow(GameHarness& game, const std::string& door) {
  return game.Object(door + "/Leaf").GetComponent<engine::MeshRenderer>()->emission;
}

class UsePromptInLevel2 : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.OpenLevel(2);
    SkipOpening(game_);
    game_.Frames(2);
  }
  // Declared before game_ because members are built in order and destroyed in reverse: the folder
  // exists before the game is given its path, and goes after the game has ended.
  TempFolder folder_;
  GameHarness game_{folder_.Path()};
};

TEST_F(UsePromptInLevel2, ShowsOverTheUsableDoorInReachAndGoesWhenTheLookLeaves) {
  LookAt(game_, kMainDoor + "/Knob");
  EXPECT_FALSE(PromptShown(game_)) << "the main door is out of reach from the start";
  // Taken while the door is out of reach, so it is the plain value. The last check wants exactly
  // this back, with no tolerance, so the glow has to be restored and not merely lowered.
  const float glow = LeafGlow(game_, kMainDoor);

  WalkTo(game_, kMainDoor + "/Knob");
  LookAt(game_, kMainDoor + "/Knob");
  ASSERT_TRUE(PromptShown(game_));
  EXPECT_EQ(game_.TextAt(hud::kUsePrompt), "E  Try the front door");
  EXPECT_GT(LeafGlow(game_, kMainDoor), glow) << "brightened under the crosshair";

  LookAt(game_, "Levels/Level2/Star/Star2");
  EXPECT_FALSE(PromptShown(game_));
  EXPECT_EQ(LeafGlow(game_, kMainDoor), glow) << "as it was once the look has left it";
}

TEST_F(UsePromptInLevel2, ALockedDoorSaysSoAndRunsNoCheckPoint) {
  WalkTo(game_, kBackDoor + "/Knob");
  LookAt(game_, kBackDoor + "/Knob");
  EXPECT_FALSE(PromptShown(game_)) << "the back door is not usable before the main door was tried";
  // The base for both taps: the refused one must leave it as it is, the one on the main door must
  // raise it by one.
  const int counter = GamePlayHandler::instance->CheckPoint;
  ASSERT_EQ(pilot::Tap(game_.engine()), "");
  game_.Frames(3);
  EXPECT_TRUE(Shown(game_, hud::kTriedLine));
  EXPECT_EQ(game_.TextAt(hud::kTriedLine), "It's locked");
  EXPECT_EQ(GamePlayHandler::instance->CheckPoint, counter);
  EXPECT_TRUE(game_.Events("checkpoint").empty());
  bool rattled = false;
  for (const auto& e : game_.Events("effect")) rattled |= e["clip"] == "door_locked";
  EXPECT_TRUE(rattled);
  game_.Seconds(UsePrompt::kLineSeconds + 0.1);
  EXPECT_FALSE(Shown(game_, hud::kTriedLine)) << "the line goes after a moment";

  // The usable main door still counts as it did, and says nothing.
  WalkTo(game_, kMainDoor + "/Knob");
  LookAt(game_, kMainDoor + "/Knob");
  ASSERT_EQ(pilot::Tap(game_.engine()), "");
  game_.Frames(3);
  EXPECT_EQ(GamePlayHandler::instance->CheckPoint, counter + 1);
  ASSERT_EQ(game_.Events("checkpoint").size(), 1u);
  // Index 0 although this is the second tap, because the refused one used up no checkpoint.
  EXPECT_EQ(game_.Events("checkpoint")[0]["index"], 0);
  EXPECT_FALSE(Shown(game_, hud::kTriedLine));
}

TEST(UsePrompt, NamesTheControlInUseAndWhatTheTapDoesToTheObject) {
  using Device = engine::Input::Device;
  TempFolder folder;
  GameHarness game(folder.Path());
  engine::Engine& e = game.engine();
  engine::GameObject& drawer = e.CreateObject("KitchenDrawer");
  engine::GameObject& knob = e.CreateObject("Knob", &drawer);
  engine::GameObject& key = e.CreateObject("SpareKey2");
  key.tag = "PickAble";
  engine::GameObject& door = e.CreateObject("BackDoor");
  door.AddComponent<UseLabel>([](UseLabel& l) { l.Text = "Try the back door"; });
  engine::GameObject& doorKnob = e.CreateObject("Knob", &door);
  struct Case {
    const engine::GameObject* object;
    Device device;
    const char* prompt;
  };
  // The drawer's name is split into words, and its Knob speaks for the parent. The PickAble tag
  // turns Use into Take, and SpareKey2 loses its number. A UseLabel replaces the words made from
  // the name, and is found from the door's Knob too. The device decides between E, A and Tap.
  for (const Case& c :
       {Case{&drawer, Device::KeyboardMouse, "E  Use the kitchen drawer"},
        Case{&knob, Device::Gamepad, "A  Use the kitchen drawer"}, Case{&key, Device::Touch, "Tap  Take the spare key"},
        Case{&doorKnob, Device::KeyboardMouse, "E  Try the back door"}})
    EXPECT_EQ(UsePrompt::PromptFor(*c.object, c.device), c.prompt) << c.object->Path();
}

TEST_F(UsePromptInLevel2, TheDoorsToTryAreMarkedOverTheWorldUntilTried) {
  const std::string marker = std::string(hud::kMainPanel) + "/BackDoorSign";
  LookAt(game_, kBackDoor + "/Knob");
  ASSERT_TRUE(Shown(game_, marker)) << "in view, the back door's marker shows on the HUD, over the world";
  const auto* rect = game_.Object(marker).GetComponent<engine::RectTransform>();
  // The position is counted from the middle of the view, where the look has put the knob, so x
  // near 0 and y above 0 mean straight over it.
  EXPECT_LT(std::abs(rect->position.x), 60.0f) << "over the door the view faces";
  EXPECT_GT(rect->position.y, 0.0f) << "above the knob";
  LookAt(game_, "Levels/Level2/Star/Star2");
  game_.Frames(1);
  EXPECT_FALSE(Shown(game_, marker)) << "out of view, out of sight";
}

// Every level builds its records in the scene: each object a level makes usable says what it is
// for in words of its own, which every language has.
TEST_F(UsePromptInLevel2, EveryLevelsUsableObjectsSayWhatTheyAreForInThePlayersLanguage) {
  const auto& levels = GamePlayHandler::instance->levels;
  ASSERT_EQ(levels.size(), 10u);
  std::vector<std::string> english;
  for (int level = 0; level < 10; ++level) {
    const Levels& record = levels[static_cast<std::size_t>(level)];
    for (const engine::GameObject* object : record.Interactable)
      english.push_back(UsePrompt::ActionFor(*object, level));
    for (const auto& object : record.PickAble)
      if (object) english.push_back(UsePrompt::ActionFor(*object, level));
  }
  // The same door tried in one level and opened in another.
  EXPECT_EQ(UsePrompt::ActionFor(game_.Object(kMainDoor), 2), "Try the front door");
  EXPECT_EQ(UsePrompt::ActionFor(game_.Object(kMainDoor), 3), "Open the front door");
  // Without a least count, empty records would let the language checks below pass with nothing to
  // check.
  ASSERT_GE(english.size(), 17u);
  for (const char* language : {"de", "ru"}) {
    engine::SetLanguage(language);
    // A text that comes back unchanged counts as having no translation.
    for (const std::string& action : english) EXPECT_NE(engine::Translate(action), action) << language;
  }
  // The loop above uses EXPECT and not ASSERT, so a missing translation does not end the test
  // before this line and leave the last language set.
  engine::SetLanguage("");
}

}  // namespace
