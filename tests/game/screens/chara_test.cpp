/*
 * Checks the cat of the stages, which falls asleep after ten seconds without a tap, wakes after a
 * drawn number of taps and turns happy when all cat pieces are collected; the last test covers the
 * random number its animation draws on each entry. The fixture enters a stage, remembers the cat's
 * path and reads its state from CharaManager and from the animator's Sleep value. Taps are direct
 * calls of EventTouch, and toggling a view's object stands for leaving it and coming back.
 */
#include "game/screens/chara_behaviour.h"
#include "game/screens/chara_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/platform/random.h"
#include "game/inventory/cat_piece_manager.h"
#include "tests/game/screens/screen_world.h"

using screens_testing::Scene;
using screens_testing::ScreenWorld;

namespace {

class CatTest : public ::testing::Test {
 protected:
  // Stage 3 (or another stage) from the home screen; the cat's first frame has run.
  void EnterStage(Scene stage = Scene::STAGE03, const std::string& cat = "/Room/Normal/Cat") {
    w.Boot();
    w.Enter(stage);
    // Has to be set before any helper is used, since Cat() and Animator() build their lookups from
    // it.
    cat_path = cat;
    w.t.Frames(1);
  }
  CharaManager* Cat() { return w.Get<CharaManager>(cat_path); }
  engine::Animator* Animator() { return w.Get<engine::Animator>(cat_path + "/Default"); }
  int Sleep() { return Animator()->GetInteger("Sleep"); }
  // Which of the two idle states runs depends on a random number, so a test that asks for one of
  // them by name would fail now and then.
  bool Awake() {
    const std::string& state = Animator()->current_state_name();
    return state == "idle" || state == "idle_stretch";
  }
  void CollectAllPieces() { w.Get<CatPieceManager>("/InventoryBar/CatPiece")->SetNumMax(); }
  // Hides and shows the cat's object, as leaving its view and coming back does.
  void ReturnTo(const std::string& path) {
    // No frame runs between the two calls, so whatever a test sees right afterwards was done by
    // the switching itself and not by an update.
    w.Object(path)->SetActive(false);
    w.Object(path)->SetActive(true);
  }
  // Runs until the cat is asleep; the frames it took.
  int FramesUntilAsleep() {
    // The limit is more than three times the 600 frames of a normal sleep time; reaching 2000 is
    // taken as "does not fall asleep".
    return w.FramesUntil([&] { return Sleep() == static_cast<int>(CharaManager::eSLEEP_LIST::START); }, 2000);
  }

