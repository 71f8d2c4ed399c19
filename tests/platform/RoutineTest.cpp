/*
 * Checks when coroutines started on a behaviour run, wait, resume and stop, by stepping an engine
 * one frame at a time. The routines write frame numbers or markers into a vector owned by the
 * test, which compares that list with the frames it expects. Ready() takes a probe object through
 * frame 1, so a routine started after it begins at time 0. Two parameterised suites cover the
 * kinds of wait and the ways of stopping; the remaining tests cover single rules such as errors
 * and inactive objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Routine.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Routines record the frame of each step they reach; -1 marks the end.
using Steps = std::vector<std::int64_t>;

// The wait is taken by value because a coroutine keeps its parameters in its own frame; a
// reference to the caller's temporary would dangle after the first suspension. The vector behind
// steps must outlive the routine.
template <class Wait>
Routine OneWait(const Engine* e, Steps* steps, Wait wait) {
  steps->push_back(e->time().frameCount);
  co_await wait;
  steps->push_back(e->time().frameCount);
  steps->push_back(-1);
}

Routine EveryFrame(const Engine* e, Steps* steps) {
  for (;;) {
    steps->push_back(e->time().frameCount);
    co_await NextFrame();
  }
}

Routine ThrowsAfter(const Engine* e, int waits, Steps* steps) {
  for (int i = 0; i < waits; ++i) co_await NextFrame();
  steps->push_back(e->time().frameCount);
  throw std::runtime_error("door jammed");
}

class RoutineTest : public EngineFixture {
 protected:
  // An object whose probe has run frame 1 (time 0).
  Probe& Ready(GameObject* parent = nullptr) {
    Probe& probe = AddProbe(eng.CreateObject("Runner", parent), "R");
    Frames(1);
    Take();
    return probe;
  }
  Steps steps;
};

// The first step is recorded before StartCoroutine returns, hence the 1 with no frame stepped. The
// routine is counted while it waits and leaves the count on frame 2, when its body ends.
TEST_F(RoutineTest, RunsToItsFirstWaitInsideStartCoroutine) {
  Probe& probe = Ready();
  probe.StartCoroutine(OneWait(&eng, &steps, NextFrame()));
  EXPECT_THAT(steps, ElementsAre(1));
  EXPECT_EQ(eng.routines().Count(), 1u);
  Frames(1);
  EXPECT_THAT(steps, ElementsAre(1, 2, -1));
  EXPECT_EQ(eng.routines().Count(), 0u);
}

struct WaitCase {
  const char* name;
  double timeScale;
  std::function<Routine(const Engine*, Steps*)> routine;
  std::int64_t resumeFrame;  // started on frame 1, which reads time 0
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes through WithParamInterface because EngineFixture already brings the test
// base class; TestWithParam would add a second one.
class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesOnTheFrameTheWaitEnds) {
  const WaitCase& c = GetParam();
  Probe& probe = Ready();
  eng.SetTimeScale(c.timeScale);
  probe.StartCoroutine(c.routine(&eng, &steps));
  // Stops one frame short of the expected resume to show the routine has not woken early. For
  // Seconds, 181 - 1 - 1 = 179 frames lead to frame 180; for NextFrame the count is 0.
  Frames(int(c.resumeFrame - frame() - 1));
  EXPECT_THAT(steps, ElementsAre(1));
  Frames(1);
  EXPECT_THAT(steps, ElementsAre(1, c.resumeFrame, -1));
}

// At 60 frames a second, frame n reads (n - 1) / 60 seconds at normal speed, so three seconds end
// on frame 181. At half scale a frame adds 1/120 of a second, which takes 360 frames and ends on
// 361. Realtime waits ignore the scale: 0.5 seconds is 30 frames, ending on 31 even with time
// almost stopped.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(
        WaitCase{"Seconds", 1.0, [](const Engine* e, Steps* s) { return OneWait(e, s, WaitForSeconds(3)); }, 181},
        WaitCase{"SecondsSlowed", 0.5, [](const Engine* e, Steps* s) { return OneWait(e, s, WaitForSeconds(3)); }, 361},
        WaitCase{"RealtimeSlowed", 0.5,
                 [](const Engine* e, Steps* s) { return OneWait(e, s, WaitForSecondsRealtime(3)); }, 181},
        WaitCase{"RealtimeNearlyStopped", 1e-7,
                 [](const Engine* e, Steps* s) { return OneWait(e, s, WaitForSecondsRealtime(0.5)); }, 31},
        WaitCase{"NextFrame", 1.0, [](const Engine* e, Steps* s) { return OneWait(e, s, NextFrame()); }, 2},
        WaitCase{"Until", 1.0,
                 [](const Engine* e, Steps* s) {
                   // Captures the engine pointer by value, since the condition is called on later
                   // frames, after the enclosing lambda has returned.
                   return OneWait(e, s, WaitUntil([e] { return e->time().frameCount >= 40; }));
                 },
                 40}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RoutineTest, NextFrameResumesExactlyOncePerFrame) {
  GameObject& object = eng.CreateObject("Runner");
  AddProbe(object, "R", [&](Probe& p) {
    p.onUpdate = [&](Probe& self) {
      if (self.engine().time().frameCount == 3) self.StartCoroutine(EveryFrame(&eng, &steps));
    };
  });
  Frames(8);
  EXPECT_THAT(steps, ElementsAre(3, 4, 5, 6, 7, 8));
}

TEST_F(RoutineTest, WaitUntilChecksOnceAFrameAndResumesTheFrameTheConditionHolds) {
  Probe& probe = Ready();
  bool open = false;
  int checks = 0;
  probe.StartCoroutine(OneWait(&eng, &steps, WaitUntil([&] {
    ++checks;
    return open;
  })));
  Frames(10);
  // Frames 2 to 11 give ten checks, so the condition is not tested when the wait begins on frame
  // 1. It turns true before frame 12, where the routine goes on.
  EXPECT_EQ(checks, 10);
  open = true;
  Frames(1);
  EXPECT_THAT(steps, ElementsAre(1, 12, -1));
}

struct StopCase {
  const char* name;
  std::function<void(Engine&, Probe&, GameObject& parent)> act;
  bool keepsRunning;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, StopsForGoodOrCarriesOn) {
  const StopCase& c = GetParam();
  GameObject& parent = eng.CreateObject("Parent");
  Probe& probe = Ready(&parent);
  probe.StartCoroutine(EveryFrame(&eng, &steps));
  Frames(2);
  c.act(eng, probe, parent);
  Frames(3);
  // The routine recorded 1 when started, then 2 and 3 before the act; the last three frames add 4,
  // 5 and 6 or nothing.
  if (c.keepsRunning) {
    EXPECT_THAT(steps, ElementsAre(1, 2, 3, 4, 5, 6));
  } else {
    EXPECT_THAT(steps, ElementsAre(1, 2, 3));
    EXPECT_EQ(eng.routines().Count(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stops, RoutineStopTest,
    ::testing::Values(
        StopCase{"Deactivated", [](Engine&, Probe& p, GameObject&) { p.gameObject().SetActive(false); }, false},
        // Back on before the next frame: the routine was stopped and does not come back.
        StopCase{"DeactivatedAndReactivated",
                 [](Engine&, Probe& p, GameObject&) {
                   p.gameObject().SetActive(false);
                   p.gameObject().SetActive(true);
                 },
                 false},
        StopCase{"ParentDeactivated",
                 [](Engine&, Probe&, GameObject& parent) {
                   parent.SetActive(false);
                   parent.SetActive(true);
                 },
                 false},
        StopCase{"Destroyed", [](Engine& e, Probe& p, GameObject&) { e.Destroy(p.gameObject()); }, false},
        StopCase{"ParentDestroyed", [](Engine& e, Probe&, GameObject& parent) { e.Destroy(parent); }, false},
        StopCase{"StopAllCoroutines", [](Engine&, Probe& p, GameObject&) { p.StopAllCoroutines(); }, false},
        StopCase{"BehaviourDisabled", [](Engine&, Probe& p, GameObject&) { p.SetEnabled(false); }, true}),
    [](const auto& test) { return std::string(test.param.name); });

// A stop from inside a routine ends it, also when it comes before the routine's first wait.
Routine StopsItself(Probe* p, Steps* s, int waitsBefore) {
  for (int i = 0; i < waitsBefore; ++i) co_await NextFrame();
  s->push_back(waitsBefore);
  // StopAllCoroutines returns to the running body, which goes on to its next co_await; a -1 in the
  // list would mean it was resumed from there.
  p->StopAllCoroutines();
  co_await NextFrame();
  s->push_back(-1);
}

Routine HidesItsObject(GameObject* object, Steps* s) {
  object->SetActive(false);
  co_await NextFrame();
  s->push_back(-1);
}

TEST_F(RoutineTest, StopFromInsideARoutineEndsItForGood) {
  Probe& probe = Ready();
  probe.StartCoroutine(StopsItself(&probe, &steps, 0));
  // Started after the first routine's stop, so that stop does not reach it. It records 2 on frame
  // 3 and then stops itself from a resumed step.
  probe.StartCoroutine(StopsItself(&probe, &steps, 2));
  Frames(4);
  EXPECT_THAT(steps, ElementsAre(0, 2));

  probe.StartCoroutine(HidesItsObject(&probe.gameObject(), &steps));
  probe.gameObject().SetActive(true);
  Frames(4);
  EXPECT_THAT(steps, ElementsAre(0, 2));
  EXPECT_EQ(eng.routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
  Probe& probe = Ready();
  probe.gameObject().SetActive(false);
  probe.StartCoroutine(EveryFrame(&eng, &steps));
  EXPECT_THAT(steps, IsEmpty());
  EXPECT_THAT(LogTexts("warning"), ElementsAre(HasSubstr("inactive")));
  probe.gameObject().SetActive(true);
  Frames(2);
  EXPECT_THAT(steps, IsEmpty());
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndOthersCarryOn) {
  Probe& probe = Ready();
  Steps others;
  // This one throws inside StartCoroutine on frame 1, the next on frame 3 after two waits. Neither
  // exception reaches the test, and the final count of 1 is the endless routine still waiting.
  probe.StartCoroutine(ThrowsAfter(&eng, 0, &steps));
  probe.StartCoroutine(ThrowsAfter(&eng, 2, &steps));
  probe.StartCoroutine(EveryFrame(&eng, &others));
  Frames(4);
  EXPECT_THAT(steps, ElementsAre(1, 3));
  EXPECT_THAT(LogTexts("error"), ElementsAre(HasSubstr("door jammed"), HasSubstr("door jammed")));
  EXPECT_THAT(others, ElementsAre(1, 2, 3, 4, 5));
  EXPECT_EQ(eng.routines().Count(), 1u);
}

}  // namespace
}  // namespace engine::testing_engine
