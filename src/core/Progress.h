#pragma once
// Every change to the player's progress goes through here: coins paid and spent (each with its
// `coins` trace line), a level won, the first-run reset, and keeping stored values in their ranges.
// Storing the record is the persistence manager's; this only changes it in memory.

#include <string>
#include <vector>

#include "core/GameData.h"

namespace engine {
class Trace;
}

namespace Progress {

inline constexpr int kStarsPerLevel = 3;
inline constexpr int kStartCoins = 50;

// Adds `delta` (negative to take), saturating at 0 and at the largest balance; returns the balance.
int AddCoins(GameData& data, int delta, engine::Trace& trace);
// Takes `price` when the balance is strictly larger, as the shop has it; false leaves it unchanged.
bool SpendCoins(GameData& data, int price, engine::Trace& trace);
// A level won with `stars`: the best stars kept, the total raised, the next level opened.
void RecordWin(GameData& data, int level, int stars);
// The main menu's welcome: the first run is over and its gift paid.
void TakeFirstRunGift(GameData& data, int coins, engine::Trace& trace);
// A fresh player's progress (the first run).
void ResetForFirstRun(GameData& data);
// Brings every value into its range; returns the names of the fields that were out of it.
std::vector<std::string> Clamp(GameData& data);

}  // namespace Progress
