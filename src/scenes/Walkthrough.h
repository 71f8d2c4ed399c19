#pragma once
// A level's walkthrough: the ordered steps a player takes to finish it, in the terms of the
// scenario script (walk to an object, look at it, tap the use button, press a HUD button, wait,
// take a star).

#include <optional>
#include <string>
#include <vector>

struct WalkStep {
  // EnemyNear: wait until the enemy stands within `metres` of the object; EnemyFar: until he is
  // farther than `metres` from the player.
  enum class Kind { Walk, Look, Tap, Click, Wait, TakeStar, EnemyNear, EnemyFar };
  Kind kind;
  std::string path;    // the object walked to, looked at or pressed (a star's marker for TakeStar)
  double seconds = 0;  // a wait's seconds, or the metres of an enemy wait
};

using Walkthrough = std::vector<WalkStep>;

namespace walk {
inline WalkStep To(std::string path) { return {WalkStep::Kind::Walk, std::move(path)}; }
inline WalkStep Look(std::string path) { return {WalkStep::Kind::Look, std::move(path)}; }
inline WalkStep Tap() { return {WalkStep::Kind::Tap, {}}; }
inline WalkStep Click(std::string buttonPath) { return {WalkStep::Kind::Click, std::move(buttonPath)}; }
inline WalkStep Wait(double seconds) { return {WalkStep::Kind::Wait, {}, seconds}; }
inline WalkStep Star(std::string markerPath) { return {WalkStep::Kind::TakeStar, std::move(markerPath)}; }
// Let him pass: wait until he is near a place (one of his way-points), or far from the player.
inline WalkStep UntilEnemyNear(std::string path, double metres) {
  return {WalkStep::Kind::EnemyNear, std::move(path), metres};
}
inline WalkStep UntilEnemyFar(double metres) { return {WalkStep::Kind::EnemyFar, {}, metres}; }
// Walk to an object, face it and use it.
inline std::vector<WalkStep> Use(const std::string& path, const std::string& lookAt = {}) {
  return {To(path), Look(lookAt.empty() ? path : lookAt), Tap()};
}
inline void Append(std::vector<WalkStep>& steps, const std::vector<WalkStep>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
}
}  // namespace walk

// The walkthrough of a level, or none for a number that is no level of the game.
std::optional<Walkthrough> WalkthroughOf(int level);
// The stars (0..3) the walkthrough of a level takes.
int StarsTakenBy(const Walkthrough& walkthrough);
