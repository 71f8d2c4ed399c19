#include "core/PersistentDataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/Progress.h"
#include "platform/core/Engine.h"
#include "platform/core/Registration.h"
#include "platform/core/Services.h"
#include "platform/json/JsonRecord.h"
#include "platform/system/Translations.h"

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
  // Saves that waited for another program's lock get a bounded time to land; what does not is
  // reported as not saved (a driven run's exit status says so).
  if (!engine().services().store.Flush(kExitWait)) {
    progressUnsaved_ = true;
    flagsUnsaved_ = true;
    engine().log.Warning(
        "The last save could not be written before the game closed; the stored progress is "
        "the one saved before it.");
    ReportUnsaved();
  }
}

void PersistentDataManager::ReadFailed(const std::string& what) {
  readFailed_ = true;
  if (warnedReadFailed_) return;
  warnedReadFailed_ = true;
  engine().log.Warning(what + "; the game plays on but saves nothing until the store can be read.");
}

// After a failed read, each save point tries the reads again; once they succeed the stored
// progress (the player's real one) replaces what this session made of a fresh record.
// A daily reward paid meanwhile goes with the session's progress: neither its coins nor its time
// reach the store, so it is neither paid twice nor consumed unpaid.
bool PersistentDataManager::MayWrite() {
  if (!readFailed_) return true;
  readFailed_ = false;
  LoadData();
  LoadAnalyticsData();
  if (readFailed_) return false;
  unsavedRewardTime_.reset();
  engine().log.Info("The store can be read again; saving resumes from the stored progress.");
  return true;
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
    notice_.Show(engine(),
                 engine::Format(engine::Translate("Progress not saved: %s. The next save point tries again."), {why}));
}

void PersistentDataManager::Saved(bool ok, bool& unsaved, const char* what) {
  unsaved = !ok;
  // A write the store refused (full disk, read-only folder) has been logged by the store; the
  // records stay in memory, the stored ones stay as they were, and the next save point tries again.
  if (!ok && !readFailed_)
    engine().log.Warning(std::string(what) + " could not be saved; the stored ones are unchanged.");
  ReportUnsaved();
}

// The progress, with the time of a daily reward whose coins it holds and that is not stored yet.
bool PersistentDataManager::WriteProgress() {
  if (!MayWrite()) return false;
  std::vector<engine::KeyValueStore::Entry> entries;
  if (unsavedRewardTime_) entries.emplace_back(kPreviousTimeKey, *unsavedRewardTime_);
  entries.emplace_back(kGameDataKey, engine::ToJson(*gameData));
  if (!engine().services().store.SetAll(entries)) return false;
  unsavedRewardTime_.reset();
  return true;
}

void PersistentDataManager::SaveData() {
  const bool ok = WriteProgress();
  Saved(ok, progressUnsaved_, "Game data");
  if (ok) engine().log.Info("Game data saved: " + engine().services().store.GetString(kGameDataKey));
}

void PersistentDataManager::SaveAnalyticsData() {
  auto& store = engine().services().store;
  // The reload (when the store has just become readable) comes first, so what is written holds the
  // stored flags as well as this session's.
  const bool writable = MayWrite();
  GAString = engine::ToJson(*_GA);
  const bool ok = writable && store.SetString(kAnalyticsKey, GAString);
  Saved(ok, flagsUnsaved_, "Analytics flags");
  if (ok) engine().log.Info("Analytics flags saved: " + store.GetString(kAnalyticsKey));
}

void PersistentDataManager::CollectDailyReward(std::int64_t nowSeconds, int coins) {
  // A store that has just become readable is reloaded before the coins are added, so they are
  // added to the stored progress rather than dropped with the session's.
  const bool writable = MayWrite();
  Progress::AddCoins(*gameData, coins, engine().trace);
  // The time goes with the coins: if this write fails, the next save of the progress carries both.
  unsavedRewardTime_ = nowSeconds;
  const bool ok = writable && WriteProgress();
  Saved(ok, progressUnsaved_, "The daily reward");
  if (ok) engine().log.Info("Game data saved: " + engine().services().store.GetString(kGameDataKey));
}

std::optional<std::int64_t> PersistentDataManager::PreviousRewardTime() {
  if (unsavedRewardTime_) return unsavedRewardTime_;
  std::int64_t value = 0;
  if (engine().services().store.ReadInt(kPreviousTimeKey, value) != engine::StoreRead::Found) return std::nullopt;
  return value;
}

