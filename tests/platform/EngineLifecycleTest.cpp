/*
 * Pins down when and in what order the engine calls the lifecycle methods of behaviours. Most
 * tests attach probes that add entries such as "A.Awake" to one shared list, step frames and
 * compare the list; Take returns the entries and empties it, so a bare Take drops the set-up
 * calls. Awake and OnEnable come on activation, Start and Update within frames, and the calls for
 * a destroyed object at the end of a frame. A scene build or prefab copy holds the first two back
 * until it is complete. The last tests cover game time and object look-ups.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = EngineFixture;

TEST_F(LifecycleTest, ActiveObjectAwakesInsideAddComponentAndStartsBeforeItsFirstUpdate) {
  GameObject& object = eng.CreateObject("A");
  AddProbe(object, "A");
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));

  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("A.Start", "A.Update"));
  Frames(2);
  EXPECT_THAT(Take(), ElementsAre("A.Update", "A.Update"));
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsInTheNextFramesStartUpPhase) {
  GameObject& a = eng.CreateObject("A");
  GameObject& b = eng.CreateObject("B");
  AddProbe(a, "A", [&](Probe& p) {
    p.onUpdate = [&](Probe& self) {
      // In frame 2 A has already had its start-up, so B gets Awake and OnEnable on the spot, while
      // its Start waits for frame 3.
      if (self.engine().time().frameCount == 2) AddProbe(b, "B");
    };
  });
  Frames(2);
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.Update", "B.Awake", "B.OnEnable"));
  Frames(1);
  // Start-up steps run before any frame step, whichever object comes first.
  EXPECT_THAT(Take(), ElementsAre("B.Start", "A.Update", "B.Update"));
}

TEST_F(LifecycleTest, ObjectInactiveFromTheStartGetsNothingUntilActivated) {
  GameObject& object = eng.CreateObject("A");
  // Must come before AddProbe: on an active object the probe would awake inside that call.
  object.SetActive(false);
  AddProbe(object, "A");
  Frames(3);
  EXPECT_THAT(Take(), IsEmpty());

  object.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("A.Start", "A.Update"));
}

TEST_F(LifecycleTest, ParentActivationDrivesChildrenWithoutRepeatingAwakeOrStart) {
  GameObject& parent = eng.CreateObject("P");
  GameObject& child = eng.CreateObject("C", &parent);
  GameObject& hidden = eng.CreateObject("H", &parent);
  hidden.SetActive(false);
  AddProbe(child, "C");
  AddProbe(hidden, "H");
  Frames(1);
  Take();

  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag is untouched by its parent, which is how it comes back when the parent
  // does.
  EXPECT_TRUE(child.activeSelf());
  Frames(2);
  EXPECT_THAT(Take(), ElementsAre("C.OnDisable"));

  parent.SetActive(true);
  Frames(1);
  // The child that is inactive itself stays silent through its parent's changes.
  EXPECT_THAT(Take(), ElementsAre("C.OnEnable", "C.Update"));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButNeitherStartsNorUpdatesUntilEnabled) {
  GameObject& object = eng.CreateObject("A");
  // The object is inactive while the probe is added, so that the probe can be disabled before its
  // Awake is due.
  object.SetActive(false);
  Probe& probe = AddProbe(object, "A");
  probe.SetEnabled(false);
  object.SetActive(true);
  Frames(2);
  // Awake depends on the object being active; OnEnable, Start and Update also need the behaviour
  // to be enabled.
  EXPECT_THAT(Take(), ElementsAre("A.Awake"));

  probe.SetEnabled(true);
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("A.OnEnable", "A.Start", "A.Update"));

  probe.SetEnabled(false);
  Frames(1);
  probe.SetEnabled(true);
  // The frame spent disabled adds no Update, and none is stepped after enabling, so only the two
  // switches show.
  EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "A.OnEnable"));
}

TEST_F(LifecycleTest, DestroyedObjectAndItsChildrenStopUpdatingAndGetOnDestroyAtTheEndOfTheFrame) {
  GameObject& parent = eng.CreateObject("P");
  GameObject& child = eng.CreateObject("C", &parent);
  AddProbe(parent, "P");
  AddProbe(child, "C");
  Frames(1);
  Take();

  eng.Destroy(parent);
  // The mark reaches the children at once, while the callbacks wait for the end of the frame.
  // Neither probe updates in that frame.
  EXPECT_TRUE(child.IsDestroyed());
  EXPECT_THAT(Take(), IsEmpty());
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("P.OnDisable", "P.OnDestroy", "C.OnDisable", "C.OnDestroy"));
  EXPECT_EQ(eng.FindByPath("P"), nullptr);
  EXPECT_EQ(eng.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ObjectDestroyedFromOnDestroyStillGetsItsOwnOnDestroy) {
  GameObject& first = eng.CreateObject("First");
  GameObject& second = eng.CreateObject("Second");
  // A probe that destroys another object from its own OnDestroy, while the engine is already
  // clearing up at the end of a frame.
  struct Chain : Probe {
    GameObject* next = nullptr;
    void OnDestroy() override {
      // Called first so that this object's entry is logged before the next one is destroyed.
      Probe::OnDestroy();
      if (next) engine().Destroy(*next);
    }
  };
  first.AddComponent<Chain>([&](Chain& c) {
    c.label = "First";
    // AddProbe is not used for this type, so the label and the shared list are set by hand.
    c.calls = &calls;
    c.next = &second;
  });
  AddProbe(second, "Second");
  Frames(1);
  Take();

  eng.Destroy(first);
  Frames(1);
  // Second still updates, as it is destroyed only after the updates, and its clean-up is finished
  // within the same frame.
  EXPECT_THAT(Take(), ElementsAre("Second.Update", "First.OnDisable", "First.OnDestroy", "Second.OnDisable",
                                  "Second.OnDestroy"));
  EXPECT_EQ(eng.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, SceneBuildDefersCreationStepsUntilTheWholeSceneExists) {
  bool sawLaterObject = false;
  eng.BuildScene([&] {
    GameObject& a = eng.CreateObject("A");
    // A is created first and looks for an object created later, so it finds it only if Awake waits
    // for the end of the build.
    AddProbe(a, "A",
             [&](Probe& p) { p.onAwake = [&](Probe&) { sawLaterObject = eng.FindByPath("B/Child") != nullptr; }; });
    GameObject& b = eng.CreateObject("B");
    AddProbe(b, "B");
    AddProbe(eng.CreateObject("Child", &b), "Child");
    AddProbe(eng.CreateObject("D"), "D");
    // Reads the list directly, inside the build, to show that nothing has run yet.
    EXPECT_THAT(calls, IsEmpty());
  });
  EXPECT_TRUE(sawLaterObject);
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "Child.Awake", "Child.OnEnable",
                                  "D.Awake", "D.OnEnable"));
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("A.Start", "B.Start", "Child.Start", "D.Start", "A.Update", "B.Update",
                                  "Child.Update", "D.Update"));
}

TEST_F(LifecycleTest, ChildAttachedToALaterParentDuringABuildWakesAfterItsParent) {
  eng.BuildScene([&] {
    GameObject& child = eng.CreateObject("Child");
    AddProbe(child, "Child");
    GameObject& parent = eng.CreateObject("Parent");
    AddProbe(parent, "Parent");
    // Child is the older object, but after this the wake-up order follows the hierarchy: parent
    // first, then child.
    child.transform().SetParent(&parent.transform());
  });
  EXPECT_THAT(Take(), ElementsAre("Parent.Awake", "Parent.OnEnable", "Child.Awake", "Child.OnEnable"));
}

TEST_F(LifecycleTest, ObjectLeftInactiveByTheBuildDoesNotAwake) {
  eng.BuildScene([&] {
    GameObject& shown = eng.CreateObject("Shown");
    AddProbe(shown, "Shown");
    GameObject& hidden = eng.CreateObject("Hidden");
    AddProbe(hidden, "Hidden");
    // Probes were added while the object was active, yet the build had not woken it, so the state
    // at the end of the build decides.
    hidden.SetActive(false);
  });
  Frames(1);
  EXPECT_THAT(Take(), ElementsAre("Shown.Awake", "Shown.OnEnable", "Shown.Start", "Shown.Update"));
}

TEST_F(LifecycleTest, PrefabCopyAwakesOnlyOnceItIsComplete) {
  const Prefab prefab{
      "Crate", [&](GameObject& root) {
        AddProbe(root, "Root", [&](Probe& p) {
          p.onAwake = [&](Probe& self) {
            // Runs within the root's Awake, so the entry lands between Root.Awake and
            // Root.OnEnable and tells whether the lid was already attached.
            calls.push_back(self.gameObject().transform().childCount() == 1 ? "child present" : "child missing");
          };
        });
        AddProbe(eng.CreateObject("Lid", &root), "Lid");
        EXPECT_THAT(calls, IsEmpty());
      }};
  // The quaternion takes w first, so 1, 0, 0, 0 means no rotation.
  GameObject& copy = eng.Instantiate(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(copy.name, "Crate(Clone)");
  EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
  EXPECT_THAT(Take(), ElementsAre("Root.Awake", "child present", "Root.OnEnable", "Lid.Awake", "Lid.OnEnable"));
}

TEST_F(LifecycleTest, ShutdownQuitsActiveBehavioursThenDestroysEverything) {
  GameObject& active = eng.CreateObject("On");
  AddProbe(active, "On");
  GameObject& inactive = eng.CreateObject("Off");
  AddProbe(inactive, "Off");
  Frames(1);
  inactive.SetActive(false);
  Take();

  eng.Shutdown();
  // Only the active object hears of the quit. Off had its OnDisable when it was switched off
  // before the Take, so it gets OnDestroy alone.
  EXPECT_THAT(Take(), ElementsAre("On.OnApplicationQuit", "On.OnDisable", "On.OnDestroy", "Off.OnDestroy"));
  EXPECT_EQ(eng.ObjectCount(), 0u);
  // A second call must be harmless: no callback is repeated.
  eng.Shutdown();
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(LifecycleTest, PauseReachesActiveBehavioursAndListeners) {
  GameObject& active = eng.CreateObject("On");
  AddProbe(active, "On");
  GameObject& inactive = eng.CreateObject("Off");
  AddProbe(inactive, "Off");
  // Off has had its Awake by now, so its silence below comes from being inactive, not from never
  // having been woken.
  inactive.SetActive(false);
  std::vector<bool> heard;
  eng.AddPauseListener([&](bool paused) { heard.push_back(paused); });
  Frames(1);
  Take();

  eng.SetApplicationPaused(true);
  eng.SetApplicationPaused(false);
  EXPECT_THAT(Take(), ElementsAre("On.Pause", "On.Resume"));
  EXPECT_THAT(heard, ElementsAre(true, false));
}

TEST_F(LifecycleTest, TimeScaleStretchesGameTimeButNotRealTime) {
  Frames(61);
  // 61 frames give 1.0 second, so the first frame adds no time and the other 60 add a sixtieth
  // each.
  EXPECT_NEAR(eng.time().time, 1.0, 1e-9);
  eng.SetTimeScale(0.5);
  Frames(60);
  EXPECT_NEAR(eng.time().deltaTime, kFrameSeconds / 2, 1e-12);
  EXPECT_NEAR(eng.time().unscaledDeltaTime, kFrameSeconds, 1e-12);
  // Sixty frames at half speed add 0.5 to the 1.0 before them, while real time goes on to 2.0.
  EXPECT_NEAR(eng.time().time, 1.5, 1e-9);
  EXPECT_NEAR(eng.time().unscaledTime, 2.0, 1e-9);

  const auto events = trace->Events("timescale");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["value"], 0.5);
  // The event carries the frame in which the scale was set, not the first frame that ran with it.
  EXPECT_EQ(events[0]["f"], 61);
}

// Look-ups by path and by type keep their lists between changes: each change to the hierarchy
// shows in the next look-up.
TEST_F(LifecycleTest, LookupsByPathAndTypeFollowEveryChangeOfTheHierarchy) {
  GameObject& hall = eng.CreateObject("Hall");
  GameObject& lamp = eng.CreateObject("Lamp", &hall);
  EXPECT_EQ(eng.FindByPath("Hall/Lamp"), &lamp);
  // Leading, doubled and trailing slashes are ignored.
  EXPECT_EQ(eng.FindByPath("/Hall//Lamp/"), &lamp);
  EXPECT_TRUE(eng.FindObjectsOfType<Probe>().empty());

  // Another root of the same name is looked into when the first lacks the child.
  GameObject& otherHall = eng.CreateObject("Hall");
  GameObject& rug = eng.CreateObject("Rug", &otherHall);
  EXPECT_EQ(eng.FindByPath("Hall/Rug"), &rug);
  // Detaching makes the lamp a root, so its old path must stop working as soon as the new one
  // starts.
  lamp.transform().SetParent(nullptr);
  EXPECT_EQ(eng.FindByPath("Lamp"), &lamp);
  EXPECT_EQ(eng.FindByPath("Hall/Lamp"), nullptr);
  rug.transform().SetParent(&hall.transform());
  EXPECT_EQ(eng.FindByPath("Hall/Rug"), &rug);

  Probe& first = AddProbe(lamp, "Lamp");
  Probe& second = AddProbe(hall, "Hall");
  // The lamp got its probe first, but the hall was created first and leads the list.
  EXPECT_THAT(eng.FindObjectsOfType<Probe>(), ElementsAre(&second, &first)) << "in the order the objects were made";
  hall.SetActive(false);
  EXPECT_THAT(eng.FindObjectsOfType<Probe>(), ElementsAre(&first)) << "on active objects";
  hall.SetActive(true);
  eng.Destroy(lamp);
  EXPECT_THAT(eng.FindObjectsOfType<Probe>(), ElementsAre(&second)) << "destroyed at once";
  EXPECT_EQ(eng.FindByPath("Lamp"), nullptr);
  Frames(1);
  EXPECT_THAT(eng.FindObjectsOfType<Probe>(), ElementsAre(&second));
  eng.Destroy(hall);
  Frames(1);
  EXPECT_TRUE(eng.FindObjectsOfType<Probe>().empty());
  // The rug was moved under this hall earlier, so it went with it; the other root of the same name
  // is left to be found.
  EXPECT_EQ(eng.FindByPath("Hall/Rug"), nullptr);
  EXPECT_EQ(eng.FindByPath("Hall"), &otherHall);
}

}  // namespace
}  // namespace engine::testing_engine
