#include "platform/analytics/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/system/DebugLog.h"
#include "platform/system/SystemClock.h"
#include "platform/trace/Trace.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsSdkTest : public ::testing::Test {
 protected:
  std::vector<Json> LogLines(const std::string& level) const {
    std::vector<Json> lines;
    for (const auto& line : trace->Events("log"))
      if (line["level"] == level) lines.push_back(line);
    return lines;
  }

  // Events carry the device clock, which scripts may move: a clock set far from now shows it.
  AnalyticsSdkTest() { clock.SetTo(1'700'000'000); }
  std::int64_t UtcNow() const { return static_cast<std::int64_t>(clock.NowUtcSeconds()); }

  SystemClock clock;
  TempFolder folder;
  std::unique_ptr<Trace> trace = Trace::InMemory();
  DebugLog log{*trace, false};
  std::filesystem::path dataDir = folder.Path() / "not" / "made" / "yet";
};

TEST_F(AnalyticsSdkTest, EventsFromTwoInstancesAreAppendedOneLineEach) {
  const std::int64_t before = UtcNow();
  AnalyticsSdk first(dataDir, clock, *trace, log);
  first.Initialize();
  first.AddProgressionEvent(ProgressionStatus::Start, "Main_Menu");
  AnalyticsSdk second(dataDir, clock, *trace, log);
  second.Initialize();
  second.AddProgressionEvent(ProgressionStatus::Complete, "Mode0", "Level4Completed");
  first.AddProgressionEvent(ProgressionStatus::Fail, "Mode0", "Level5");
  const std::int64_t after = UtcNow();

  const auto lines = Lines(dataDir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  const std::vector<std::vector<std::string>> expected = {
      {"start", "Main_Menu"}, {"complete", "Mode0", "Level4Completed"}, {"fail", "Mode0", "Level5"}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Json line = Json::parse(lines[i]);
    std::vector<std::string> names;
    for (const auto& [name, value] : line.items()) names.push_back(name);
    const bool hasP2 = expected[i].size() == 3;
    const std::vector<std::string> order =
        hasP2 ? std::vector<std::string>{"status", "p1", "p2", "utc"} : std::vector<std::string>{"status", "p1", "utc"};
    EXPECT_EQ(names, order) << lines[i];
    EXPECT_EQ(line["status"], expected[i][0]);
    EXPECT_EQ(line["p1"], expected[i][1]);
    if (hasP2) {
      EXPECT_EQ(line["p2"], expected[i][2]);
    }
    ASSERT_TRUE(line["utc"].is_number_integer()) << lines[i];
    EXPECT_GE(line["utc"].get<std::int64_t>(), before);
    EXPECT_LE(line["utc"].get<std::int64_t>(), after);
  }
  EXPECT_EQ(LogLines("info").size(), 2u);
  EXPECT_TRUE(LogLines("warning").empty());
}

TEST_F(AnalyticsSdkTest, TraceCarriesStatusAndNames) {
  AnalyticsSdk sdk(dataDir, clock, *trace, log);
  sdk.Initialize();
  sdk.AddProgressionEvent(ProgressionStatus::Start, "Main_Menu");
  sdk.AddProgressionEvent(ProgressionStatus::Complete, "Mode0", "Level4Completed");

  const auto events = trace->Events("analytics");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["status"], "start");
  EXPECT_EQ(events[0]["p1"], "Main_Menu");
  EXPECT_FALSE(events[0].contains("p2"));
  EXPECT_EQ(events[1]["status"], "complete");
  EXPECT_EQ(events[1]["p1"], "Mode0");
  EXPECT_EQ(events[1]["p2"], "Level4Completed");
}

TEST_F(AnalyticsSdkTest, EventsBeforeInitializeAreDroppedWithAWarning) {
  AnalyticsSdk sdk(dataDir, clock, *trace, log);
  sdk.AddProgressionEvent(ProgressionStatus::Start, "Main_Menu");
  EXPECT_FALSE(std::filesystem::exists(dataDir / "analytics.jsonl"));
  EXPECT_TRUE(trace->Events("analytics").empty());
  EXPECT_EQ(LogLines("warning").size(), 1u);

  sdk.Initialize();
  EXPECT_TRUE(sdk.IsInitialized());
  sdk.AddProgressionEvent(ProgressionStatus::Start, "Level1");
  const auto lines = Lines(dataDir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Json::parse(lines[0])["p1"], "Level1");
}

TEST_F(AnalyticsSdkTest, WriteFailureWarnsAndTheGameGoesOn) {
  std::ofstream(folder.Path() / "blocker") << "a file where the data folder should be";
  AnalyticsSdk sdk(folder.Path() / "blocker", clock, *trace, log);
  sdk.Initialize();
  sdk.AddProgressionEvent(ProgressionStatus::Start, "Main_Menu");
  sdk.AddProgressionEvent(ProgressionStatus::Fail, "Mode0", "Level2");

  EXPECT_EQ(LogLines("warning").size(), 2u);
  EXPECT_EQ(trace->Events("analytics").size(), 2u);  // the event still happened in the game
}

// A link planted where the log goes would have the game append to whatever it names.
TEST_F(AnalyticsSdkTest, TheLogIsNeverWrittenThroughALink) {
  std::filesystem::create_directories(dataDir);
  const std::filesystem::path elsewhere = folder.Path() / "elsewhere.txt";
  std::ofstream(elsewhere) << "someone's file\n";
  std::filesystem::create_symlink(elsewhere, dataDir / "analytics.jsonl");
  AnalyticsSdk sdk(dataDir, clock, *trace, log);
  sdk.Initialize();
  sdk.AddProgressionEvent(ProgressionStatus::Start, "Main_Menu");
  EXPECT_EQ(Lines(elsewhere), std::vector<std::string>{"someone's file"});
  ASSERT_EQ(LogLines("warning").size(), 1u);
  EXPECT_NE(LogLines("warning")[0]["text"].get<std::string>().find("a link"), std::string::npos);
}

}  // namespace
}  // namespace engine
