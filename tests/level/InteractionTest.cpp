// The tap: its reach, which tags count, the removal of picked objects, the crosshair, and the
// delayed dispatch to the level script's next checkpoint.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameLayers.h"
#include "support/MiniGameplay.h"

namespace gameplay_test {
namespace {

// The other level tests use 0 to 9. This index gets Level10Handler as its script, so no real
// level's story interferes.
constexpr int kProbeLevel = 10;

// The script of the probe level: records what the counter reads inside each checkpoint.
class Level10Handler : public engine::Behaviour {
 public:
  // One entry for each checkpoint run, in order, so its size counts the runs and its values show
  // how far the counter had moved.
  std::vector<int> seen;
  void CheckPoint0() { seen.push_back(GamePlayHandler::instance->CheckPoint); }
  void CheckPoint1() { seen.push_back(GamePlayHandler::instance->CheckPoint); }
  // Checkpoints are reached by the names listed here. There are two, so a third counted tap finds
  // no method to run.
  const engine::BehaviourClass& Class() const override {
    static const auto cls = engine::DefineBehaviour<Level10Handler>(
        "Level10Handler",
        {{"CheckPoint0", &Level10Handler::CheckPoint0}, {"CheckPoint1", &Level10Handler::CheckPoint1}});
    return cls;
  }
};

class InteractionTest : public MiniGameplay {
 protected:
  Level10Handler* probe = nullptr;
  GameObject* target = nullptr;

  void SetUp() override {
    Build(kProbeLevel, [&](GamePlayHandler& g) {
      Levels& level = g.levels[kProbeLevel];
      probe = &level.LevelHandler->AddComponent<Level10Handler>();
      target = level.Interactable[0];
      // A tap needs both the tag and the layer to count, so the target gets both before the first
      // frame.
      target->tag = "Interactable";
      target->layer = GameLayer::Interactable;
    });
    Frames(2);
    ASSERT_TRUE(player->activeSelf());
  }

