#pragma once
// Downloads the ad configuration document when its object is created (the boot scene) and writes
// it into the shared MonetizationData, before any start step reads the record.
//
// A failed download fills the record from an empty document, that is with every fall-back value.
// A document that cannot be read as a record leaves the record as it was; the scene goes on.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "ads/MonetizationData.h"
#include "ads/ServerDataAds.h"
#include "platform/core/Behaviour.h"
#include "platform/http/HttpClient.h"
#include "platform/json/JsonRecord.h"
#include "platform/system/DebugLog.h"

// The download blocks the boot scene, so these bound how long a slow or silent server can hold
// the game before it goes on with the fall-backs. The boot scene keeps the defaults. (Declared
// outside the manager so its defaults can serve as a default argument of the manager's own calls.)
struct ConfigDownloadTimeouts {
  std::chrono::milliseconds connect = engine::HttpClient::kConnectTimeout;
  std::chrono::milliseconds total = engine::HttpClient::kTotalTimeout;
};

class ServerIntegrationManager : public engine::Behaviour {
 public:
  using ServerDataAds = ::ServerDataAds;

  // The bundled document, relative to the asset folder; it holds the default configuration.
  static constexpr const char* kBundledConfigPath = "config/ads.json";

  using DownloadTimeouts = ConfigDownloadTimeouts;

  std::string URL;
  MonetizationData* MData = nullptr;
  DownloadTimeouts Timeouts;

  void GdataInititalizationFromServer();

  // The record read from the document at `url`; a fresh record (every member absent) when the
  // download gives no text; nothing, after one warning line, when the text is not a record.
  template <class Record>
  static std::optional<Record> _download_serialized_json_data(std::string_view url, engine::DebugLog& log,
                                                              const DownloadTimeouts& timeouts = {});

  // Only "true" turns test ads on.
  static bool IsTestingCheckSetFromServer(const std::string& ServerData);
  // A tier name as the configuration spells it, else the key's fall-back.
  static int PrioritySetFromServer(const std::string& ServerData, int value);
  // Only "false" turns a switch off.
  static bool ChecksSetFromServer(const std::string& ServerData);

  const engine::BehaviourClass& Class() const override;
  void Awake() override;

 private:
  // One key's text into its field, by the rule of its kind.
  static void ReadKey(const AdConfigKey& key, const std::string& ServerData, MonetizationData& data);
};

template <class Record>
std::optional<Record> ServerIntegrationManager::_download_serialized_json_data(std::string_view url,
                                                                               engine::DebugLog& log,
                                                                               const DownloadTimeouts& timeouts) {
  std::string text;
  {
    const engine::HttpClient client(log, timeouts.connect, timeouts.total);
    text = client.Get(url);
  }
  if (text.empty()) return Record{};
  std::string error;
  std::optional<Record> record = engine::FromJson<Record>(text, &error);
  if (!record) log.Warning("The ad configuration could not be read (" + error + "); keeping the current one.");
  return record;
}
