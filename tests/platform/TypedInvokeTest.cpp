// Delayed calls named by the operation's member function: they schedule the registered name, so
// they run, cancel and report exactly as the calls by name do.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// An operation inherited from a base, as the level scripts inherit their end-camera step.
class Finisher : public Behaviour {
 public:
  int finished = 0;
  void Finish() { ++finished; }
};

class Story : public Finisher {
 public:
  const BehaviourClass& Class() const override {
    static const auto cls =
        DefineBehaviour<Story>("TypedInvokeStory", {{"Finish", &Story::Finish}, {"Step", &Story::Step}});
    return cls;
  }
  std::vector<std::int64_t> stepFrames;
  void Step() { stepFrames.push_back(engine().time().frameCount); }
  void NotAnOperation() {}
};

// Only a behaviour's own argument-free functions can be named: anything else does not compile.
template <class B, class Method>
concept InvokableBy = requires(B& b, Method m) {
  b.Invoke(m, 1.0);
};
static_assert(InvokableBy<Story, decltype(&Story::Step)>);
static_assert(!InvokableBy<Story, void (Story::*)(int)>);
static_assert(!InvokableBy<Story, int (Story::*)()>);

class TypedInvokeTest : public EngineFixture {
 protected:
  Story& Ready() {
    Story& story = eng.CreateObject("Story").AddComponent<Story>();
    Frames(1);
    return story;
  }
};

TEST_F(TypedInvokeTest, RegistryGivesEachOperationItsNameAndNoneToOtherFunctions) {
  const Story& story = Ready();
  ASSERT_NE(story.Class().NameOf(&Story::Step), nullptr);
  EXPECT_EQ(*story.Class().NameOf(&Story::Step), "Step");
  ASSERT_NE(story.Class().NameOf(&Finisher::Finish), nullptr);
  EXPECT_EQ(*story.Class().NameOf(&Finisher::Finish), "Finish");
  EXPECT_EQ(story.Class().NameOf(&Story::NotAnOperation), nullptr);
}

TEST_F(TypedInvokeTest, RunsOnTheSameFrameAsTheCallByName) {
  Story& story = Ready();
  story.Invoke(&Story::Step, 0.5);
  story.Invoke("Step", 0.5);
  EXPECT_TRUE(story.IsInvoking("Step"));
  Frames(60);
  EXPECT_THAT(story.stepFrames, ElementsAre(31, 31));
}

TEST_F(TypedInvokeTest, InheritedOperationRunsAndCancelsByItsRegisteredName) {
  Story& story = Ready();
  story.Invoke(&Story::Finish, 0.5);
  EXPECT_TRUE(story.IsInvoking("Finish"));
  Frames(60);
  EXPECT_EQ(story.finished, 1);

  story.InvokeRepeating(&Finisher::Finish, 0.0, 0.25);
  Frames(31);
  story.CancelInvoke(&Finisher::Finish);
  Frames(60);
  EXPECT_EQ(story.finished, 1 + 3);
  EXPECT_FALSE(story.IsInvoking("Finish"));
}

TEST_F(TypedInvokeTest, UnregisteredFunctionLogsAnErrorPerCallAndSchedulesNothing) {
  Story& story = Ready();
  story.Invoke(&Story::NotAnOperation, 0.5);
  story.InvokeRepeating(&Story::NotAnOperation, 0.5, 0.5);
  EXPECT_THAT(LogTexts("error"), ElementsAre(HasSubstr("TypedInvokeStory"), HasSubstr("TypedInvokeStory")));
  Frames(120);
  EXPECT_THAT(LogTexts("warning"), IsEmpty());
  EXPECT_THAT(story.stepFrames, IsEmpty());
}

// The list form names each operation once: the class under its own name, each operation under its
// function's, an inherited one too; a class with no operations is registered all the same.
class TypedInvokeListed : public Finisher {
 public:
  const BehaviourClass& Class() const override {
    static const auto cls = ENGINE_BEHAVIOUR(TypedInvokeListed, Finish, Step);
    return cls;
  }
  int steps = 0;
  void Step() { ++steps; }
};

class TypedInvokeUnlisted : public Behaviour {
 public:
  const BehaviourClass& Class() const override {
    static const auto cls = ENGINE_BEHAVIOUR(TypedInvokeUnlisted);
    return cls;
  }
};

TEST_F(TypedInvokeTest, ListFormRegistersTheClassAndEachOperationUnderItsOwnName) {
  auto& listed = eng.CreateObject("Listed").AddComponent<TypedInvokeListed>();
  auto& unlisted = eng.CreateObject("Unlisted").AddComponent<TypedInvokeUnlisted>();
  // A class is defined, and registered, the first time it is asked for.
  const BehaviourClass& cls = listed.Class();
  EXPECT_TRUE(unlisted.Class().operations.empty());
  const BehaviourClass* registered = BehaviourRegistry::Find("TypedInvokeListed");
  ASSERT_NE(registered, nullptr);
  EXPECT_NE(registered->FindOperation("Step"), nullptr);
  EXPECT_NE(registered->FindOperation("Finish"), nullptr);
  EXPECT_NE(BehaviourRegistry::Find("TypedInvokeUnlisted"), nullptr);

  ASSERT_EQ(cls.operations.size(), 2u);
  ASSERT_NE(cls.NameOf(&TypedInvokeListed::Step), nullptr);
  EXPECT_EQ(*cls.NameOf(&TypedInvokeListed::Step), "Step");
  ASSERT_NE(cls.NameOf(&Finisher::Finish), nullptr);
  EXPECT_EQ(*cls.NameOf(&Finisher::Finish), "Finish");
  EXPECT_TRUE(listed.CallOperation("Step"));
  EXPECT_TRUE(listed.CallOperation("Finish"));
  EXPECT_EQ(listed.steps, 1);
  EXPECT_EQ(listed.finished, 1);
}

}  // namespace
}  // namespace engine::testing_engine