  // Counts the times a clip was played according to the trace, which goes back to the start of the
  // test.
  int Effects(const std::string& clip) const {
    int count = 0;
    for (const auto& e : trace->Events("effect")) count += e["clip"] == clip;
    return count;
  }
};

// The reach is measured to the surface of the object, not its centre: 3.6 is out and 3.4 is in.
// The out-of-reach tap plays its clip too.
TEST_F(InteractionTest, ReachesThreeAndAHalfUnitsAndPlaysTheClipOnEveryTap) {
  struct Case {
    float gapToSurface;
    int counted;
  };
  int taps = 0;
  for (const Case c : {Case{3.6f, 0}, Case{3.4f, 1}}) {
    SCOPED_TRACE(c.gapToSurface);
    const int before = gameplay->CheckPoint;
    TapAt(*target, c.gapToSurface + 0.5f);  // the box is 1 unit wide
    ++taps;
    Frames(2);
    EXPECT_EQ(gameplay->CheckPoint - before, c.counted);
    EXPECT_EQ(Effects("Interact"), taps);
  }
  // Only the near tap ran a checkpoint. It was the first one, yet it read 1, because the counter
  // grows before the script is called.
  EXPECT_EQ(probe->seen, std::vector<int>{1});
}

// The layer decides whether the aim finds an object and turns the crosshair red, and the tag then
// decides whether a tap counts. An untagged object on the Interactable layer therefore shows red
// but does nothing.
TEST_F(InteractionTest, TagAndLayerDecideWhatCountsAndWhatTheCrosshairShows) {
  struct Case {
    const char* tag;
    engine::Layer layer;
    bool counts;
    bool removed;
    engine::Color crosshair;
  };
  const Case cases[] = {
      {"Interactable", GameLayer::Interactable, true, false, engine::colors::red},
      {"PickAble", GameLayer::Interactable, true, true, engine::colors::red},
      {"Untagged", GameLayer::Interactable, false, false, engine::colors::red},
      {"Interactable", engine::Layer::Default, false, false, engine::colors::white},
  };
  int made = 0;
  // Two of the cases count, which matches the probe's two checkpoints. Another counting case would
  // raise the counter but add nothing to seen.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " on " + std::string(GameLayerName(c.layer)));
    GameObject& thing = eng.CreateObject("Thing" + std::to_string(made));
    // Each thing stands 5 units further along, so those left from earlier cases are out of the
    // line of aim. The counter grows here, after the name above has used it.
    thing.transform().SetPosition({-30.0f - 5.0f * static_cast<float>(made++), 1.0f, 5.0f});
    thing.AddComponent<engine::BoxCollider>();
    thing.tag = c.tag;
    thing.layer = c.layer;
    Aim(thing.transform().position(), 2.0f);
    // The crosshair is brought up to date as frames run, so it needs one after the aim has
    // changed.
    Frames(1);
    EXPECT_EQ(hud->Crosshair->color, c.crosshair);

    const int before = gameplay->CheckPoint;
    const auto seenBefore = probe->seen.size();
    gameplay->Interact();
    // A picked object is gone at once, before its checkpoint has run.
    EXPECT_EQ(thing.IsDestroyed(), c.removed);
    EXPECT_EQ(probe->seen.size(), seenBefore);
    EXPECT_EQ(gameplay->CheckPoint - before, c.counts ? 1 : 0);
    Frames(2);
    EXPECT_EQ(probe->seen.size() - seenBefore, c.counts ? 1u : 0u);
  }
  Aim({0, 50, 0}, 2.0f);
  Frames(1);
  EXPECT_EQ(hud->Crosshair->color, engine::colors::white);
}

// Both taps fall in the same frame and the delay is shorter than a frame of 1/60 s. Both
// checkpoints therefore run in the next frame, when the counter already stands at 2.
TEST_F(InteractionTest, CheckpointsRunAHundredthOfASecondLaterInTapOrderAndSeeTheGrownCounter) {
  TapAt(*target);
  TapAt(*target);  // a usable object the script leaves usable counts again
  EXPECT_EQ(gameplay->CheckPoint, 2);
  EXPECT_TRUE(probe->seen.empty());
  Frames(1);
  EXPECT_EQ(probe->seen, (std::vector<int>{2, 2}));
}

TEST_F(InteractionTest, SlowedTimeStretchesTheDelay) {
  // Each frame now adds 1/600 s of game time. Five frames give 0.0083 s, short of the 0.01 s
  // delay, and the sixth reaches it.
  eng.SetTimeScale(0.1);
  TapAt(*target);
  Frames(5);  // 5/600 s of game time
  EXPECT_TRUE(probe->seen.empty());
  Frames(1);
  EXPECT_EQ(probe->seen, std::vector<int>{1});
}

TEST_F(InteractionTest, ACheckpointTheScriptLacksRunsNothingButTheTapStillCounts) {
  // The first two uses run CheckPoint0 and CheckPoint1. The other two raise the counter to 4
  // without a method to call, and the engine must not record that as a failure.
  for (int i = 0; i < 4; ++i) Use(*target);
  EXPECT_EQ(gameplay->CheckPoint, 4);
  EXPECT_EQ(probe->seen, (std::vector<int>{1, 2}));
  EXPECT_FALSE(eng.failure().has_value());
}

// The first tap has no active camera and the second has a camera but no physics. Frames also run
// without physics, so the crosshair update has to cope with that too.
TEST_F(InteractionTest, WithoutACameraOrPhysicsATapOnlyPlaysTheClip) {
  View().gameObject().SetActive(false);
  TapAt(*target);
  View().gameObject().SetActive(true);
  eng.SetPhysics(nullptr);
  TapAt(*target);
  Frames(2);
  eng.SetPhysics(&physics);
  EXPECT_EQ(gameplay->CheckPoint, 0);
  EXPECT_EQ(Effects("Interact"), 2);
  EXPECT_EQ(hud->Crosshair->color, engine::colors::white);
}

TEST_F(InteractionTest, InteractableSetsLayerAndTagByName) {
  GameObject& thing = eng.CreateObject("Thing");
  gameplay->Interactable(&thing, "PickAble", "Interactable");
  EXPECT_EQ(StateOf(thing), (State{"PickAble", GameLayer::Interactable}));
  gameplay->Interactable(&thing, "Untagged", "Default");
  EXPECT_EQ(StateOf(thing), kRetired);
  // An unknown layer name falls back to Default with one warning, while the tag is still set.
  gameplay->Interactable(&thing, "Interactable", "No Such Layer");
  EXPECT_EQ(StateOf(thing), (State{"Interactable", engine::Layer::Default}));
  const auto warnings = LogTexts("warning");
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.find("No Such Layer") != std::string::npos; }),
            1);
}

}  // namespace
}  // namespace gameplay_test
