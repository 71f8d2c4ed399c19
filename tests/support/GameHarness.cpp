/*
 * Scene tests drive the whole app through these methods, one frame at a time. Each stepping loop
 * here ends in Step, which runs one app frame and may then press an ad's button. Waiting for a
 * scene reads the trace, while the lookups go by object path and throw when nothing is there.
 * OpenLevel chains these pieces from boot to a loaded level.
 */
#include "support/GameHarness.h"

#include "platform/ads/AdOverlay.h"
#include "support/SimulatedAds.h"

GameHarness::GameHarness(const std::filesystem::path& dataDir, std::uint64_t seed, bool realAds) {
  if (!realAds) testing_support::UseSimulatedAds(dataDir);
  RunOptions options;
  options.headless = true;
  options.dataDir = dataDir;
  options.seed = seed;
  app_ = std::make_unique<GameApp>(options, out_, engine::Trace::InMemory());
}

void GameHarness::Step() {
  app_->Step();
  // With closesAds off, an ad stays up until the test itself deals with it.
  if (!closesAds) return;
  // As a player would, once its close button shows (or its Skip button can be pressed): the game
  // stands still under a full-screen ad.
  for (const char* path : {engine::AdOverlay::kCloseButtonPath, engine::AdOverlay::kSkipButtonPath}) {
    engine::GameObject* object = engine().FindByPath(path);
    // A missing object, a missing button or one that is not yet clickable moves on to the next
    // path. The close button is tried first, and at most one button is pressed per frame.
    if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        button && button->WhyNotClickable().empty()) {
      button->Press();
      return;
    }
  }
}

void GameHarness::Frames(int count) {
  for (int i = 0; i < count; ++i) Step();
}

// The 1e-9 absorbs rounding in the summed frame times, so a clock a hair below `seconds` counts as
// there. A quit request ends the loop early.
void GameHarness::RunUntil(double seconds) {
  while (engine().time().time + 1e-9 < seconds && !engine().quitRequested()) Step();
}

void GameHarness::UntilScene(const std::string& name, double limit) {
  // The event's frame must be the current one, so an earlier load of the same scene, still in the
  // trace, does not count.
  const auto loaded = [&] {
    for (const auto& e : Events("scene"))
      if (e["name"] == name && e["f"].get<std::int64_t>() == engine().time().frameCount) return true;
    return false;
  };
  // The limit counts frames, not scaled game time: 12 s allows 720 steps.
  const std::int64_t frames = static_cast<std::int64_t>(limit * 60);
  for (std::int64_t i = 0; i < frames && !engine().quitRequested(); ++i) {
    Step();
    if (loaded()) return;
  }
  // A quit request also ends up here. FAIL leaves only this function, so the caller carries on
  // with its next line.
  FAIL() << "scene " << name << " did not load within " << limit << " s";
}

engine::GameObject& GameHarness::Object(const std::string& path) {
  engine::GameObject* object = engine().FindByPath(path);
  if (!object) throw std::runtime_error("no object at " + path);
  return *object;
}

engine::Button& GameHarness::ButtonAt(const std::string& path) {
  auto* button = Object(path).GetComponent<engine::Button>();
  if (!button) throw std::runtime_error("no button at " + path);
  return *button;
}

std::string GameHarness::TextAt(const std::string& path) {
  auto* text = Object(path).GetComponent<engine::Text>();
  if (!text) throw std::runtime_error("no text at " + path);
  return text->text;
}

void GameHarness::Click(const std::string& path) {
  engine::Button& button = ButtonAt(path);
  // An empty reason means clickable. Otherwise the assertion returns before the press.
  ASSERT_EQ(button.WhyNotClickable(), "") << path;
  button.Press();
}

std::vector<std::string> GameHarness::Hooks() {
  std::vector<std::string> names;
  for (const auto& e : Events("hook")) names.push_back(e["name"]);
  return names;
}

void GameHarness::OpenLevel(int level, int levelCompleted, int totalStars) {
  ToMainMenu();
  gameData().LevelCompleted = levelCompleted;
  gameData().TotalStars = totalStars;
  Click("Canvas/MainPanel/PlayButton");
  UntilScene("Level", 12);  // after the interstitial: a real one is skippable after 5 s
  Click("Canvas/Levels/Level" + std::to_string(level));
  // The navmesh bakes in real time while headless frames run as fast as they can: allow plenty.
  UntilScene("GamePlay", 3600);
}
