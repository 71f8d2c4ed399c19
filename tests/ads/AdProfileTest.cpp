// The simulator's profile and its fill draws.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/ads/AdSimulator.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "support/TempFolder.h"

namespace {

TEST(AdProfileTest, ReadsEntriesOverTheDefaultAndKeepsValuesInRange) {
  const engine::AdProfile p = engine::AdProfile::Parse(
      R"({"threads": 8, "lockstep": false, "default": {"fill": 0.5, "latency": 1},
          "ids": {"a": {"fill": 3, "latency": -2}, "b": {"refresh": 30}}})");
  EXPECT_EQ(p.threads(), 8);
  EXPECT_FALSE(p.lockstep());
  // A fill of 3 comes down to 1 and a latency of -2 comes up to 0: fill is a probability and a
  // delay cannot be negative.
  EXPECT_DOUBLE_EQ(p.For("a").fill, 1.0);
  EXPECT_DOUBLE_EQ(p.For("a").latency, 0.0);
  EXPECT_DOUBLE_EQ(p.For("b").fill, 0.5) << "an entry starts from the default";
  EXPECT_DOUBLE_EQ(p.For("b").refresh, 30);
  EXPECT_DOUBLE_EQ(p.For("unnamed").latency, 1);
}

// Values that would crawl the game (a view reloading every frame, a load that never comes) are held
// within bounds; 0 still means a view that never reloads by itself.
TEST(AdProfileTest, RefreshAndLatencyAreHeldWithinBounds) {
  struct Case {
    const char* entry;
    double latency, refresh;
  };
  for (const Case& c : {Case{R"({"refresh": 1e-300})", 0.2, 1.0}, Case{R"({"refresh": 0})", 0.2, 0.0},
                        Case{R"({"refresh": 1e300, "latency": 1e300})", 600.0, 600.0},
                        Case{R"({"refresh": 30, "latency": 1.5})", 1.5, 30.0}}) {
    const engine::AdProfile p = engine::AdProfile::Parse(std::string(R"({"ids": {"a": )") + c.entry + "}}");
    EXPECT_DOUBLE_EQ(p.For("a").latency, c.latency) << c.entry;
    EXPECT_DOUBLE_EQ(p.For("a").refresh, c.refresh) << c.entry;
  }
}

TEST(AdProfileTest, AnUnreadableFileWarnsAndEveryAdFills) {
  // A document of 10 MB (nested, as a hostile one would be) is refused before it is parsed.
  const std::string huge = std::string(5 << 20, '[') + std::string(5 << 20, ']');
  for (const std::string& text : {std::string("not json"), std::string("[1, 2]"), std::string(R"({"ids": {"a": 5}})"),
                                  std::string(R"({"ids": []})"), huge}) {
    testing_support::TempFolder folder;
    std::ofstream(folder.Path() / engine::AdProfile::kFileName) << text;
    const auto trace = engine::Trace::InMemory();
    engine::DebugLog log(*trace, false);
    const engine::AdProfile p = engine::AdProfile::Load(folder.Path(), log);
    EXPECT_DOUBLE_EQ(p.For("a").fill, 1.0) << text.substr(0, 40);
    ASSERT_EQ(trace->Events("log").size(), 1u) << text.substr(0, 40);
    EXPECT_EQ(trace->Events("log")[0]["level"], "warning");
  }
}

// The same seed gives the same fills, so a run can be repeated; sample ids fill whatever happens.
TEST(AdProfileTest, FillDrawsFollowTheSeedAndSampleIdsAlwaysFill) {
  testing_support::TempFolder folder;
  std::ofstream(folder.Path() / engine::AdProfile::kFileName) << R"({"default": {"fill": 0.5}})";
  // Builds a whole engine for each call, so two calls share only the profile file and differ only
  // by the seed.
  const auto draws = [&](std::uint64_t seed) {
    engine::Trace trace;
    engine::EngineConfig config;
    config.dataDir = folder.Path();
    config.seed = seed;
    config.echoLog = false;
    engine::Engine e(config, trace);
    engine::Services services(e, engine::ServicesFor(config));
    std::vector<bool> fills;
    for (int i = 0; i < 64; ++i) fills.push_back(e.services().ads.Plan("unit").fills);
    // At a fill of 0.5, sixteen fills in a row would come up by chance about once in 65,536 runs,
    // so this shows that the sample id bypasses the draw.
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(e.services().ads.Plan("ca-app-pub-3940256099942544/1033173712").fills);
    return fills;
  };
  const auto first = draws(5);
  EXPECT_EQ(draws(5), first);
  EXPECT_NE(draws(6), first);
  // Both outcomes must occur: a profile that was not read would fill all 64.
  EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

}  // namespace
