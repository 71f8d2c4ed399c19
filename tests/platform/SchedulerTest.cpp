/*
 * Checks calls scheduled by name on a probe: single, repeating, cancelled and unknown ones. Ready
 * puts the probe on frame 1 at time 0, and with 60 frames to a second a delay of d at time scale s
 * falls due on frame 1 + 60 * d / s. Tests step to just before or onto that frame, then look at
 * the probe's recorded frames or at the filtered call list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SchedulerTest : public EngineFixture {
 protected:
  // A probe on frame 1 (time 0), so delays count from zero.
  Probe& Ready(GameObject* object = nullptr) {
    Probe& probe = AddProbe(object ? *object : eng.CreateObject("Caller"), "P");
    Frames(1);
    // Discards the start-up calls so that later lists hold only what the test caused.
    Take();
    return probe;
  }
  // Take() empties the record, so each use returns just the calls since the previous one.
  std::vector<std::string> Pings() {
    std::vector<std::string> out;
    for (auto& c : Take())
      if (c.ends_with("Ping") || c.ends_with("Pong")) out.push_back(c);
    return out;
  }
};

struct DelayCase {
  double delay;
  double timeScale;
  std::int64_t frame;  // frame 1 reads time 0
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of DelayCase.
void PrintTo(const DelayCase& c, std::ostream* os) {
  *os << c.delay << " s at time scale " << c.timeScale << " -> frame " << c.frame;
}

class InvokeDelayTest : public SchedulerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(InvokeDelayTest, RunsOnTheFrameWhoseGameTimeReachesTheDelay) {
  const DelayCase c = GetParam();
  Probe& probe = Ready();
  eng.SetTimeScale(c.timeScale);
  probe.Invoke("Ping", c.delay);
  EXPECT_TRUE(probe.IsInvoking("Ping"));
  // Stops one frame short: for frame 181, from frame 1, this steps 179 frames to frame 180.
  Frames(int(c.frame - frame() - 1));
  EXPECT_THAT(probe.pingFrames, IsEmpty());
  Frames(1);
  EXPECT_THAT(probe.pingFrames, ElementsAre(c.frame));
  EXPECT_FALSE(probe.IsInvoking("Ping"));
  Frames(200);
  EXPECT_EQ(probe.pingFrames.size(), 1u);
}

// For example, 3 s at half speed needs 6 s of frames, 360 of them after frame 1, hence frame 361.
INSTANTIATE_TEST_SUITE_P(Delays, InvokeDelayTest,
                         ::testing::Values(DelayCase{3.0, 1.0, 181}, DelayCase{2.0, 1.0, 121}, DelayCase{0.5, 1.0, 31},
                                           DelayCase{3.0, 0.5, 361}, DelayCase{1.0, 2.0, 31}));

TEST_F(SchedulerTest, RepeatingCallRunsOnEveryPeriodUntilCancelled) {
  Probe& probe = Ready();
  probe.InvokeRepeating("Ping", 1.0, 0.5);
  Frames(150);  // up to frame 151, time 2.5
  EXPECT_THAT(probe.pingFrames, ElementsAre(61, 91, 121, 151));
  EXPECT_TRUE(probe.IsInvoking("Ping"));

  probe.CancelInvoke("Ping");
  EXPECT_FALSE(probe.IsInvoking("Ping"));
  Frames(120);
  EXPECT_EQ(probe.pingFrames.size(), 4u);
}

TEST_F(SchedulerTest, RepeatingCallCanCancelItselfFromItsOwnRun) {
  Probe& probe = Ready();
  probe.onPing = [](Probe& self) {
    if (self.pingFrames.size() == 2) self.CancelInvoke("Ping");
  };
  probe.InvokeRepeating("Ping", 0.0, 0.25);
  Frames(120);
  // A zero delay still waits for the next frame, 2. The second run is due at 0.25 s, frame 1 + 15
  // = 16, so the period counts from the due time and not from the late first run.
  EXPECT_THAT(probe.pingFrames, ElementsAre(2, 16));
}

TEST_F(SchedulerTest, CancelByNameLeavesOtherNamesAndCancelAllEndsEverything) {
  Probe& probe = Ready();
  probe.Invoke("Ping", 1.0);
  probe.Invoke("Pong", 1.0);
  probe.CancelInvoke("Ping");
  EXPECT_FALSE(probe.IsInvoking("Ping"));
  EXPECT_TRUE(probe.IsInvoking("Pong"));
  Frames(60);
  EXPECT_THAT(Pings(), ElementsAre("P.Pong"));

  probe.Invoke("Ping", 1.0);
  probe.InvokeRepeating("Pong", 0.5, 0.5);
  probe.CancelInvoke();
  EXPECT_FALSE(probe.IsInvoking("Ping"));
  EXPECT_FALSE(probe.IsInvoking("Pong"));
  Frames(120);
  EXPECT_THAT(Pings(), IsEmpty());
}

TEST_F(SchedulerTest, CallsKeepRunningWhileInactiveAndEndWithDestruction) {
  GameObject& object = eng.CreateObject("Caller");
  Probe& probe = Ready(&object);
  probe.Invoke("Ping", 0.5);
  probe.InvokeRepeating("Pong", 0.5, 0.5);
  object.SetActive(false);
  Frames(30);
  EXPECT_THAT(Pings(), ElementsAre("P.Ping", "P.Pong"));

  eng.Destroy(object);
  // Destroy ends the repeating call at once, before another frame runs.
  EXPECT_FALSE(probe.IsInvoking("Pong"));
  Frames(120);
  EXPECT_THAT(Pings(), IsEmpty());
}

TEST_F(SchedulerTest, UnknownOperationWarnsAndLeavesOtherCallsRunning) {
  Probe& probe = Ready();
  // An unknown name is accepted here; the warning appears only when the call falls due, on frame
  // 31.
  probe.Invoke("NoSuchStep", 0.5);
  probe.Invoke("Ping", 0.5);
  Frames(29);
  EXPECT_THAT(LogTexts("warning"), IsEmpty());
  Frames(1);
  EXPECT_THAT(LogTexts("warning"), ElementsAre(::testing::HasSubstr("NoSuchStep")));
  EXPECT_THAT(probe.pingFrames, ElementsAre(31));
  Frames(60);
  EXPECT_EQ(LogTexts("warning").size(), 1u);
}

}  // namespace
}  // namespace engine::testing_engine
