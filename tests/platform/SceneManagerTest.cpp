/*
 * Checks how scenes are swapped, both by a plain load and by a background load whose preparation
 * runs on another thread. A registered scene is a pair: an optional preparation step, and a
 * builder that receives the prepared data and creates the scene's objects. The tests step frames
 * on the main thread and then look at the active scene, the probes' recorded calls and the scene
 * events in the trace. The Cellar scene's preparation blocks until Open() is called, which lets a
 * test hold a load half-way for as long as it needs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneManagerTest : public EngineFixture {
 protected:
  SceneManagerTest() {
    for (const char* name : {"Hall", "Yard"}) {
      eng.scenes.Register(name, {nullptr, [this, name](Engine& e, const std::shared_ptr<void>&) {
                                   AddProbe(e.CreateObject(std::string(name) + "Root"), name);
                                 }});
    }
    // Its preparation waits for the test to let it finish.
    eng.scenes.Register("Cellar", {[shared = worker](const PrepareProgress& report) -> std::shared_ptr<void> {
                                     // The lambda holds its own share of Worker rather than the
                                     // fixture pointer, so its state stays valid if the fixture
                                     // goes first. The thread id is stored before the report, so
                                     // it is set by the time a test sees that progress.
                                     shared->thread = std::this_thread::get_id();
                                     report(0.5f);
                                     // Blocks while open is false and returns at once if it is
                                     // already true, as when a test calls Open() before loading.
                                     shared->open.wait(false);
                                     return std::make_shared<int>(42);
                                   },
                                   [this](Engine& e, const std::shared_ptr<void>& prepared) {
                                     // Tells three outcomes apart: 42 when the prepared value
                                     // arrived, -1 when the builder got none, 0 when it did not
                                     // run.
                                     builtWith = prepared ? *std::static_pointer_cast<int>(prepared) : -1;
                                     AddProbe(e.CreateObject("CellarRoot"), "Cellar");
                                   }});
  }
  ~SceneManagerTest() override { Open(); }  // a failed test must not leave the worker waiting

  void Open() {
    // The value has to change before the notify: a waiter that wakes and still reads false goes
    // back to waiting.
    worker->open.store(true);
    worker->open.notify_all();
  }
  // Steps frames until the main thread has seen the background work report at least `progress`.
  void AwaitProgress(float progress) {
    // The spin limit turns a load that makes no progress into a failed check instead of a hang.
    // ASSERT_GE leaves just this helper, so the calling test carries on after a failure.
    for (long spins = 0; op->progress() < progress && spins < 10'000'000; ++spins) {
      std::this_thread::yield();
      Frames(1);
    }
    ASSERT_GE(op->progress(), progress);
  }
  std::vector<std::string> SceneEvents() const {
    std::vector<std::string> names;
    for (const auto& e : trace->Events("scene")) names.push_back(e["name"].get<std::string>());
    return names;
  }

  // Shared with the worker, which may outlive the fixture's own members by a moment.
  struct Worker {
    std::atomic<bool> open{false};
    std::thread::id thread;
  };
  std::shared_ptr<Worker> worker = std::make_shared<Worker>();
  int builtWith = 0;
  std::shared_ptr<AsyncOperation> op;
};

TEST_F(SceneManagerTest, UnregisteredSceneIsRefusedAndNothingLoads) {
  EXPECT_FALSE(eng.scenes.LoadScene("Attic"));
  EXPECT_EQ(eng.scenes.LoadSceneAsync("Attic"), nullptr);
  Frames(2);
  EXPECT_THAT(SceneEvents(), IsEmpty());
  EXPECT_EQ(eng.scenes.activeScene(), "");
}

TEST_F(SceneManagerTest, LoadHappensAtTheNextFrameReplacingTheOldSceneAndStartingTheNewOne) {
  ASSERT_TRUE(eng.scenes.LoadScene("Hall"));
  // LoadScene has only booked the load: until a frame runs there is no object and no recorded
  // call.
  EXPECT_EQ(eng.FindByPath("HallRoot"), nullptr);
  EXPECT_THAT(calls, IsEmpty());
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("Hall.Awake", "Hall.OnEnable", "Hall.Start", "Hall.Update"));

  // Starts at a value the check does not expect, so a Start that did not run shows up as 99 rather
  // than passing.
  std::size_t sceneEventsAtStart = 99;
  GameObject& kept = eng.CreateObject("Kept");
  eng.DontDestroyOnLoad(kept);
  AddProbe(kept, "Kept");
  Frames(2);
  Take();
  ASSERT_TRUE(eng.scenes.LoadScene("Yard"));
  Frames(1);
  GameObject* yard = eng.FindByPath("YardRoot");
  ASSERT_NE(yard, nullptr);
  EXPECT_EQ(eng.FindByPath("HallRoot"), nullptr);
  EXPECT_EQ(eng.scenes.activeScene(), "Yard");
  // Kept shows neither OnDisable nor OnDestroy, since it was marked to survive the load. The old
  // scene is torn down before the new one wakes.
  EXPECT_THAT(Take(), ElementsAre("Hall.OnDisable", "Hall.OnDestroy", "Yard.Awake", "Yard.OnEnable", "Yard.Start",
                                  "Kept.Update", "Yard.Update"));

  // The scene event comes after the new scene's start-up steps, on the frame of the load.
  eng.scenes.Register("Porch", {nullptr, [&](Engine& e, const std::shared_ptr<void>&) {
                                  AddProbe(e.CreateObject("PorchRoot"), "Porch", [&](Probe& p) {
                                    p.onStart = [&](Probe&) { sceneEventsAtStart = trace->Events("scene").size(); };
                                  });
                                }});
  eng.scenes.LoadScene("Porch");
  Frames(1);
  // Two events, Hall and Yard, mean that Porch's own event was not yet written when its Start ran.
  EXPECT_EQ(sceneEventsAtStart, 2u);
  EXPECT_THAT(SceneEvents(), ElementsAre("Hall", "Yard", "Porch"));
  EXPECT_EQ(trace->Events("scene").back()["f"], frame());
}

TEST_F(SceneManagerTest, BackgroundLoadPreparesOffThreadHoldsAtNinetyPercentAndActivatesWhenAllowed) {
  eng.scenes.LoadScene("Hall");
  Frames(1);
  op = eng.scenes.LoadSceneAsync("Cellar");
  ASSERT_NE(op, nullptr);
  op->allowSceneActivation = false;

  AwaitProgress(0.4f);
  EXPECT_NE(worker->thread, std::this_thread::get_id());
  Frames(5);
  // Preparation fills the first nine tenths: the reported 0.5 shows as 0.5 * 0.9 = 0.45, and a
  // finished one as 0.9 until activation is allowed.
  EXPECT_NEAR(op->progress(), 0.45f, 1e-6f);
  EXPECT_FALSE(op->isDone());

  Open();
  AwaitProgress(0.9f);
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    ASSERT_FLOAT_EQ(op->progress(), 0.9f);
  }
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(eng.scenes.activeScene(), "Hall");
  EXPECT_NE(eng.FindByPath("HallRoot"), nullptr);
  Take();

  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(eng.scenes.activeScene(), "Cellar");
  EXPECT_EQ(builtWith, 42);
  EXPECT_EQ(eng.FindByPath("HallRoot"), nullptr);
  EXPECT_THAT(Take(), ElementsAre("Hall.OnDisable", "Hall.OnDestroy", "Cellar.Awake", "Cellar.OnEnable", "Cellar.Start",
                                  "Cellar.Update"));
  EXPECT_THAT(SceneEvents(), ElementsAre("Hall", "Cellar"));
}

TEST_F(SceneManagerTest, SeenByStepsALoadTakesOneReportAFrameWhateverTheWorkersPace) {
  // The same reports, from a worker far ahead of the frames and from one far behind them.
  for (const bool slowWorker : {false, true}) {
    SCOPED_TRACE(slowWorker ? "slow worker" : "fast worker");
    auto reported = std::make_shared<std::atomic<bool>>(false);
    eng.scenes.Register("Loft", {[reported, slowWorker](const PrepareProgress& report) -> std::shared_ptr<void> {
                                   for (const float p : {0.2f, 0.4f, 0.6f}) {
                                     if (slowWorker) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                     report(p);
                                   }
                                   reported->store(true);
                                   return nullptr;
                                 },
                                 [](Engine&, const std::shared_ptr<void>&) {}});
    eng.scenes.ObserveLoadsBySteps(true);
    op = eng.scenes.LoadSceneAsync("Loft");
    op->allowSceneActivation = false;
    // The fast case lets the worker make its three reports before the first frame; the slow case
    // goes straight on, with 20 ms before each report.
    if (!slowWorker)
      while (!reported->load()) std::this_thread::yield();
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
      Frames(1);
      seen.push_back(op->progress());
    }
    // The reports 0.2, 0.4 and 0.6 scale by 0.9 to 0.18, 0.36 and 0.54, one per frame; the fourth
    // frame shows the finished preparation and the fifth holds there.
    EXPECT_THAT(seen, ElementsAre(::testing::FloatEq(0.18f), ::testing::FloatEq(0.36f), ::testing::FloatEq(0.54f),
                                  ::testing::FloatEq(0.9f), ::testing::FloatEq(0.9f)));
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(eng.scenes.activeScene(), "Loft");
  }
}

TEST_F(SceneManagerTest, SingleLoadReplacesAPendingBackgroundLoad) {
  Open();
  op = eng.scenes.LoadSceneAsync("Cellar");
  op->allowSceneActivation = false;
  AwaitProgress(0.9f);
  Frames(1);
  eng.scenes.LoadScene("Yard");
  Frames(1);
  // Allowing activation after the replacement must have no effect: five frames later Yard is still
  // active and Cellar's builder has not run.
  op->allowSceneActivation = true;
  Frames(5);
  EXPECT_EQ(eng.scenes.activeScene(), "Yard");
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(eng.FindByPath("CellarRoot"), nullptr);
  EXPECT_EQ(builtWith, 0);
  EXPECT_THAT(SceneEvents(), ElementsAre("Yard"));
}

// A preparation stuck (in a read that never returns) holds nothing up: the operation let go of
// and a single load over it go on at once, and the exit's wait is bounded; once the worker ends,
// the wait sees it.
TEST_F(SceneManagerTest, AStuckPreparationNeverHoldsTheMainThreadAndTheExitWaitsForItOnlySoLong) {
  op = eng.scenes.LoadSceneAsync("Cellar");
  AwaitProgress(0.4f);
  op.reset();
  eng.scenes.LoadScene("Yard");
  Frames(2);
  EXPECT_EQ(eng.scenes.activeScene(), "Yard");
  // The worker is still blocked on open, so this wait times out. After Open() the 30 seconds are
  // an upper limit that leaves room for a slow machine.
  EXPECT_FALSE(eng.scenes.FinishLoads(std::chrono::milliseconds(50)));
  Open();
  EXPECT_TRUE(eng.scenes.FinishLoads(std::chrono::seconds(30)));
  EXPECT_EQ(builtWith, 0) << "a load given up is never built";
}

}  // namespace
}  // namespace engine::testing_engine
