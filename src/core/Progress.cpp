/*
 * Changes a progress record in place and keeps its numbers within fixed bounds. Coin changes also
 * emit a trace line carrying the new balance, while star and level changes are silent. Nothing is
 * stored here, so a caller must save the record afterwards.
 */
#include "core/Progress.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/trace/Trace.h"

namespace Progress {
namespace {

// A level's total grows by its whole new best each time it improves (1, then 2, then 3 stars adds
// 6), so this is the most a record the game wrote can hold.
constexpr int kMostStars = GameData::kLevelCount * (1 + 2 + 3);

int Saturated(std::int64_t value, int low, int high) {
  return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}

void TraceCoins(engine::Trace& trace, const GameData& data, int delta) {
  trace.Emit("coins", {{"value", data.Coins}, {"delta", delta}});
}

}  // namespace

int AddCoins(GameData& data, int delta, engine::Trace& trace) {
  // Widened to 64 bits before adding, so a full balance plus 1 stays at INT_MAX instead of
  // overflowing.
  data.Coins = Saturated(std::int64_t{data.Coins} + delta, 0, INT_MAX);
  // The trace carries the delta asked for, not the one applied: taking 30 from 10 gives value 0,
  // delta -30.
  TraceCoins(trace, data, delta);
  return data.Coins;
}

bool SpendCoins(GameData& data, int price, engine::Trace& trace) {
  // At least one coin must remain: with 50 coins a price of 50 is refused and 49 leaves 1.
  if (price < 0 || std::int64_t{data.Coins} - price <= 0) return false;
  data.Coins -= price;
  TraceCoins(trace, data, -price);
  return true;
}

void RecordWin(GameData& data, int level, int stars) {
  if (level < 0 || level >= GameData::kLevelCount) return;
  const auto n = static_cast<std::size_t>(level);
  // A record stored before it had an entry for every level is filled up rather than overrun.
  if (data.LevelStars.size() <= n) data.LevelStars.resize(n + 1, 0);
  stars = std::clamp(stars, 0, kStarsPerLevel);
  // A replay counts only when it beats the stored best, and then adds the whole new best: 1 star
  // followed by 3 leaves the level at 3 and raises the total by 4.
  if (stars > data.LevelStars[n]) {
    data.LevelStars[n] = stars;
    data.TotalStars = Saturated(std::int64_t{data.TotalStars} + stars, 0, kMostStars);
  }
  // Levels count from 0, so winning level 4 stores 5; replaying an earlier level never lowers it.
  if (data.LevelCompleted <= level) data.LevelCompleted = level + 1;
}

void TakeFirstRunGift(GameData& data, int coins, engine::Trace& trace) {
  data.FirstTime = false;
  AddCoins(data, coins, trace);
}

void ResetForFirstRun(GameData& data) {
  data.FirstTime = false;
  data.LevelCompleted = 0;
  data.Coins = kStartCoins;
  data.TotalScores = 0;
  data.TotalStars = 0;
  for (int& stars : data.LevelStars) stars = 0;
}

std::vector<std::string> Clamp(GameData& data) {
  std::vector<std::string> changed;
  auto keep = [&](const char* name, int& value, int low, int high) {
    const int clamped = std::clamp(value, low, high);
    if (clamped == value) return;
    value = clamped;
    changed.emplace_back(name);
  };
  keep("LevelCompleted", data.LevelCompleted, 0, GameData::kLevelCount);
  keep("Coins", data.Coins, 0, INT_MAX);
  keep("TotalScores", data.TotalScores, 0, INT_MAX);
  keep("TotalStars", data.TotalStars, 0, kMostStars);
  bool starsChanged = false;
  for (int& stars : data.LevelStars) {
    const int clamped = std::clamp(stars, 0, kStarsPerLevel);
    starsChanged = starsChanged || clamped != stars;
    stars = clamped;
  }
  // Named once, however many entries were corrected.
  if (starsChanged) changed.emplace_back("LevelStars");
  return changed;
}

}  // namespace Progress
