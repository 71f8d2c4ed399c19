// Soak: the game headless for a span of game time (an hour by default), playing every level with
// content by its walkthrough again and again, from the main menu through the level selection, the
// loading screen and the gameplay scene, as one long session. Memory must stay flat: the resident
// set after the first round (every scene built once) is compared with the one at the end.
//
// usage: hideaway_soak [GAME_SECONDS]; exit status 1 when memory grew or the game failed.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "BenchGame.h"

namespace {

// Growth allowed between the first round and the end: allocator slack, not a leak per level.
constexpr double kAllowedGrowthMb = 4.0;

// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
double StatusMb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024.0;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const double span = argc > 1 ? std::strtod(argv[1], nullptr) : 3600.0;
  const std::vector<int> levels = LevelsWithContent();
  if (span <= 0 || levels.empty()) {
    std::cerr << "usage: hideaway_soak [GAME_SECONDS > 0]\n";
    return 2;
  }
  // Rounds enough for any span: the autoplay stops at the end of its list, the soak at its span.
  std::vector<int> rounds;
  for (int i = 0; i < 1000; ++i) rounds.insert(rounds.end(), levels.begin(), levels.end());
  BenchGame game(rounds);
  engine::Engine& engine = game.app->engine();

  const auto wallStart = std::chrono::steady_clock::now();
  std::size_t linesSeen = 0;
  double startMb = 0;
  int played = 0;
  while (!engine.quitRequested() && engine.time().unscaledTime < span) {
    game.app->Step();
    const std::string out = game.out();
    for (std::size_t end; (end = out.find('\n', linesSeen)) != std::string::npos; linesSeen = end + 1) {
      const std::string line = out.substr(linesSeen, end - linesSeen);
      if (line.find("complete") == std::string::npos) {
        std::cerr << "soak: " << line << "\n";
        return 1;
      }
      if (++played == static_cast<int>(levels.size())) {
        startMb = StatusMb("VmRSS");
        std::printf("soak: first round of %zu levels done at %.0f game s, VmRSS %.1f MB\n", levels.size(),
                    engine.time().unscaledTime, startMb);
      }
    }
  }
  if (engine.failure()) {
    std::cerr << "soak: " << *engine.failure() << "\n";
    return 1;
  }
  const double endMb = StatusMb("VmRSS");
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf(
      "soak: %.0f game s (%d levels played) in %.1f wall s; VmRSS start %.1f MB, end %.1f MB (%+.1f), "
      "peak %.1f MB\n",
      engine.time().unscaledTime, played, wall, startMb, endMb, endMb - startMb, StatusMb("VmHWM"));
  if (startMb == 0) {
    std::cerr << "soak: the span ended before one round of every level; give more game seconds\n";
    return 1;
  }
  if (endMb - startMb > kAllowedGrowthMb) {
    std::cerr << "soak: memory grew by more than " << kAllowedGrowthMb << " MB\n";
    return 1;
  }
  return 0;
}