  ScreenWorld w;
  std::string cat_path;
};

TEST_F(CatTest, LeftAloneItFallsAsleepAfterItsSleepTime) {
  EnterStage();
  EXPECT_NEAR(FramesUntilAsleep(), 10 * 60, 2);
  EXPECT_TRUE(Cat()->is_sleep());
  EXPECT_EQ(Animator()->current_state_name(), "sleep");
}

TEST_F(CatTest, ATapPutsOffSleepByTheWholeSleepTime) {
  EnterStage();
  // Nine of the ten seconds are gone. Without a restart the cat would sleep after about 60 more
  // frames, not 600.
  w.Seconds(9);
  Cat()->EventTouch();
  EXPECT_EQ(Sleep(), 0);
  EXPECT_NEAR(FramesUntilAsleep(), 10 * 60, 2);
}

TEST_F(CatTest, ASleepingCatWakesOnTheTapItDrewAndEveryTapBeforeMakesItTwitch) {
  EnterStage();
  std::set<int> seen;
  // Repeats until all three tap counts have turned up. If they are equally likely, one is still
  // missing after 20 rounds about once in 1100 runs, so the limit hardly ever ends the loop early.
  for (int round = 0; round < 20 && seen.size() < 3; ++round) {
    ASSERT_LT(FramesUntilAsleep(), 2000) << "round " << round;
    const int taps = Cat()->sleep_num();
    ASSERT_TRUE(taps == 2 || taps == 4 || taps == 6) << taps;
    seen.insert(taps);
    // With 4 taps drawn, taps 1 to 3 must leave the cat in LOOP, and the fourth, after this loop,
    // wakes it.
    for (int tap = 1; tap < taps; ++tap) {
      Cat()->EventTouch();
      w.t.Frames(1);
      EXPECT_EQ(Sleep(), static_cast<int>(CharaManager::eSLEEP_LIST::LOOP)) << "tap " << tap << " of " << taps;
      EXPECT_TRUE(Cat()->is_sleep());
    }
    Cat()->EventTouch();
    w.t.Frames(1);
    EXPECT_EQ(Sleep(), 0);
    EXPECT_FALSE(Cat()->is_sleep());
    EXPECT_TRUE(Awake()) << "SleepEndTrigger: " << Animator()->current_state_name();
  }
  EXPECT_EQ(seen, (std::set<int>{2, 4, 6}));
}

TEST_F(CatTest, ComingBackIntoViewCountsAsATap) {
  EnterStage();
  w.Seconds(9);
  // Toggles the view that holds the cat, not the cat itself, so the cat has to notice it through
  // its parent.
  ReturnTo("/Room/Normal");
  EXPECT_NEAR(FramesUntilAsleep(), 10 * 60, 2);
}

TEST_F(CatTest, InStageOneTheCatNeverSleeps) {
  EnterStage(Scene::STAGE01);
  EXPECT_TRUE(Cat()->m_IsNotSleep);
  w.Seconds(30);
  EXPECT_EQ(Sleep(), 0);
  EXPECT_FALSE(Cat()->is_sleep());
}

TEST_F(CatTest, StageOneStartedDirectlyKeepsItsCatAwakeToo) {
  ASSERT_TRUE(w.LoadDirectly("Stage1"));
  cat_path = "/Room/Normal/Cat";
  w.t.Frames(1);
  EXPECT_TRUE(Cat()->m_IsNotSleep);
}

TEST_F(CatTest, WithoutAnInventoryTheCatNeitherSleepsNorTurnsHappy) {
  // Replaces the stage by a scene that holds a cat and nothing else. It must be written before
  // EnterStage loads it.
  w.t.WriteAsset("Scenes/Stage5.yaml", "objects: [{template: Prefabs/Cat}]\n");
  EnterStage(Scene::STAGE05, "/Cat");
  // Two seconds more than the time after which a cat elsewhere sleeps.
  w.Seconds(12);
  EXPECT_EQ(Sleep(), 0);
  EXPECT_TRUE(w.Object("/Cat/Default")->active_self());
}

TEST_F(CatTest, AllPiecesTurnItHappyAtOnceAndTheSoundWaitsForTheNextReturn) {
  EnterStage();
  CollectAllPieces();
  // The change of figure takes one frame and no return to the view; the sound and the gift are
  // tied to the return further down.
  w.t.Frames(1);
  EXPECT_FALSE(w.Object("/Room/Normal/Cat/Default")->active_self());
  EXPECT_TRUE(w.Object("/Room/Normal/Cat/Happy")->active_self());
  EXPECT_FALSE(w.PlayingSE("se_happy"));
  EXPECT_FALSE(w.Object("/Room/Normal/Gift")->active_self());

  ReturnTo("/Room/Normal");
  EXPECT_EQ(w.PlayingSECount("se_happy"), 1);
  EXPECT_TRUE(w.Object("/Room/Normal/Gift")->active_self());
  // Lets the first sound run out, or it would be mistaken for a second one.
  w.Seconds(1.5f);
  ReturnTo("/Room/Normal");
  EXPECT_FALSE(w.PlayingSE("se_happy")) << "once only";
  w.Seconds(20);
  EXPECT_FALSE(w.Object("/Room/Normal/Cat/Default")->active_self()) << "happy for the rest of the visit";
}

TEST_F(CatTest, TwoCatsShareTheCompletionSoundAndTheSwapHappensOnce) {
  EnterStage(Scene::STAGE04, "/Room/Beach/Tama");
  // The second cat's view is switched on before the pieces are complete, so that both cats are
  // running when it happens.
  w.Object("/Room/Pier")->SetActive(true);
  w.t.Frames(1);
  CollectAllPieces();
  w.t.Frames(1);

  ReturnTo("/Room/Beach");
  EXPECT_EQ(w.PlayingSECount("se_happy"), 1) << "the first cat enabled plays it";
  EXPECT_FALSE(w.Object("/Room/Beach/HutClosed")->active_self());
  EXPECT_TRUE(w.Object("/Room/Beach/HutOpen")->active_self());
  w.Seconds(1.5f);
  ReturnTo("/Room/Pier");
  EXPECT_FALSE(w.PlayingSE("se_happy")) << "the other cat stays quiet";

  // Puts the closed hut back by hand. A swap that ran on every return would hide it again.
  w.Object("/Room/Beach/HutClosed")->SetActive(true);
  ReturnTo("/Room/Beach");
  EXPECT_TRUE(w.Object("/Room/Beach/HutClosed")->active_self()) << "the swap is forgotten once done";
}

TEST(CharaBehaviourTest, EveryEntryIntoTheStateMachineDrawsAFreshRandom) {
  ScreenWorld w;
  constexpr unsigned long long kSeed = 7;
  // Seeds before the scene loads, because the first entry into the animation draws already then. A
  // second generator with the same seed foretells the numbers, as long as nothing else in the
  // scene draws from the engine's one.
  w.t.engine().random().Reseed(kSeed);
  engine::Random expected(kSeed);
  w.t.WriteAsset("Scenes/Cat.yaml", "objects: [{name: Cat, components: [{type: Animator, controller: Anim/Cat/cat}]}]\n");
  ASSERT_TRUE(w.LoadDirectly("Cat"));
  auto* animator = w.Get<engine::Animator>("/Cat");

  // Each idle round ends by leaving through Exit; the state's time starting again marks
  // the next entry.
  std::vector<int> drawn{animator->GetInteger("Random")};
  float last_time = animator->normalized_time();
  for (int frame = 0; frame < 60 * 30 && drawn.size() < 12; ++frame) {
    w.t.Frames(1);
    const float time = animator->normalized_time();
    if (time < last_time) {
      const int random = animator->GetInteger("Random");
      drawn.push_back(random);
      // The border lies between 79 and 80: a draw of 79 plays idle, a draw of 80 idle_stretch.
      EXPECT_EQ(animator->current_state_name(), random > 79 ? "idle_stretch" : "idle") << "entry " << drawn.size();
    }
    last_time = time;
  }
  std::vector<int> wanted;
  for (size_t i = 0; i < drawn.size(); ++i) wanted.push_back(expected.Range(0, 100));
  ASSERT_EQ(drawn.size(), 12u);
  EXPECT_EQ(drawn, wanted);
}

}  // namespace
