/*
 * Loads small YAML scenes, fires the calls stored in a Recorder's m_Events and reads from the
 * journal which operations ran. A call names its target by object path, type and operation, as in
 * "/Target#Recorder.Poke". The journal is shared by the recorders and also takes their lifecycle
 * lines, so each test clears it just before the step it measures.
 */
#include <gtest/gtest.h>

#include "tests/support/recorder.h"
#include "tests/support/test_engine.h"

using testing_support::Journal;
using testing_support::TestEngine;

namespace {

// Covers no argument, bool, int, float and string, run in the order listed. The last call goes to
// the GameObject itself, which writes no journal line, so its effect is read from the lamp's
// active state.
TEST(EventListTest, EachKindOfArgumentReachesItsOperation) {
  TestEngine t;
  t.WriteAsset("Scenes/S.yaml", R"(
objects:
  - name: Sender
    components:
      - type: Recorder
        m_Label: sender
        m_Events:
          - {call: "/Target#Recorder.Poke"}
          - {call: "/Target#Recorder.SetFlag", arg: true}
          - {call: "/Target#Recorder.SetCount", arg: -4}
          - {call: "/Target#Recorder.SetSpeed", arg: 0.5}
          - {call: "/Target#Recorder.SetText", arg: "hello there"}
          - {call: "/Lamp#GameObject.SetActive", arg: false}
  - {name: Target, components: [{type: Recorder, m_Label: target}]}
  - {name: Lamp}
)");
  ASSERT_TRUE(t.Load("S"));
  Journal().clear();
  t.engine().scenes().FindPath("/Sender")->GetComponent<Recorder>()->m_Events.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"target:poke", "target:flag=true", "target:count=-4",
                                                 "target:speed=0.500000", "target:text=hello there"}));
  EXPECT_FALSE(t.engine().scenes().FindPath("/Lamp")->active_self());
}

TEST(EventListTest, CallsToDestroyedTargetsAreSkipped) {
  TestEngine t;
  t.WriteAsset("Scenes/S.yaml", R"(
objects:
  - name: Sender
    components:
      - {type: Recorder, m_Label: s, m_Events: [{call: "/Gone#Recorder.Poke"}, {call: "/Stay#Recorder.Poke"}]}
  - {name: Gone, components: [{type: Recorder, m_Label: gone}]}
  - {name: Stay, components: [{type: Recorder, m_Label: stay}]}
)");
  ASSERT_TRUE(t.Load("S"));
  // Destroy only makes a request, which the next frame carries out. Without that frame "/Gone"
  // would still be alive and get its poke.
  t.engine().scenes().Destroy(t.engine().scenes().FindPath("/Gone"));
  t.Frames(1);
  Journal().clear();
  t.engine().scenes().FindPath("/Sender")->GetComponent<Recorder>()->m_Events.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"stay:poke"}));
}

TEST(EventListTest, CallOperationReachesEveryComponentThatHasIt) {
  TestEngine t;
  t.WriteAsset("Scenes/S.yaml", R"(
objects:
  - {name: A, components: [{type: Recorder, m_Label: one}, {type: Recorder, m_Label: two}]}
)");
  ASSERT_TRUE(t.Load("S"));
  Journal().clear();
  // True means that a component had the operation; an unknown name gives false and leaves the
  // journal untouched.
  EXPECT_TRUE(engine::CallOperation(*t.engine().scenes().FindPath("/A"), "SetCount", engine::ArgValue(5)));
  EXPECT_FALSE(engine::CallOperation(*t.engine().scenes().FindPath("/A"), "NoSuchThing", {}));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"one:count=5", "two:count=5"}));
}

}  // namespace
