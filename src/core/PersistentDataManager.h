#pragma once
// Moves the progress record and the analytics flags to and from the key-value store.
//
// A store that could not be read is never taken for an empty one: until a read succeeds the game
// plays on but writes neither record (and says so once), so a locked or damaged store cannot be
// overwritten by a fresh player's progress. A stored record that cannot be parsed is copied to a
// backup key of our own before anything could replace it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/SaveNotice.h"
#include "platform/core/Behaviour.h"

class PersistentDataManager : public engine::Behaviour {
 public:
  static engine::Ref<PersistentDataManager> instance;

  GameData* gameData = nullptr;
  GA* _GA = nullptr;
  std::string GAString;

  static constexpr const char* kGameDataKey = "GameData";
  static constexpr const char* kAnalyticsKey = "GameAnalytics";
  static constexpr const char* kPreviousTimeKey = "PreviousTime";
  // Unparseable records are kept under this prefix, the record's key and the UTC time.
  static constexpr const char* kBackupPrefix = "backup.";
  // Besides the first, this many of the latest backups of a record are kept.
  static constexpr std::size_t kLatestBackups = 3;
  // How long the exit waits for saves still waiting for another program's lock.
  static constexpr std::chrono::milliseconds kExitWait{2000};

  void SaveData();
  void SaveAnalyticsData();
  void LoadData();
  void LoadAnalyticsData();

  // The daily reward: its time and its coins are stored in one transaction.
  void CollectDailyReward(std::int64_t nowSeconds, int coins);
  // The time the daily reward was last collected; nothing when it never was (or cannot be read).
  std::optional<std::int64_t> PreviousRewardTime();
  // The first run starts the daily reward's day without paying it.
  void StampRewardTime(std::int64_t nowSeconds);
  // False while the store could not be read: nothing is written then.
  bool savingAllowed() const { return !readFailed_; }

  const engine::BehaviourClass& Class() const override;
  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;

 private:
  void GetInstance();
  void ReadFailed(const std::string& what);
  bool MayWrite();
  bool WriteProgress();
  bool BackUp(const char* key, const std::string& text, const std::string& why);
  // The record stored under `key`, its text in `text`; empty when there is none (`absent` is logged),
  // when the store cannot be read, or when it does not parse (it is then kept aside).
  template <class Record>
  // Members whose number was beyond 32 bits are named in `outOfRange`.
  std::optional<Record> ReadStored(const char* key, const std::string& what, const char* absent, std::string& text,
                                   std::vector<std::string>& outOfRange);
  void Saved(bool ok, bool& unsaved, const char* what);
  void ReportUnsaved();

  bool readFailed_ = false;
  bool warnedReadFailed_ = false;
  bool progressUnsaved_ = false;
  bool flagsUnsaved_ = false;
  // The time of a daily reward whose coins are in the record but not yet in the store.
  std::optional<std::int64_t> unsavedRewardTime_;
  SaveNotice notice_;
};
