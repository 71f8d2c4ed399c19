#include "core/PersistentDataManager.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "core/Progress.h"
#include "core/Registration.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/json/JsonRecord.h"

engine::Ref<PersistentDataManager> PersistentDataManager::instance;

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// 20261224T203656Z: sorts by time and needs no quoting anywhere.
std::string UtcStamp(double seconds) {
  const std::time_t time = static_cast<std::time_t>(std::floor(seconds));
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

// The star list read item by item: one entry that is not a whole number costs that level's stars,
// not every level's.
struct StoredStars {
  std::vector<std::optional<int>> LevelStars;
  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& v) {
    v("LevelStars", self.LevelStars);
  }
};

// The stored star list, with entries that are not whole numbers read as 0; `unreadable` says so.
std::vector<int> StarsOf(const std::string& text, std::vector<int> stars, bool& unreadable) {
  const auto lenient = engine::FromJson<StoredStars>(text);
  if (!lenient || lenient->LevelStars.size() <= stars.size()) return stars;
  stars.clear();
  for (const std::optional<int>& entry : lenient->LevelStars) {
    stars.push_back(entry.value_or(0));
    unreadable = unreadable || !entry;
  }
  return stars;
}

}  // namespace

const engine::BehaviourClass& PersistentDataManager::Class() const {
  static const auto cls =
      ENGINE_BEHAVIOUR(PersistentDataManager, SaveData, SaveAnalyticsData, LoadData, LoadAnalyticsData);
  return cls;
}

void PersistentDataManager::Awake() { GetInstance(); }

void PersistentDataManager::GetInstance() { RegisterProcessWide(*this, instance); }

void PersistentDataManager::Start() {
  LoadData();
  LoadAnalyticsData();
}

void PersistentDataManager::OnApplicationQuit() {
  if (instance != this) return;
  SaveData();
  SaveAnalyticsData();
}

void PersistentDataManager::ReadFailed(const std::string& what) {
  readFailed_ = true;
  if (warnedReadFailed_) return;
  warnedReadFailed_ = true;
  engine().log.Warning(what + "; the game plays on but saves nothing until the store can be read.");
}

// After a failed read, each save point tries the reads again; once they succeed the stored
// progress (the player's real one) replaces what this session made of a fresh record.
bool PersistentDataManager::MayWrite() {
  if (!readFailed_) return true;
  readFailed_ = false;
  LoadData();
  LoadAnalyticsData();
  if (!readFailed_) engine().log.Info("The store can be read again; saving resumes from the stored progress.");
  return !readFailed_;
}

void PersistentDataManager::ReportUnsaved() {
  if (!progressUnsaved_ && !flagsUnsaved_) {
    engine().SetUnsaved(std::nullopt);
    notice_.Hide(engine());
    return;
  }
  auto& store = engine().services().store;
  std::string why = readFailed_ ? "the store could not be read" : store.lastError();
  if (!store.refusal().empty()) why = store.File().string() + " is not the game's store (" + store.refusal() + ")";
  if (why.empty()) why = "the store refused the write";
  engine().SetUnsaved("progress not saved: " + why);
  // The player sees it while playing on; nothing new is made while the game is closing.
  if (!engine().quitRequested())
    notice_.Show(engine(), "Progress not saved: " + why + ". The next save point tries again.");
}

void PersistentDataManager::Saved(bool ok, bool& unsaved, const char* what) {
  unsaved = !ok;
  // A write the store refused (full disk, read-only folder) has been logged by the store; the
  // records stay in memory, the stored ones stay as they were, and the next save point tries again.
  if (!ok && !readFailed_)
    engine().log.Warning(std::string(what) + " could not be saved; the stored ones are unchanged.");
  ReportUnsaved();
}

void PersistentDataManager::SaveData() {
  auto& store = engine().services().store;
  const bool ok = MayWrite() && store.SetString(kGameDataKey, engine::ToJson(*gameData));
  Saved(ok, progressUnsaved_, "Game data");
  if (ok) engine().log.Info("Game data saved: " + store.GetString(kGameDataKey));
}

void PersistentDataManager::SaveAnalyticsData() {
  auto& store = engine().services().store;
  GAString = engine::ToJson(*_GA);
  const bool ok = MayWrite() && store.SetString(kAnalyticsKey, GAString);
  Saved(ok, flagsUnsaved_, "Analytics flags");
  if (ok) engine().log.Info("Analytics flags saved: " + store.GetString(kAnalyticsKey));
}

