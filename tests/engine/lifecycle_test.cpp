/*
 * Pins down when component hooks run and when objects come and go. Each test writes a scene, loads
 * it, steps frames and compares the lines Take() returns with the exact order expected. Loading
 * through TestEngine creates and enables active objects at once, while first-frame hooks and
 * updates need a frame. Requests to destroy an object or change the scene are also carried out by
 * a frame, so the tests look once before Frames() and again after it.
 */
#include <gtest/gtest.h>

#include "tests/support/recorder.h"
#include "tests/support/test_engine.h"

using testing_support::Journal;
using testing_support::TestEngine;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  // The journal is shared between tests, so lines from an earlier one would otherwise show up in
  // this one.
  void SetUp() override { Journal().clear(); }
  // The journal since the last call.
  std::vector<std::string> Take() {
    // `auto` makes a copy, which the clear below does not touch.
    auto out = Journal();
    Journal().clear();
    return out;
  }
  TestEngine t;
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, LoadCreatesActiveObjectsFirstAndInactiveOnesOnFirstActivation) {
  t.WriteAsset("Scenes/S.yaml", R"(
objects:
  - name: A
    components:
      - {type: Recorder, m_Label: a1}
      - {type: Recorder, m_Label: a2}
  - name: B
    active: false
    components:
      - {type: Recorder, m_Label: b}
    children:
      - name: C
        components: [{type: Recorder, m_Label: c}]
)");
  ASSERT_TRUE(t.Load("S"));
  // Each component is created and enabled before the next one is created. C is active itself, but
  // its inactive parent B keeps it from being created.
  EXPECT_EQ(Take(), (Lines{"a1:create", "a1:enable", "a2:create", "a2:enable"}));
  t.Frames(1);
  EXPECT_EQ(Take(), (Lines{"a1:first", "a2:first", "a1:update", "a2:update"}));

  // Activation creates and enables the whole subtree inside this call, parent before child,
  // without waiting for a frame. Only the first-frame hooks are left for the next one.
  t.engine().scenes().FindPath("/B")->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"b:create", "b:enable", "c:create", "c:enable"}));
  t.Frames(1);
  EXPECT_EQ(Take(), (Lines{"b:first", "c:first", "a1:update", "a2:update", "b:update", "c:update"}))
      << "every due first-frame hook runs before the frame's updates";

  t.engine().scenes().FindPath("/B")->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"b:disable", "c:disable"}));
  t.engine().scenes().FindPath("/B")->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"b:enable", "c:enable"})) << "creation runs only once";
}