void PersistentDataManager::StampRewardTime(std::int64_t nowSeconds) {
  if (readFailed_) return;
  engine().services().store.SetInt(kPreviousTimeKey, nowSeconds);
}

// The unparseable text goes to a key of its own first; only once that is committed may the next
// save point replace the record. Without a backup nothing is written at all. A record that keeps
// coming back unreadable does not fill the disk: the first backup (the oldest progress the player
// may want back) and the latest few stay, the same text is not kept twice, and the backup and the
// pruning are one transaction.
bool PersistentDataManager::BackUp(const char* key, const std::string& text, const std::string& why) {
  auto& store = engine().services().store;
  const std::string prefix = std::string(kBackupPrefix) + key + ".";
  const std::optional<std::vector<std::string>> listed = store.KeysStartingWith(prefix);
  if (!listed) return false;
  std::vector<std::string> kept = *listed;
  std::string backupKey;
  std::vector<std::string> pruned;
  if (!kept.empty() && store.GetString(kept.back()) == text) {
    backupKey = kept.back();
  } else {
    const std::string stamped = prefix + UtcStamp(engine().clock.NowUtcSeconds());
    backupKey = stamped;
    // Several in one second are numbered after the plain stamp, in the order they were made.
    for (int n = 2; !kept.empty() && backupKey <= kept.back() && kept.back().starts_with(stamped); ++n) {
      char suffix[16];
      std::snprintf(suffix, sizeof suffix, "-%03d", n);
      backupKey = stamped + suffix;
    }
    kept.push_back(backupKey);
    for (std::size_t i = 1; i + kLatestBackups < kept.size(); ++i) pruned.push_back(kept[i]);
    if (!store.Replace({{backupKey, text}}, pruned)) return false;
  }
  engine().log.Warning(std::string("Stored ") + key + " could not be parsed (" + why + "); it was kept under \"" +
                       backupKey + "\" and the game goes on without it.");
  return true;
}

template <class Record>
std::optional<Record> PersistentDataManager::ReadStored(const char* key, const std::string& what, const char* absent,
                                                        std::string& text, std::vector<std::string>& outOfRange) {
  const engine::StoreRead read = engine().services().store.ReadString(key, text);
  if (read == engine::StoreRead::Failed) {
    ReadFailed("Stored " + what + " could not be read");
    return std::nullopt;
  }
  std::string error;
  engine::JsonReadNotes notes;
  std::optional<Record> loaded = engine::FromJson<Record>(text, &error, &notes);
  // A member of another type (a string for a number) is not a value to zero and save back: the
  // record is unreadable as a whole and kept aside like text that does not parse.
  if (loaded && !notes.wrongType.empty()) {
    error = Joined(notes.wrongType) + (notes.wrongType.size() == 1 ? " is" : " are") + " not of the stored type";
    loaded.reset();
  }
  outOfRange = notes.outOfRange;
  if (!loaded) {
    if (error.empty()) {
      engine().log.Info(absent);
    } else if (!BackUp(key, text, error)) {
      ReadFailed("Stored " + what + " could not be parsed (" + error + ") nor kept aside");
    }
  }
  return loaded;
}

void PersistentDataManager::LoadData() {
  std::string text;
  std::vector<std::string> outOfRange;
  const auto loaded =
      ReadStored<GameData>(kGameDataKey, "GameData", "Game is played first time. No GameData found.", text, outOfRange);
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
  // Numbers beyond 32 bits were held at the nearest end by the reader, which may already be in range.
  if (unreadableStar) outOfRange.emplace_back("LevelStars");
  for (const std::string& name : outOfRange)
    if (std::find(clamped.begin(), clamped.end(), name) == clamped.end()) clamped.push_back(name);
  if (!clamped.empty())
    engine().log.Warning("Stored GameData was out of range in " + Joined(clamped) + "; kept within range.");
}

void PersistentDataManager::LoadAnalyticsData() {
  std::string text;
  std::vector<std::string> outOfRange;
  const auto loaded = ReadStored<GA>(kAnalyticsKey, "analytics flags", "No analytics flags found.", text, outOfRange);
  if (!loaded) return;
  engine().log.Info("Analytics flags loaded from the store.");
  // The flags only ever turn true: one this session has already set (its event was sent) stays set
  // when the stored flags are read again later.
  _GA->FirstLoading = loaded->FirstLoading || _GA->FirstLoading;
  _GA->MainMenu = loaded->MainMenu || _GA->MainMenu;
  _GA->LevelSelection = loaded->LevelSelection || _GA->LevelSelection;
}
