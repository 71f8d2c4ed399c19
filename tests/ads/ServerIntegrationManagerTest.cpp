// The remote ad configuration: the download at creation, the key rules and what failures leave.

#include <gtest/gtest.h>
#include <httplib.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/MonetizationData.h"
#include "ads/ServerDataAds.h"
#include "ads/ServerIntegrationManager.h"
#include "platform/http/FileUrl.h"
#include "support/EngineFixture.h"
#include "support/GameHarness.h"
#include "support/LocalHttpServer.h"

namespace {

using engine::Json;
using namespace std::chrono_literals;

// One document at /ads.json on a free loopback port, with the status the test sets.
class ConfigServer {
 public:
  bool ok() const { return http_.ok(); }
  std::string Url() const { return http_.Url("/ads.json"); }
  void Serve(std::string document, int status = 200) {
    const std::lock_guard lock(mutex_);
    document_ = std::move(document);
    status_ = status;
  }

 private:
  std::mutex mutex_;
  std::string document_;
  int status_ = 200;
  // Last, so the server stops before the document it serves goes away.
  LocalHttpServer http_{[this](httplib::Server& s) {
    s.Get("/ads.json", [this](const httplib::Request&, httplib::Response& res) {
      const std::lock_guard lock(mutex_);
      res.status = status_;
      res.set_content(document_, "application/json");
    });
  }};
};

// Takes the request at /ads.json and holds it unanswered until the test ends.
class SilentServer {
 public:
  ~SilentServer() {
    const std::lock_guard lock(mutex_);
    released_ = true;
    release_.notify_all();
  }
  bool ok() const { return http_.ok(); }
  std::string Url() const { return http_.Url("/ads.json"); }
  bool Asked() {
    const std::lock_guard lock(mutex_);
    return asked_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable release_;
  bool asked_ = false;
  bool released_ = false;
  // Last, so it stops (after the destructor lets the handler go) before the state it uses goes away.
  LocalHttpServer http_{[this](httplib::Server& s) {
    s.Get("/ads.json", [this](const httplib::Request&, httplib::Response&) {
      std::unique_lock lock(mutex_);
      asked_ = true;
      release_.wait(lock, [this] { return released_; });
    });
  }};
};

// A loopback port whose queue of waiting connections is full, so the kernel drops every new
// connection attempt and a connect never completes.
class FullListener {
 public:
  FullListener() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    fds_.push_back(::socket(AF_INET, SOCK_STREAM, 0));
    if (fds_[0] < 0 || ::bind(fds_[0], reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(fds_[0], 0) != 0 || ::getsockname(fds_[0], reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    // A backlog of 0 keeps one completed connection; the second only makes sure of it.
    for (int i = 0; i < 2; ++i) {
      fds_.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
      ::connect(fds_.back(), reinterpret_cast<sockaddr*>(&address), length);
    }
    pollfd first{fds_[1], POLLOUT, 0};
    if (::poll(&first, 1, 1000) == 1 && (first.revents & POLLOUT)) port_ = ntohs(address.sin_port);
  }
  ~FullListener() {
    for (const int fd : fds_)
      if (fd >= 0) ::close(fd);
  }
  bool ok() const { return port_ > 0; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/ads.json"; }

 private:
  std::vector<int> fds_;
  int port_ = -1;
};

// Values no fill can produce, so any field a fill writes shows.
MonetizationData Untouched() {
  struct Mark {
    void operator()(std::string_view, int& value) { value = 9; }
    void operator()(std::string_view name, bool& value) { value = name == "isTesting"; }
  } mark;
  MonetizationData data;
  data.Fields(mark);
  return data;
}

std::vector<std::string> KeyNames() {
  struct Names {
    std::vector<std::string> names;
    void operator()(std::string_view name, std::string&) { names.emplace_back(name); }
  } visitor;
  ServerDataAds record;
  record.Fields(visitor);
  return visitor.names;
}

class ServerIntegrationManagerTest : public engine::testing_engine::EngineFixture {
 protected:
  ConfigServer server;

  // Creates the manager as the boot scene does and gives back the record it filled.
  MonetizationData Fill(const std::string& url, MonetizationData start = MonetizationData{},
                        const ServerIntegrationManager::DownloadTimeouts& timeouts = {}) {
    trace->Clear();
    MonetizationData data = start;
    eng.CreateObject("ServerIntegrationManager")
        .AddComponent<ServerIntegrationManager>([&](ServerIntegrationManager& m) {
          m.URL = url;
          m.MData = &data;
          m.Timeouts = timeouts;
        });
    Frames(2);  // the scene goes on
    return data;
  }
  MonetizationData FillFromServer(std::string document, int status = 200, MonetizationData start = MonetizationData{}) {
    server.Serve(std::move(document), status);
    return Fill(server.Url(), start);
  }

  std::vector<Json> ConfigEvents() const { return trace->Events("config"); }
};

struct KeyCase {
  std::string documentKey;
  std::string value;  // JSON text
  std::string field;
  Json expected;
};

TEST_F(ServerIntegrationManagerTest, EachKindOfKeyFollowsItsExactCaseRuleAndFallBack) {
  ASSERT_TRUE(server.ok());
  const std::vector<KeyCase> cases = {
      // testing switch: only "true"
      {"isTesting", R"("true")", "isTesting", true},
      {"isTesting", R"("True")", "isTesting", false},
      {"isTesting", R"("TRUE")", "isTesting", false},
      {"isTesting", R"(" true")", "isTesting", false},
      {"isTesting", R"("yes")", "isTesting", false},
      {"isTesting", R"("")", "isTesting", false},
      {"isTesting", "true", "isTesting", false},  // not a text
      {"isTesting", "null", "isTesting", false},
      // priority: the seven tier names, each on a different list
      {"PI1", R"("Unity")", "PI1", 0},
      {"PI7", R"("UltraHigh")", "PI7", 1},
      {"PB3", R"("SuperHigh")", "PB3", 2},
      {"PR1", R"("SimpleHigh")", "PR1", 3},
      {"PR7", R"("SuperMed")", "PR7", 4},
      {"PBB6", R"("SimpleMed")", "PBB6", 5},
      {"PBB1", R"("SimpleLow")", "PBB1", 6},
      {"PR2", R"("SimpleLow")", "PR2", 6},
      // priority: anything else gives the key's own fall-back
      {"PI1", R"("unity")", "PI1", 1},
      {"PI7", R"("ultrahigh")", "PI7", 0},
      {"PR4", R"("Super High")", "PR4", 4},
      {"PB2", R"(" SimpleLow")", "PB2", 2},
      {"PBB5", R"("3")", "PBB5", 5},
      {"PR6", "3", "PR6", 6},
      {"PR7", R"("")", "PR7", 0},
      {"PI3", R"("UNITY")", "PI3", 3},
      // switch: only "false"
      {"PlayBtnInt", R"("false")", "PlayBtnInt", false},
      {"PlayBtnInt", R"("true")", "PlayBtnInt", true},
      {"PlayBtnInt", R"("True")", "PlayBtnInt", true},
      {"PlayBtnInt", R"("no")", "PlayBtnInt", true},
      {"PlayBtnInt", R"("False")", "PlayBtnInt", true},
      {"PlayBtnInt", R"("FALSE")", "PlayBtnInt", true},
      {"PlayBtnInt", R"("")", "PlayBtnInt", true},
      {"PlayBtnInt", "false", "PlayBtnInt", true},  // not a text
      {"RewardedVideo", R"("false")", "RewardedVideo", false},
      {"AppOpen", R"("false")", "AppOpen", false},
      {"GamePlayB", R"("false")", "GamePlayB", false},
      {"OtherSceneBB", R"("false")", "OtherSceneBB", false},
      // keys match by exact case only
      {"pi1", R"("Unity")", "PI1", 1},
      {"playbtnint", R"("false")", "PlayBtnInt", true},
  };
  const Json defaults = MonetizationData{}.TraceFields();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.documentKey + ": " + c.value);
    Json expected = defaults;
    expected[c.field] = c.expected;
    // Every other field takes its fall-back too, whatever the record held before.
    EXPECT_EQ(FillFromServer("{\"" + c.documentKey + "\": " + c.value + "}", 200, Untouched()).TraceFields(), expected);
  }
}

TEST_F(ServerIntegrationManagerTest, EveryKeyReachesItsOwnFieldAndTheConfigEventCarriesThemAll) {
  ASSERT_TRUE(server.ok());
  // Each key gets a value that differs from its fall-back and from its neighbours'.
  static constexpr const char* kTiers[] = {"Unity",    "UltraHigh", "SuperHigh", "SimpleHigh",
                                           "SuperMed", "SimpleMed", "SimpleLow"};
  const Json defaults = MonetizationData{}.TraceFields();
  Json document = Json::object();
  Json expected = Json::object();
  int turn = 0;
  for (const auto& key : KeyNames()) {
    const Json& fallBack = defaults.at(key);
    if (key == "isTesting") {
      document[key] = "true";
      expected[key] = true;
    } else if (fallBack.is_number()) {
      const int tier = (fallBack.get<int>() + 1 + turn++) % 7;
      document[key] = kTiers[tier];
      expected[key] = tier;
    } else {
      const bool off = turn++ % 2 == 0;
      document[key] = off ? "false" : "true";
      expected[key] = !off;
    }
  }
  ASSERT_EQ(expected.size(), 68u);

  const MonetizationData filled = FillFromServer(document.dump(), 200, Untouched());
  const Json fields = filled.TraceFields();
  for (const auto& [key, value] : expected.items()) EXPECT_EQ(fields.at(key), value) << key;
  EXPECT_EQ(fields.size(), 68u);

  const auto events = ConfigEvents();
  ASSERT_EQ(events.size(), 1u);
  for (const auto& [key, value] : fields.items()) EXPECT_EQ(events[0].at(key), value) << key;
  EXPECT_TRUE(LogTexts("warning").empty());
}

TEST(AdConfigKeyTable, KeepsTheDocumentOrder) {
  // The table is also the order the document's members, the trace's fields and the bundled file
  // are read and written in: the rewarded and app-open switches follow the button interstitials.
  const std::vector<std::string> expected = {"isTesting",
                                             "PI1",
                                             "PI2",
                                             "PI3",
                                             "PI4",
                                             "PI5",
                                             "PI6",
                                             "PI7",
                                             "PB1",
                                             "PB2",
                                             "PB3",
                                             "PB4",
                                             "PB5",
                                             "PB6",
                                             "PR1",
                                             "PR2",
                                             "PR3",
                                             "PR4",
                                             "PR5",
                                             "PR6",
                                             "PR7",
                                             "PBB1",
                                             "PBB2",
                                             "PBB3",
                                             "PBB4",
                                             "PBB5",
                                             "PBB6",
                                             "PlayBtnInt",
                                             "LevelBtnInt",
                                             "CompleteInt",
                                             "FailInt",
                                             "PauseBtnInt",
                                             "HomeBtnInt",
                                             "ExitBtnInt",
                                             "RewardedVideo",
                                             "AppOpen",
                                             "FirstSceneB",
                                             "MainMenuB",
                                             "SettingB",
                                             "InfoB",
                                             "ExitB",
                                             "StoreB",
                                             "LoadingB",
                                             "LevelSelectionB",
                                             "ModeSelectionB",
                                             "CharacterSelectionB",
                                             "GarageSelectionB",
                                             "GamePlayB",
                                             "PauseB",
                                             "CompleteB",
                                             "FailB",
                                             "WatchVideoB",
                                             "OtherSceneB",
                                             "FirstSceneBB",
                                             "SettingBB",
                                             "InfoBB",
                                             "ExitBB",
                                             "StoreBB",
                                             "LoadingBB",
                                             "LevelSelectionBB",
                                             "ModeSelectionBB",
                                             "CharacterSelectionBB",
                                             "GarageSelectionBB",
                                             "PauseBB",
                                             "CompleteBB",
                                             "FailBB",
                                             "WatchVideoBB",
                                             "OtherSceneBB"};
  EXPECT_EQ(KeyNames(), expected);
}

TEST_F(ServerIntegrationManagerTest, AFailedDownloadFillsTheFallBacks) {
  ASSERT_TRUE(server.ok());
  const Json defaults = MonetizationData{}.TraceFields();
  struct Failure {
    std::string label;
    std::string body;
    int status;
    std::size_t warnings;
  };
  const std::vector<Failure> failures = {
      {"zero-length body", "", 200, 0},
      {"404", R"({"PI1": "Unity"})", 404, 1},
      {"500", R"({"PI1": "Unity"})", 500, 1},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.label);
    EXPECT_EQ(FillFromServer(f.body, f.status, Untouched()).TraceFields(), defaults);
    EXPECT_EQ(ConfigEvents().size(), 1u);
    EXPECT_EQ(LogTexts("warning").size(), f.warnings);
  }