// Disabling holds back the first-frame hook as well: two frames pass without it, and it runs in
// the frame after enabling, ahead of the update.
TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrUpdated) {
  t.WriteAsset("Scenes/S.yaml", R"(
objects:
  - name: A
    components: [{type: Recorder, m_Label: a, enabled: false}]
)");
  ASSERT_TRUE(t.Load("S"));
  t.Frames(2);
  EXPECT_EQ(Take(), (Lines{"a:create"}));
  auto* r = t.engine().scenes().FindPath("/A")->GetComponent<Recorder>();
  r->SetEnabled(true);
  t.Frames(1);
  EXPECT_EQ(Take(), (Lines{"a:enable", "a:first", "a:update"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndEmptiesReferences) {
  t.WriteAsset("Scenes/S.yaml", R"(
objects:
  - name: A
    components: [{type: Recorder, m_Label: a}]
    children:
      - name: Child
        components: [{type: Recorder, m_Label: child}]
  - name: B
    components: [{type: Recorder, m_Label: b}]
)");
  ASSERT_TRUE(t.Load("S"));
  t.Frames(1);
  Take();
  auto& scenes = t.engine().scenes();
  // A Ref turns empty when its object is destroyed, which is what the test checks. A plain pointer
  // could not be tested after that.
  engine::Ref<engine::GameObject> a = scenes.FindPath("/A");
  engine::Ref<engine::GameObject> child = scenes.FindPath("/A/Child");
  engine::Ref<Recorder> b_recorder = scenes.FindPath("/B")->GetComponent<Recorder>();

  scenes.Destroy(a.get());
  scenes.Destroy(b_recorder.get());
  EXPECT_TRUE(a && child && b_recorder) << "still usable until the end of the frame";
  EXPECT_TRUE(a->IsDestroyPending());
  t.Frames(1);
  EXPECT_FALSE(a);
  EXPECT_FALSE(child);
  EXPECT_FALSE(b_recorder);
  EXPECT_TRUE(scenes.FindPath("/B")) << "destroying a component keeps its object";
  // Everything marked still gets this frame's update. B's recorder goes before A's tree although
  // it was marked later, and the tree is disabled as a whole before any part of it is destroyed.
  EXPECT_EQ(Take(), (Lines{"a:update", "child:update", "b:update", "b:disable", "b:destroy", "a:disable",
                           "child:disable", "a:destroy", "child:destroy"}));
}

TEST_F(LifecycleTest, DelayedDestructionCountsScaledTime) {
  t.WriteAsset("Scenes/S.yaml", "objects: [{name: A}]\n");
  ASSERT_TRUE(t.Load("S"));
  engine::Ref<engine::GameObject> a = t.engine().scenes().FindPath("/A");
  // A frame is 1/60 s here. The 24 frames count 0.4 s, the 60 at scale 0 count nothing though a
  // full second passes, and 7 more bring the total to 31 frames, about 0.517 s. Stopping at 30
  // would leave the result to float rounding.
  t.engine().scenes().Destroy(a.get(), 0.5f);
  t.Frames(24);  // 0.4 s
  EXPECT_TRUE(a);
  t.engine().time().set_time_scale(0);
  t.Frames(60);
  EXPECT_TRUE(a) << "time scale 0 stops the countdown";
  t.engine().time().set_time_scale(1);
  t.Frames(7);
  EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, SceneChangeKeepsSurvivorsAndDestroysTheRest) {
  t.WriteAsset("Scenes/One.yaml", R"(
objects:
  - {name: Keeper, tag: Common, components: [{type: Recorder, m_Label: keep}]}
  - {name: Local, components: [{type: Recorder, m_Label: local}]}
)");
  t.WriteAsset("Scenes/Two.yaml", "objects: [{name: Next, components: [{type: Recorder, m_Label: next}]}]\n");
  t.WriteAsset("Scenes/Menu.yaml", "objects: [{name: Menu, components: [{type: Recorder, m_Label: menu}]}]\n");
  ASSERT_TRUE(t.Load("One"));
  auto& scenes = t.engine().scenes();
  // The mark has to be set before the load that would otherwise destroy Keeper along with the rest
  // of its scene.
  scenes.DontDestroyOnLoad(scenes.FindPath("/Keeper"));
  t.Frames(1);
  Take();

  scenes.LoadScene("Two");
  EXPECT_TRUE(scenes.FindPath("/Local")) << "a load request waits for the end of the frame";
  t.Frames(1);
  auto lines = Take();
  // Counts single lines instead of comparing the whole journal, since the order in which the
  // scenes swap is not the point here.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "local:destroy"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "keep:destroy"), 0);
  EXPECT_EQ(scenes.active_scene()->name(), "Two");
  EXPECT_TRUE(scenes.FindWithTag("Common"));
  EXPECT_FALSE(scenes.FindPath("/Local"));

  // Additive loading leaves Two in place beside Menu, so unloading Menu by name must take away its
  // objects alone.
  scenes.LoadScene("Menu", engine::LoadMode::Additive);
  t.Frames(1);
  EXPECT_TRUE(scenes.FindPath("/Menu"));
  EXPECT_TRUE(scenes.FindPath("/Next"));
  EXPECT_EQ(scenes.active_scene()->name(), "Two") << "an additive scene does not take over";
  scenes.UnloadSceneAsync("Menu");
  t.Frames(1);
  EXPECT_FALSE(scenes.FindPath("/Menu"));
  EXPECT_TRUE(scenes.FindPath("/Next"));
}

// Both children carry the tag Item, so a count of one shows that the inactive one was passed over.
// The type searches include inactive objects when given true. FindPath has no such limit: other
// tests use it to reach an inactive object and activate it.
TEST_F(LifecycleTest, FindSkipsInactiveObjectsUnlessAsked) {
  t.WriteAsset("Scenes/S.yaml", R"(
objects:
  - name: Room
    children:
      - {name: Hidden, active: false, tag: Item, components: [{type: Recorder, m_Label: h}]}
      - {name: Shown, tag: Item}
)");
  ASSERT_TRUE(t.Load("S"));
  auto& scenes = t.engine().scenes();
  EXPECT_EQ(scenes.Find("Hidden"), nullptr);
  EXPECT_NE(scenes.Find("Shown"), nullptr);
  EXPECT_EQ(scenes.Find("/Room/Shown"), scenes.Find("Shown"));
  EXPECT_EQ(scenes.FindAllWithTag("Item").size(), 1u);
  EXPECT_EQ(scenes.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_NE(scenes.FindObjectOfType<Recorder>(true), nullptr);
  EXPECT_EQ(scenes.FindPath("/Room")->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(scenes.FindPath("/Room")->GetComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  t.WriteAsset("Scenes/S.yaml", R"(
objects:
  - name: A
    components:
      - {type: Recorder, m_Label: a, m_Events: [{call: "/A#Recorder.Explode"}, {call: "/A#Recorder.Poke"}]}
)");
  ASSERT_TRUE(t.Load("S"));
  t.Frames(1);
  Take();
  // The first call throws and the second must still run, so each call in the list is guarded on
  // its own. The logged error has to name the failing call and carry the exception's text.
  t.engine().scenes().FindPath("/A")->GetComponent<Recorder>()->m_Events.Invoke();
  EXPECT_EQ(Take(), (Lines{"a:poke"}));
  auto errors = t.LogLines(engine::LogLevel::Error);
  // Fatal, because back() on an empty vector is undefined.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("/A#Recorder.Explode"), std::string::npos) << errors.back();
  EXPECT_NE(errors.back().find("boom"), std::string::npos);
}

// The second argument of Frames is the frame's length in seconds. At scale 0 the scaled time stops
// while the unscaled time still reports 0.25.
TEST_F(LifecycleTest, TimeScaleScalesTheFrameTime) {
  t.Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(t.engine().time().delta_time(), 0.25f);
  t.engine().time().set_time_scale(0);
  t.Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(t.engine().time().delta_time(), 0.0f);
  EXPECT_FLOAT_EQ(t.engine().time().unscaled_delta_time(), 0.25f);
}

}  // namespace