void PersistentDataManager::CollectDailyReward(std::int64_t nowSeconds, int coins) {
  Progress::AddCoins(*gameData, coins, engine().trace);
  auto& store = engine().services().store;
  const bool ok =
      MayWrite() && store.SetAll({{kPreviousTimeKey, nowSeconds}, {kGameDataKey, engine::ToJson(*gameData)}});
  Saved(ok, progressUnsaved_, "The daily reward");
  if (ok) engine().log.Info("Game data saved: " + store.GetString(kGameDataKey));
}

std::optional<std::int64_t> PersistentDataManager::PreviousRewardTime() {
  std::int64_t value = 0;
  if (engine().services().store.ReadInt(kPreviousTimeKey, value) != engine::StoreRead::Found) return std::nullopt;
  return value;
}

void PersistentDataManager::StampRewardTime(std::int64_t nowSeconds) {
  if (readFailed_) return;
  engine().services().store.SetInt(kPreviousTimeKey, nowSeconds);
}

// The unparseable text goes to a key of its own first; only once that is committed may the next
// save point replace the record. Without a backup nothing is written at all.
bool PersistentDataManager::BackUp(const char* key, const std::string& text) {
  const std::string backupKey = std::string(kBackupPrefix) + key + "." + UtcStamp(engine().clock.NowUtcSeconds());
  if (!engine().services().store.SetString(backupKey, text)) return false;
  engine().log.Warning(std::string("Stored ") + key + " could not be parsed; it was kept under \"" + backupKey +
                       "\" and the game goes on without it.");
  return true;
}

template <class Record>
std::optional<Record> PersistentDataManager::ReadStored(const char* key, const std::string& what, const char* absent,
                                                        std::string& text) {
  const engine::StoreRead read = engine().services().store.ReadString(key, text);
  if (read == engine::StoreRead::Failed) {
    ReadFailed("Stored " + what + " could not be read");
    return std::nullopt;
  }
  std::string error;
  std::optional<Record> loaded = engine::FromJson<Record>(text, &error);
  if (!loaded) {
    if (error.empty()) {
      engine().log.Info(absent);
    } else if (!BackUp(key, text)) {
      ReadFailed("Stored " + what + " could not be parsed (" + error + ") nor kept aside");
    }
  }
  return loaded;
}

void PersistentDataManager::LoadData() {
  std::string text;
  const auto loaded =
      ReadStored<GameData>(kGameDataKey, "GameData", "Game is played first time. No GameData found.", text);
  if (!loaded) return;
  engine().log.Info("Game data loaded from the store.");
  gameData->LevelCompleted = loaded->LevelCompleted;
  gameData->Coins = loaded->Coins;
  gameData->TotalScores = loaded->TotalScores;
  gameData->TotalStars = loaded->TotalStars;
  gameData->FirstTime = loaded->FirstTime;
  bool unreadableStar = false;
  const std::vector<int> stars = StarsOf(text, loaded->LevelStars, unreadableStar);
  // The shared list keeps its length; a shorter stored list leaves the remaining entries as they are.
  const std::size_t count = std::min(gameData->LevelStars.size(), stars.size());
  if (count < gameData->LevelStars.size())
    engine().log.Warning("Stored GameData has " + std::to_string(stars.size()) +
                         " level star entries; the others keep their values.");
  for (std::size_t i = 0; i < count; ++i) gameData->LevelStars[i] = stars[i];
  std::vector<std::string> clamped = Progress::Clamp(*gameData);
  if (unreadableStar && std::find(clamped.begin(), clamped.end(), "LevelStars") == clamped.end())
    clamped.emplace_back("LevelStars");
  if (!clamped.empty())
    engine().log.Warning("Stored GameData was out of range in " + Joined(clamped) + "; kept within range.");
}

void PersistentDataManager::LoadAnalyticsData() {
  std::string text;
  const auto loaded = ReadStored<GA>(kAnalyticsKey, "analytics flags", "No analytics flags found.", text);
  if (!loaded) return;
  engine().log.Info("Analytics flags loaded from the store.");
  _GA->FirstLoading = loaded->FirstLoading;
  _GA->MainMenu = loaded->MainMenu;
  _GA->LevelSelection = loaded->LevelSelection;
}