  // Nobody listening at all.
  int closedPort = 0;
  {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    closedPort = ntohs(address.sin_port);
    ::close(fd);
  }
  EXPECT_EQ(Fill("http://127.0.0.1:" + std::to_string(closedPort) + "/ads.json", Untouched()).TraceFields(), defaults);
  EXPECT_EQ(LogTexts("warning").size(), 1u);
}

// The download takes its time-outs from the manager's setting: set short here, a server that
// stalls at either stage is given up on long before the defaults would, with the fall-backs.
TEST_F(ServerIntegrationManagerTest, AStalledServerIsGivenUpOnAtTheTimeoutSettings) {
  SilentServer silent;
  const FullListener full;
  ASSERT_TRUE(silent.ok());
  ASSERT_TRUE(full.ok());
  const ServerIntegrationManager::DownloadTimeouts defaults;
  struct Stall {
    std::string label;
    std::string url;
    ServerIntegrationManager::DownloadTimeouts timeouts;
  };
  const std::vector<Stall> stalls = {
      {"accepts and never answers", silent.Url(), {defaults.connect, 300ms}},
      {"never completes the connection", full.Url(), {200ms, defaults.total}},
  };
  for (const auto& stall : stalls) {
    SCOPED_TRACE(stall.label);
    const auto start = std::chrono::steady_clock::now();
    const MonetizationData filled = Fill(stall.url, Untouched(), stall.timeouts);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(filled.TraceFields(), MonetizationData{}.TraceFields());
    const auto warnings = LogTexts("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(stall.url), std::string::npos) << warnings[0];
    // Far below the shorter default, so a download that ignored the setting cannot pass.
    EXPECT_LT(waited, defaults.connect / 2);
  }
  EXPECT_TRUE(silent.Asked()) << "the request should have reached the server";
}

// The time-outs the game itself downloads with: the boot scene keeps the defaults, long enough for
// a slow mobile network and short enough that a dead server holds the first screen only briefly.
TEST(ConfigDownloadTimeouts, TheBootSceneAllowsFiveSecondsToConnectAndTenInAll) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.Frames(1);
  const auto* manager = game.Object("ServerIntegrationManager").GetComponent<ServerIntegrationManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Timeouts.connect, 5s);
  EXPECT_EQ(manager->Timeouts.total, 10s);
}

TEST_F(ServerIntegrationManagerTest, AnUnreadableDocumentKeepsTheRecordAndTheGameGoesOn) {
  ASSERT_TRUE(server.ok());
  const Json before = Untouched().TraceFields();
  for (const std::string document : {"null", R"({"PI1": "Unity")", "not json", R"(["PI1", "Unity"])", R"("text")"}) {
    SCOPED_TRACE(document);
    EXPECT_EQ(FillFromServer(document, 200, Untouched()).TraceFields(), before);
    EXPECT_TRUE(ConfigEvents().empty());
    EXPECT_EQ(LogTexts("warning").size(), 1u);
    EXPECT_FALSE(eng.failure().has_value());
  }
}

// The bundled document is the publisher's player-friendly policy: no interstitial at the level,
// pause and exit buttons nor after a failure (the failed panel and the extra-time offer), and no
// banner over play; everything else as a record's defaults.
TEST_F(ServerIntegrationManagerTest, TheBundledDocumentIsThePlayerFriendlyPolicy) {
  const auto path =
      std::filesystem::path(HIDEAWAY_SOURCE_DIR) / "assets" / ServerIntegrationManager::kBundledConfigPath;
  const MonetizationData filled = Fill(engine::FileUrl(path), Untouched());
  MonetizationData expected;
  expected.LevelBtnInt = false;
  expected.PauseBtnInt = false;
  expected.ExitBtnInt = false;
  expected.FailInt = false;
  expected.GamePlayB = false;
  EXPECT_EQ(filled.TraceFields(), expected.TraceFields());
  EXPECT_TRUE(filled.PlayBtnInt && filled.HomeBtnInt && filled.CompleteInt);
  EXPECT_FALSE(filled.FailInt);
  EXPECT_TRUE(LogTexts("warning").empty());

  // Every key present with a recognised text, so no value comes from a fall-back.
  const std::string text = engine::HttpClient(eng.log).Get(engine::FileUrl(path));
  const Json document = Json::parse(text);
  const Json defaults = MonetizationData{}.TraceFields();
  const auto keys = KeyNames();
  EXPECT_EQ(document.size(), keys.size());
  for (const auto& key : keys) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(document.contains(key) && document[key].is_string());
    const std::string value = document[key];
    if (defaults.at(key).is_number()) {
      EXPECT_NE(ServerIntegrationManager::PrioritySetFromServer(value, -1), -1) << value;
    } else {
      EXPECT_TRUE(value == "true" || value == "false") << value;
    }
  }
}

}  // namespace
