#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Ref.h"
#include "platform/core/Services.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

// The usual single-instance pattern: the class keeps a static Ref to the one live copy.
class Keeper : public Behaviour {
 public:
  static inline Ref<Keeper> instance;
  const BehaviourClass& Class() const override {
    static const auto cls = DefineBehaviour<Keeper>("Keeper");
    return cls;
  }
  void Awake() override { instance = this; }
};

class RefTest : public EngineFixture {
 protected:
  RefTest() { Keeper::instance = nullptr; }
  ~RefTest() override { Keeper::instance = nullptr; }

  void RegisterScenes() {
    eng.scenes.Register("Hall", {nullptr, [](Engine& e, const std::shared_ptr<void>&) {
                                   GameObject& root = e.CreateObject("HallRoot");
                                   root.AddComponent<Keeper>();
                                   e.CreateObject("Lamp", &root);
                                 }});
    eng.scenes.Register("Yard", {nullptr, [](Engine& e, const std::shared_ptr<void>&) { e.CreateObject("Gate"); }});
  }
};

TEST_F(RefTest, RefsToAnObjectItsChildrenAndTheirComponentsEmptyTheMomentTheParentIsDestroyed) {
  GameObject& parent = eng.CreateObject("Parent");
  GameObject& child = eng.CreateObject("Child", &parent);
  GameObject& grandchild = eng.CreateObject("Grandchild", &child);
  GameObject& bystander = eng.CreateObject("Bystander");
  Ref<GameObject> parentRef(parent), childRef(child), grandchildRef(grandchild), bystanderRef(bystander);
  Ref<Probe> probeRef(AddProbe(grandchild, "G"));
  Ref<Behaviour> asBase = probeRef;
  Keeper& keeper = child.AddComponent<Keeper>();
  ASSERT_EQ(Keeper::instance.Get(), &keeper);
  Frames(1);

  eng.Destroy(parent);
  // Still inside the frame that destroyed them: nothing has been freed yet, but nothing reads as alive.
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(grandchildRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(asBase);
  EXPECT_FALSE(Keeper::instance);
  EXPECT_EQ(Keeper::instance.Get(), nullptr);
  EXPECT_TRUE(bystanderRef);

  Frames(1);
  EXPECT_EQ(childRef.Get(), nullptr);
  EXPECT_EQ(probeRef.Get(), nullptr);
  EXPECT_EQ(bystanderRef.Get(), &bystander);
}

TEST_F(RefTest, SceneLoadEmptiesRefsToTheOldSceneButNotToSurvivors) {
  RegisterScenes();
  ASSERT_TRUE(eng.scenes.LoadScene("Hall"));
  Frames(1);
  GameObject* lamp = eng.FindByPath("HallRoot/Lamp");
  ASSERT_NE(lamp, nullptr);
  Ref<GameObject> lampRef(lamp);
  ASSERT_TRUE(Keeper::instance);

  GameObject& survivor = eng.CreateObject("Music");
  GameObject& survivorChild = eng.CreateObject("Speaker", &survivor);
  Ref<Probe> survivorProbe(AddProbe(survivorChild, "Speaker"));
  eng.DontDestroyOnLoad(survivorChild);  // marks the whole root
  Frames(1);
  Take();

  ASSERT_TRUE(eng.scenes.LoadScene("Yard"));
  Frames(1);
  EXPECT_FALSE(lampRef);
  EXPECT_FALSE(Keeper::instance);
  ASSERT_TRUE(survivorProbe);
  EXPECT_EQ(&survivorProbe->gameObject(), &survivorChild);
  EXPECT_NE(eng.FindByPath("Music/Speaker"), nullptr);
  EXPECT_NE(eng.FindByPath("Gate"), nullptr);
  // The survivor carried on through the load as if nothing happened.
  EXPECT_EQ(Take(), std::vector<std::string>{"Speaker.Update"});
}

// A handle that has gone stale, or never held anything, fails loudly when followed instead of
// touching freed memory; reading it with Get() or as a bool stays safe.
TEST_F(RefTest, FollowingAnEmptyRefThrowsWhileReadingItStaysSafe) {
  GameObject& lamp = eng.CreateObject("Lamp");
  Ref<GameObject> lampRef(lamp);
  Ref<Keeper> never;
  EXPECT_EQ(lampRef->name, "Lamp");
  eng.Destroy(lamp);
  for (const Ref<GameObject>& empty : {lampRef, Ref<GameObject>()}) {
    EXPECT_EQ(empty.Get(), nullptr);
    EXPECT_THROW((void)empty->name, std::logic_error);
    EXPECT_THROW((void)*empty, std::logic_error);
  }
  EXPECT_THROW(never->Class(), std::logic_error) << "a static instance nobody registered";
}

// Behaviours reach the application's services through the engine; an engine without them says so.
TEST(EngineServicesTest, AnEngineWithoutServicesRefusesToHandOutNone) {
  testing_support::TempFolder folder;
  const std::unique_ptr<Trace> trace = Trace::InMemory();
  Engine bare(TestConfig(folder.Path()), *trace);
  EXPECT_THROW(bare.services(), std::logic_error);
  {
    Services services(bare, ServicesFor(TestConfig(folder.Path())));
    EXPECT_EQ(&bare.services(), &services);
  }
  EXPECT_THROW(bare.services(), std::logic_error) << "services that went are detached";
}

}  // namespace
}  // namespace engine::testing_engine
