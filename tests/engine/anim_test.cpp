/*
 * Exercises the animation code from data file to visible effect. Curves are evaluated directly,
 * while clips, controllers and scenes are mostly written as YAML into the test's asset folder,
 * loaded by the engine and stepped by frames of a chosen length. Animation events and behaviours
 * add lines to one shared journal, which AnimWorld clears when it is built and empties on each
 * Take, so a test must take the lines in step with the frames it runs. The bad-data tests load
 * broken files from tables and search the error text for file, line and message.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/anim_data_check.h"
#include "engine/anim/animation_curve.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/string_hash.h"
#include "engine/data/data_check.h"
#include "engine/data/type_builder.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/recorder.h"
#include "tests/support/test_engine.h"

using engine::AnimationCurve;
using engine::Animator;
using engine::StringToHash;
using testing_support::Journal;
using testing_support::TestEngine;
using Lines = std::vector<std::string>;

// A scene field of the curve kind, as the inventory bar's scroll easing has.
class CurveHolder : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  AnimationCurve m_Curve;
};
// The field name given here is the key that the scene YAML uses, so the test scenes must spell it
// the same way.
WL_REGISTER_COMPONENT(CurveHolder, [](auto& t) { t.Field("m_Curve", &CurveHolder::m_Curve); });

// Stops its object's animator from inside an animation event.
class AnimatorStopper : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  // Runs while the animator is still working through its events, so it changes the state of its
  // own caller. The Animator is used without a null check and must sit on the same object, as it
  // does in the scene LoadClipPlayer writes.
  void StopAnimator() { game_object().GetComponent<Animator>()->SetEnabled(false); }
};
WL_REGISTER_COMPONENT(AnimatorStopper, [](auto& t) { t.Op("StopAnimator", &AnimatorStopper::StopAnimator); });

// Notes every entry into a state machine and, like the cat's behaviour, draws "Random":
// 10 on its instance's odd entries, 80 on the even ones.
class CountingBehaviour : public engine::StateMachineBehaviour {
 public:
  // A wrong hash is not asserted here but added to the journal line, so it surfaces when a test
  // compares the lines from Take. The expected hash is that of the layer name alone, without a
  // state name.
  void OnStateMachineEnter(Animator& animator, int hash) override {
    ++entries_;
    Journal().push_back(animator.game_object().name() + ":enter#" + std::to_string(entries_) +
                        (hash == StringToHash("Base Layer") ? "" : " with a wrong hash"));
    // The entry transition is chosen after this call and reads the value set here. Entry 1 gives 1
    // % 2 = 1 and sets 10; entry 2 gives 0 and sets 80, which sends the cat to "lucky".
    animator.SetInteger("Random", entries_ % 2 ? 10 : 80);
  }

 private:
  // Counts per behaviour instance and is not reset when the animator stops: the cat test
  // deactivates Tama after entry 2 and then expects entry 3.
  int entries_ = 0;
};
WL_REGISTER_BEHAVIOUR(CountingBehaviour);

namespace {

// A test engine with the animation fixtures in its assets and the animation system running.
class AnimWorld {
 public:
  AnimWorld() {
    // The results are dropped; both calls are made for their effect, before a scene names these
    // types.
    Animator::StaticType();
    engine::SpriteRenderer::StaticType();
    // Installs the system only if the engine has none yet, so that animators are not served by
    // two.
    if (!t.engine().FindSystem<engine::AnimationSystem>()) engine::InstallAnimationSystem(t.engine());
    // Merges the fixture folder into the asset root. This happens before a test writes its own
    // assets, so a test can add to the fixtures without touching the originals.
    std::filesystem::copy(std::filesystem::path(WL_TEST_FIXTURES) / "anim", t.assets(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // The journal is shared between worlds, so lines left by an earlier test or loop case would
    // otherwise turn up in this world's first Take.
    Journal().clear();
  }

  engine::GameObject* Object(const std::string& path) { return t.engine().scenes().FindPath(path); }
  // Dereferences both the object and its component, so call it after a successful load and with a
  // path whose object has an Animator.
  Animator& AnimatorOf(const std::string& path) { return *Object(path)->GetComponent<Animator>(); }
  // What animation events and behaviours wrote to the journal since the last call; the
  // recorders' own lifecycle hooks are left out.
  Lines Take() {
    Lines out;
    for (const std::string& line : Journal()) {
      // Keeps what follows the first colon: "player:count=5" gives "count=5" and stays,
      // "player:enable" gives "enable" and is dropped. Without a colon, npos + 1 wraps to 0 and
      // the whole line is compared.
      const std::string hook = line.substr(line.find(':') + 1);
      if (hook != "create" && hook != "enable" && hook != "disable" && hook != "first" && hook != "update") {
        out.push_back(line);
      }
    }
    // Emptying the journal is what makes the next call start from here; the hook lines filtered
    // out above are lost too.
    Journal().clear();
    return out;
  }
  // A scene of one object, "/Player", playing `clip_yaml` in the only state of its controller.
  bool LoadClipPlayer(const std::string& clip_yaml) {
    t.WriteAsset("Anim/Gen/clip.anim.yaml", clip_yaml);
    // A single state without transitions, so nothing but the clip itself or an event can end the
    // playing.
    t.WriteAsset("Anim/Gen/player.controller.yaml", "states:\n  - {name: only, clip: Anim/Gen/clip}\n");
    // The Recorder turns clip events such as Poke and SetCount into journal lines that start with
    // its label, and the AnimatorStopper is there for clips that call StopAnimator. Both sit
    // beside the Animator because events call operations on its object.
    t.WriteAsset("Scenes/Player.yaml", R"(
objects:
  - name: Player
    components:
      - {type: Animator, controller: Anim/Gen/player}
      - {type: Recorder, m_Label: player}
      - {type: AnimatorStopper}
)");
    // A clip or controller that fails to load makes the scene fail, which callers catch with
    // ASSERT_TRUE before they use the object.
    return t.Load("Player") != nullptr;
  }
  std::string ErrorText() const {
    std::string all;
    for (auto& line : t.LogLines(engine::LogLevel::Error)) all += line + "\n";
    return all;
  }

  TestEngine t;
};

// ---- Curves

TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAndHoldsOutsideTheKeys) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 2);
  // Flat tangents at both ends give 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, well
  // below the 0.25 of a straight line.
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // A key is time, value, in-tangent, out-tangent. Halfway, the two values average to 0.5, and the
  // second key's in-tangent of 2 enters with weight -0.125, which gives 0.5 - 0.25 = 0.25.
  const AnimationCurve tangents({{0, 0, 0, 0}, {1, 1, 2, 0}});
  const AnimationCurve single({{0.5f, 3, 0, 0}});
  struct Case {
    const char* name;
    // Refers to the named curves above, which live until the end of the test.
    const AnimationCurve& curve;
    float time;
    float value;
  } cases[] = {
      {"linear inside", linear, 0.25f, 0.5f},
      {"linear at a key", linear, 1, 2},
      {"held before the first key", linear, -1, 0},
      {"held after the last key", linear, 5, 2},
      {"ease, middle", ease, 0.5f, 0.5f},
      {"ease, slow start", ease, 0.25f, 0.15625f},
      {"in-tangent bends", tangents, 0.5f, 0.25f},
      {"one key, before", single, -3, 3},
      {"one key, after", single, 9, 3},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f) << c.name;
  // A curve without keys has nothing to hold and evaluates to 0 instead of failing.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurveTest, SceneFieldsReadBothFormsAndKeysWithoutTangentsAreLinear) {
  AnimWorld w;
  // Full uses the mapping form with explicit zero tangents, Bare the short list form with just
  // time and value.
  w.t.WriteAsset("Scenes/Curves.yaml", R"(
objects:
  - {name: Full, components: [{type: CurveHolder, m_Curve: {keys: [[0, 0, 0, 0], [1, 1, 0, 0]]}}]}
  - {name: Bare, components: [{type: CurveHolder, m_Curve: [[0, 0], [1, 2], [3, 2]]}]}
)");
  ASSERT_TRUE(w.t.Load("Curves"));
  const AnimationCurve& full = w.Object("/Full")->GetComponent<CurveHolder>()->m_Curve;
  const AnimationCurve& bare = w.Object("/Bare")->GetComponent<CurveHolder>()->m_Curve;
  // Zero tangents at both keys make the same ease as EaseInOut, hence the same 0.15625 at a
  // quarter.
  EXPECT_NEAR(full.Evaluate(0.25f), 0.15625f, 1e-5f);
  // The first piece rises by 2 per second, so 0.5 gives 1 and 0.75 gives 1.5; the second is flat
  // at 2. The key at time 1 therefore needs an in-tangent of 2 and an out-tangent of 0, since one
  // shared slope would bend both pieces.
  EXPECT_NEAR(bare.Evaluate(0.5f), 1, 1e-5f);
  EXPECT_NEAR(bare.Evaluate(0.75f), 1.5f, 1e-5f);
  EXPECT_NEAR(bare.Evaluate(2), 2, 1e-5f);
}

TEST(AnimationCurveTest, BadKeysAreReportedWithTheirLine) {
  AnimWorld w;
  w.t.WriteAsset("Scenes/Curves.yaml",
                 "objects:\n  - name: A\n    components:\n      - type: CurveHolder\n"
                 "        m_Curve: [[0, 0], [1, 1, 2]]\n  - name: B\n    components:\n      - type: CurveHolder\n"
                 "        m_Curve: [[1, 0], [0.5, 1]]\n");
  // The load fails as a whole, yet both objects' errors are expected below, so reading must go on
  // past the first bad field.
  EXPECT_EQ(w.t.Load("Curves"), nullptr);
  const std::string errors = w.ErrorText();
  EXPECT_NE(errors.find("Curves.yaml:5:"), std::string::npos) << errors;
  EXPECT_NE(errors.find("a key is [time, value] or [time, value, in-tangent, out-tangent]"), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("Curves.yaml:9:"), std::string::npos) << errors;
  EXPECT_NE(errors.find("key times must increase"), std::string::npos) << errors;
}

// ---- Controllers: hashes, triggers, exit times, behaviours

TEST(AnimatorTest, StateHashIsTheHashOfTheFullPathName) {
  // Pins the function to two fixed results, because a changed hash would no longer match saved
  // values. Both constants lie above the int range, and the casts turn them into the negative ints
  // that StringToHash returns.
  EXPECT_EQ(StringToHash(""), static_cast<int>(2166136261u)) << "saved hashes must stay valid";
  EXPECT_EQ(StringToHash("a"), static_cast<int>(0xe40c292cu));
  AnimWorld w;
  w.t.WriteAsset("Scenes/Animals.yaml", R"(
objects:
  - {name: Rabbit, components: [{type: Animator, controller: Anim/Test/animals}]}
  - {name: Frog, components: [{type: Animator, controller: Anim/Test/animals}]}
)");
  ASSERT_TRUE(w.t.Load("Animals"));
  Animator& rabbit = w.AnimatorOf("/Rabbit");
  Animator& frog = w.AnimatorOf("/Frog");
  EXPECT_EQ(rabbit.current_state_name(), "wait") << "the default state is entered on activation";
  rabbit.SetTrigger("IsPush");
  // The frog sets its parameters by hash and the rabbit by name, so both ways of addressing a
  // parameter are covered. The rabbit leaves "Animal" at its default and goes to key_a; with 1 the
  // frog goes to key_b.
  frog.SetInteger(Animator::StringToHash("Animal"), 1);
  frog.SetTrigger(Animator::StringToHash("IsPush"));
  // Setting a trigger does not move the animator at once; the transition is taken in the next
  // frame.
  w.t.Frames(1);

  const int key_a = StringToHash("Base Layer.an_stg03_04_key_a");
  EXPECT_EQ(rabbit.GetCurrentStateFullPathHash(), key_a);
  // IsInState accepts the bare state name as well as the full path, whereas the hash covers the
  // full path alone.
  EXPECT_TRUE(rabbit.IsInState("an_stg03_04_key_a"));
  EXPECT_TRUE(rabbit.IsInState("Base Layer.an_stg03_04_key_a"));
  EXPECT_EQ(frog.GetCurrentStateFullPathHash(), StringToHash("Base Layer.an_stg03_04_key_b"));
  EXPECT_NE(key_a, StringToHash("Base Layer.an_stg03_04_key_b"));
  EXPECT_NE(key_a, StringToHash("Base Layer.an_stg03_04_key_c"));
  EXPECT_NE(key_a, StringToHash("an_stg03_04_key_a")) << "the layer is part of the name";
}

TEST(AnimatorTest, ATriggerMovesOnceAndIsConsumedByTheTransition) {
  AnimWorld w;
  // The event at time 0 marks each start of the clip, so the number of pokes equals the number of
  // presses.
  w.t.WriteAsset("Anim/Gen/press.anim.yaml", "length: 0.5\nevents:\n  - {time: 0, call: Poke}\n");
  w.t.WriteAsset("Anim/Gen/button.controller.yaml", R"(
parameters:
  - {name: Push, kind: trigger}
states:
  - {name: idle}
  - {name: press, clip: Anim/Gen/press}
transitions:
  - {from: idle, to: press, conditions: [Push]}
  - {from: press, to: idle, exit_time: true, duration: 0.25}
)");
  w.t.WriteAsset("Scenes/Button.yaml", R"(
objects:
  - name: Button
    components: [{type: Animator, controller: Anim/Gen/button}, {type: Recorder, m_Label: button}]
)");
  ASSERT_TRUE(w.t.Load("Button"));
  Animator& button = w.AnimatorOf("/Button");
  button.SetTrigger("Push");
  // Must leave one pending trigger, not two. A counted trigger would press the button again once
  // it is back in idle and add a second poke.
  button.SetTrigger("Push");
  w.t.Frames(1);
  EXPECT_EQ(button.current_state_name(), "press");
  // Long enough for the half-second clip and the 0.25 transition to finish, and for a leftover
  // trigger to show itself.
  w.t.Frames(120);
  EXPECT_EQ(button.current_state_name(), "idle");
  EXPECT_EQ(w.Take(), (Lines{"button:poke"})) << "two sets of one trigger make one press";

  button.SetTrigger("Push");
  // Takes the trigger back before a frame has looked at it, so the following frames must not
  // press.
  button.ResetTrigger("Push");
  w.t.Frames(5);
  EXPECT_EQ(button.current_state_name(), "idle");
  EXPECT_EQ(w.Take(), Lines{});
}

TEST(AnimatorTest, ExitTimeTransitionIsTakenTheFrameAfterTheClipEnds) {
  AnimWorld w;
  ASSERT_TRUE(w.t.Load("Lamp"));
  Animator& lamp = w.AnimatorOf("/Lamp");
  lamp.SetTrigger("SwitchOn");
  // The frame that takes the trigger also advances the new clip by its whole delta: 0.25 s into a
  // clip of 1 s is 0.25.
  w.t.Frames(1, 0.25f);
  EXPECT_EQ(lamp.current_state_name(), "turning_on");
  EXPECT_FLOAT_EQ(lamp.normalized_time(), 0.25f);
  // Brings the clip exactly to its end. The state must still be the old one here, because the exit
  // is looked at before the clip advances and is therefore taken one frame later.
  w.t.Frames(3, 0.25f);
  EXPECT_EQ(lamp.current_state_name(), "turning_on");
  EXPECT_FLOAT_EQ(lamp.normalized_time(), 1);
  w.t.Frames(1, 0.25f);
  EXPECT_EQ(lamp.current_state_name(), "lit");
}

TEST(AnimatorTest, TimeScaleZeroFreezesClipsEventsAndTransitions) {
  AnimWorld w;
  ASSERT_TRUE(w.t.Load("Lamp"));
  Animator& lamp = w.AnimatorOf("/Lamp");
  lamp.SetTrigger("SwitchOn");
  // Stops at 0.75 of the clip, before its count=7 event, so that the frozen frames have a pose, an
  // event and a transition left to hold back.
  w.t.Frames(3, 0.25f);
  w.t.engine().time().set_time_scale(0);
  // At normal scale these frames would cover 7.5 s and run far past the end of the clip. The lamp
  // moves 2 units per second, so x must stay at 0.75 * 2 = 1.5.
  w.t.Frames(30, 0.25f);
  EXPECT_FLOAT_EQ(w.Object("/Lamp")->local_position().x, 1.5f);
  EXPECT_FLOAT_EQ(lamp.normalized_time(), 0.75f);
  EXPECT_EQ(w.Take(), Lines{});

  w.t.engine().time().set_time_scale(1);
  // One frame from 0.75 to 1 passes the waiting event, and the next one takes the exit transition:
  // the freeze delayed both but lost neither.
  w.t.Frames(1, 0.25f);
  EXPECT_EQ(w.Take(), (Lines{"lamp:count=7"}));
  w.t.Frames(1, 0.25f);
  EXPECT_EQ(lamp.current_state_name(), "lit");
}

TEST(AnimatorTest, BehavioursHearEachEntryIntoTheStateMachine) {
  AnimWorld w;
  w.t.WriteAsset("Scenes/Cats.yaml", R"(
objects:
  - {name: Tama, components: [{type: Animator, controller: Anim/Test/cat}]}
  - {name: Kuro, components: [{type: Animator, controller: Anim/Test/cat}]}
)");
  ASSERT_TRUE(w.t.Load("Cats"));
  Animator& tama = w.AnimatorOf("/Tama");
  // No frame has run yet, so these lines prove that the entry happens during activation itself, in
  // the order of the objects in the scene.
  EXPECT_EQ(w.Take(), (Lines{"Tama:enter#1", "Kuro:enter#1"})) << "each animator enters on activation";
  EXPECT_EQ(tama.current_state_name(), "idle") << "Random 10 keeps the entry's default";

  // Leads through Exit back to the entry. Tama's second entry draws 80, which meets the condition
  // for "lucky".
  tama.SetTrigger("Again");
  w.t.Frames(1);
  EXPECT_EQ(w.Take(), (Lines{"Tama:enter#2"})) << "Exit re-enters; Kuro's own instance is untouched";
  EXPECT_EQ(tama.current_state_name(), "lucky") << "the entry transition reads what the behaviour drew";

  tama.Play("idle");
  w.t.Frames(1);
  EXPECT_EQ(w.Take(), Lines{}) << "Play jumps into a state without passing the entry";
  EXPECT_EQ(tama.current_state_name(), "idle");

  // Switching off and on runs no frame, yet the entry is expected at once. It is Tama's third, an
  // odd one, so it draws 10 and lands in "idle" again.
  w.Object("/Tama")->SetActive(false);
  w.Object("/Tama")->SetActive(true);
  EXPECT_EQ(w.Take(), (Lines{"Tama:enter#3"})) << "a stopped animator starts afresh";
  EXPECT_EQ(tama.current_state_name(), "idle");
}

// ---- Clips: tracks and events

TEST(AnimationClipTest, TracksDriveTransformAlphaSpriteAndActiveFlag) {
  AnimWorld w;
  ASSERT_TRUE(w.t.Load("Lamp"));
  engine::GameObject* lamp = w.Object("/Lamp");
  // The clip belongs to the Lamp's animator but its tracks also reach children, here the shade's
  // renderer and, one level deeper, the glow.
  auto* shade = w.Object("/Lamp/Shade")->GetComponent<engine::SpriteRenderer>();
  engine::GameObject* glow = w.Object("/Lamp/Shade")->FindChild("Glow");
  w.AnimatorOf("/Lamp").SetTrigger("SwitchOn");

  w.t.Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(lamp->local_position().x, 0.5f);
  EXPECT_FLOAT_EQ(shade->color.a, 0.5f);
  ASSERT_NE(shade->sprite, nullptr);
  EXPECT_EQ(shade->sprite->path, "Sprites/anim_off");
  EXPECT_FALSE(glow->active_self());

  // At 0.5 s the alpha has gone from 0.5 down to 0 and is back at 1 by the end. The sprite and the
  // active flag switch between this frame and the one before instead of blending.
  w.t.Frames(1, 0.25f);
  EXPECT_FLOAT_EQ(lamp->local_position().x, 1);
  EXPECT_FLOAT_EQ(shade->color.a, 0);
  EXPECT_EQ(shade->sprite->path, "Sprites/anim_on");
  EXPECT_TRUE(glow->active_self());
  EXPECT_EQ(w.Take(), Lines{});

  // Reaches 1.5 s in all, past the end of the clip and the move to the next state, and neither may
  // reset the pose or fire the event twice.
  w.t.Frames(4, 0.25f);
  EXPECT_FLOAT_EQ(lamp->local_position().x, 2) << "a clip played once holds its last pose";
  EXPECT_FLOAT_EQ(shade->color.a, 1);
  EXPECT_EQ(w.Take(), (Lines{"lamp:count=7"}));

  auto warnings = w.t.LogLines(engine::LogLevel::Warning);
  // Six frames have run by now, so a warning given per frame would show up as six.
  ASSERT_EQ(warnings.size(), 1u) << "the track of a missing child is skipped, with one warning";
  EXPECT_NE(warnings[0].find("clip 'Anim/Test/lamp_on' line 9: no object 'Missing' under /Lamp"), std::string::npos) << warnings[0];
}

TEST(AnimationClipTest, EventsFireOnceEachTimeTheClipPassesThem) {
  struct Case {
    const char* name;
    bool loop;
    float dt;
    int frames;
    Lines expected;
  };
  // The clip below lists its events as 0.5, 0, 1, so this order also checks that events fire by
  // time and not by place in the file.
  const Lines once = {"player:count=0", "player:count=5", "player:count=10"};
  Lines twice_and_a_start = once;
  twice_and_a_start.insert(twice_and_a_start.end(), once.begin(), once.end());
  twice_and_a_start.push_back("player:count=0");
  // Eight frames of 0.25 s cover 2 s: two full cycles, then the event at time 0 of the third,
  // which starts exactly there. One frame of 2.25 s passes the same points and must give the same
  // seven lines. Without looping, the three events fire once however far the frame overshoots.
  const Case cases[] = {
      {"frames landing on each event time", false, 0.25f, 8, once},
      {"one frame jumping past them all", false, 3, 2, once},
      {"looping: once per cycle", true, 0.25f, 8, twice_and_a_start},
      {"looping: one frame spanning two cycles", true, 2.25f, 1, twice_and_a_start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimWorld w;
    ASSERT_TRUE(w.LoadClipPlayer(std::string("length: 1\nloop: ") + (c.loop ? "true" : "false") + R"(
events:
  - {time: 0.5, call: SetCount, arg: 5}
  - {time: 0, call: SetCount, arg: 0}
  - {time: 1, call: SetCount, arg: 10}
)"));
    // Discards what loading wrote. The event at time 0 is still expected below, so it belongs to
    // the first frame and not to activation.
    w.Take();
    w.t.Frames(c.frames, c.dt);
    EXPECT_EQ(w.Take(), c.expected);
  }
}

TEST(AnimationClipTest, AnEventThatStopsItsAnimatorEndsTheFrameAndARestartBeginsAgain) {
  AnimWorld w;
  ASSERT_TRUE(w.LoadClipPlayer(R"(
length: 1
events:
  - {time: 0.25, call: Poke}
  - {time: 0.5, call: StopAnimator}
  - {time: 0.5, call: SetCount, arg: 1}
)"));
  // Frame 1 pokes and frame 2 reaches 0.5, where StopAnimator runs first. SetCount at the same
  // time comes later in the file and must be dropped, and the last two frames find the animator
  // disabled.
  w.t.Frames(4, 0.25f);
  EXPECT_EQ(w.Take(), (Lines{"player:poke"}));
  Animator& player = w.AnimatorOf("/Player");
  EXPECT_FALSE(player.enabled());
  // A stopped animator is in no state at all, so it has no state name to report.
  EXPECT_EQ(player.current_state_name(), "");

  // Starting from 0, one frame of 0.25 s reaches the poke again; going on from 0.5 would not.
  player.SetEnabled(true);
  w.t.Frames(1, 0.25f);
  EXPECT_EQ(w.Take(), (Lines{"player:poke"})) << "the clip starts over";
}

// ---- Bad data

struct BadFile {
  const char* name;
  const char* file;  // below Anim/Bad/, without the kind's extension
  const char* yaml;
  // Counted from 1 within the yaml text, as the loader reports it.
  int line;
  // Any part of the expected error; the test searches for it and does not compare the whole text.
  const char* message;
  const char* extra_clip = nullptr;  // written as Anim/Bad/extra when set
};

// Each row is loaded in a world of its own, and the line is where the fault sits: the misspelt
// 'Pokee' is on the third line of its text.
const BadFile kBadClips[] = {
    {"unknown property", "prop", "tracks:\n  - {property: positon.x, keys: [[0, 0]]}\n", 2,
     "unknown property 'positon.x'; did you mean 'position.x'?"},
    {"unknown operation", "op", "length: 1\nevents:\n  - {time: 0.5, call: Pokee}\n", 3,
     "unknown operation 'Pokee'; did you mean 'Poke'?"},
    {"argument the operation does not take", "arg", "events:\n  - {time: 0, call: Poke, arg: 2}\n", 2,
     "operation 'Poke' takes no argument"},
    {"text argument", "text", "events:\n  - {time: 0, call: SetText, arg: 2}\n", 2,
     "operation 'SetText' takes a text argument"},
    {"missing sprite", "sprite", "tracks:\n  - property: sprite\n    keys: [[0, Sprites/nope]]\n", 3, "Sprites/nope"},
    {"event after the end", "late", "length: 1\nevents: [{time: 2, call: Poke}]\n", 1, "lies after the end"},
    {"unknown key", "key", "tracks:\n  - {property: rotation, kyes: [[0, 0]]}\n", 2, "did you mean 'keys'?"},
    // Wrong shapes of node: errors, never an exception out of the loader.
    {"keys an empty mapping", "empty_map", "tracks:\n  - {property: rotation, keys: {}}\n", 2, "expected a curve"},
    {"keys a mapping of something else", "other_map", "tracks:\n  - {property: rotation, keys: {x: 1}}\n", 2,
     "unknown key 'x' of a curve"},
    {"flag keys a mapping", "flag_map", "tracks:\n  - {property: active, keys: {x: 1}}\n", 2,
     "expected a list of keys"},
    {"sprite keys empty", "sprite_map", "tracks:\n  - {property: sprite, keys: {}}\n", 2, "expected a list of keys"},
    {"curve keys a mapping", "curve_map", "tracks:\n  - {property: rotation, keys: {keys: {}}}\n", 2,
     "expected a curve"},
    {"key not a list", "key_scalar", "tracks:\n  - {property: rotation, keys: [5]}\n", 2, "expected a list of 2"},
    {"nan time", "nan_time", "tracks:\n  - {property: rotation, keys: [[nan, 0]]}\n", 2, "got 'nan'"},
    {"nan length", "nan_length", "length: nan\n", 1, "got 'nan'"},
    {"tracks a mapping", "tracks_map", "tracks: {a: 1}\n", 1, "expected a list of tracks"},
};

const BadFile kBadControllers[] = {
    {"missing clip", "clip", "states:\n  - {name: a}\n  - {name: b, clip: Anim/Bad/nope}\n", 3, "Anim/Bad/nope"},
    {"clip with errors", "bad_clip", "states:\n  - {name: a, clip: Anim/Bad/extra}\n", 2,
     "extra.anim.yaml:2:", "tracks:\n  - {property: positon.x, keys: [[0, 0]]}\n"},
    {"unknown state", "state",
     "states: [{name: idle}, {name: push}]\ntransitions:\n  - {from: idle, to: psuh, exit_time: true}\n", 3,
     "unknown state 'psuh' (a state, or Exit); did you mean 'push'?"},
    {"unknown parameter", "param",
     "parameters: [{name: IsPush, kind: trigger}]\nstates: [{name: a}, {name: b}]\ntransitions:\n"
     "  - {from: a, to: b, conditions: [IsPus]}\n",
     4, "unknown parameter 'IsPus' in condition 'IsPus'; did you mean 'IsPush'?"},
    {"condition of the wrong kind", "kind",
     "parameters: [{name: IsPush, kind: trigger}]\nstates: [{name: a}, {name: b}]\ntransitions:\n"
     "  - {from: a, to: b, conditions: [\"IsPush == 1\"]}\n",
     4, "a trigger condition is the trigger's name alone"},
    {"unknown behaviour", "behaviour", "states: [{name: a}]\nbehaviours: [CountingBehavior]\n", 2,
     "unknown behaviour 'CountingBehavior'; did you mean 'CountingBehaviour'?"},
    {"no states", "empty", "parameters: []\n", 1, "a controller needs at least one state"},
};

// R is the resource type and supplies the file extension; N is deduced from the table, so rows can
// be added without touching a count.
template <class R, size_t N>
void ExpectEachFails(const BadFile (&cases)[N]) {
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    AnimWorld w;
    // Has to exist before the load below, since the controller refers to it.
    if (c.extra_clip) w.t.WriteAsset(std::string("Anim/Bad/extra") + engine::AnimationClip::kExtension, c.extra_clip);
    w.t.WriteAsset(std::string("Anim/Bad/") + c.file + R::kExtension, c.yaml);
    std::string error;
    EXPECT_EQ(w.t.engine().resources().template Load<R>(std::string("Anim/Bad/") + c.file, &error), nullptr);
    const std::string where = std::string(c.file) + R::kExtension + ":" + std::to_string(c.line) + ":";
    EXPECT_NE(error.find(where), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(AnimationDataTest, BadClipsAreReportedWithFileAndLine) { ExpectEachFails<engine::AnimationClip>(kBadClips); }

TEST(AnimationDataTest, KeysPerClipAreLimited) {
  // One track of 1000 keys, repeated by alias 1000 times: a million keys.
  std::string keys;
  // Makes "[0, 0], [1, 0], ..." with rising times, so the keys are valid and their number is the
  // one thing wrong.
  for (int i = 0; i < 1000; ++i) keys += (i ? ", [" : "[") + std::to_string(i) + ", 0]";
  std::string yaml = "tracks:\n  - &t {property: rotation, keys: [" + keys + "]}\n";
  // Adds 999 aliases to the one anchored track. The text stays small while the parsed data holds
  // 1000 * 1000 keys, so the limit has to count keys and not bytes.
  for (int i = 1; i < 1000; ++i) yaml += "  - *t\n";
  AnimWorld w;
  w.t.WriteAsset(std::string("Anim/Bad/many") + engine::AnimationClip::kExtension, yaml);
  std::string error;
  EXPECT_EQ(w.t.engine().resources().Load<engine::AnimationClip>("Anim/Bad/many", &error), nullptr);
  // Prints just the start of the error on failure, as it could be very long.
  EXPECT_NE(error.find("more than 100000 keys in one clip"), std::string::npos) << error.substr(0, 500);
  EXPECT_LT(std::count(error.begin(), error.end(), '\n'), 3) << "one error, not one per track";
}

TEST(AnimationDataTest, BadControllersAreReportedWithFileAndLine) {
  ExpectEachFails<engine::AnimatorController>(kBadControllers);
}

TEST(AnimationDataTest, TheDataCheckListsEveryErrorOfAnAnimationFile) {
  AnimWorld w;
  // Must come before CheckAllData, which would otherwise not know to look at animation files.
  engine::RegisterAnimationDataCheck();
  w.t.WriteAsset("Anim/Bad/two.anim.yaml",
                 "tracks:\n  - {property: colour.a, keys: [[0, 1]]}\nevents:\n  - {time: 0, call: Nope}\n");
  int files = 0;
  engine::DataErrors errors = engine::CheckAllData(w.t.engine().resources(), &files);
  // Adding or removing an animation fixture changes this number.
  EXPECT_EQ(files, 6) << "the five fixtures and the broken clip";
  Lines where;
  for (auto& e : errors)
    where.push_back(std::filesystem::path(e.file).filename().string() + ":" + std::to_string(e.line));
  // One fault in the tracks and one in the events: the check has to carry on after the first to
  // list both, in line order.
  EXPECT_EQ(where, (Lines{"two.anim.yaml:2", "two.anim.yaml:4"})) << "the fixtures themselves are valid";
}

}  // namespace
