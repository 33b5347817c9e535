/*
 * Runs the stage-name popup inside stage scenes and checks its two courses: a timed one, where the
 * name stays, fades and the popup removes itself, and one after the ending, where the player first
 * chooses between the normal and the bonus room. A test boots the common object, sets the ending
 * flag if it wants it, enters a stage and then lets frames pass. The popup's first frame has to
 * run before its state means anything. Results are read from the scene by object path: sprite
 * alpha, active flags, the cat's animator state, the item bar and the sounds playing.
 */
#include "game/screens/stage_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/ui_image.h"
#include "game/inventory/cat_piece_manager.h"
#include "tests/game/core/common_scene.h"
#include "tests/game/screens/screen_world.h"

using screens_testing::Scene;
using screens_testing::ScreenWorld;

namespace {

// A cat controller that shows when the idle animation was started: "wait" until
// "StartTrigger", then "idle".
constexpr const char* kStartWatchingController = R"(
parameters:
  - {name: Sleep, kind: int}
  - {name: SleepEndTrigger, kind: trigger}
  - {name: StartTrigger, kind: trigger}
  - {name: Random, kind: int}
states: [{name: wait}, {name: idle}]
transitions: [{from: wait, to: idle, conditions: [StartTrigger]}]
)";

class StageNameTest : public ::testing::Test {
 protected:
  // Written before a scene is loaded, so the cats get this two-state controller. Sleep,
  // SleepEndTrigger and Random appear in no transition, so setting them moves nothing and "idle"
  // can only mean StartTrigger.
  StageNameTest() { w.t.WriteAsset("Anim/Cat/cat.controller.yaml", kStartWatchingController); }

  // Enters the stage from the home screen, before or after the ending, and runs the
  // popup's first frame.
  CommonData* EnterStage(Scene stage, bool ending_seen) {
    CommonData* data = w.Boot();
    // The flag goes up before the stage is entered, so it is already set when the popup's first
    // frame runs.
    if (ending_seen) data->SetEndingFlag();
    w.Enter(stage);
    w.t.Frames(1);
    return data;
  }

  bool PopupExists() { return w.Object("/StageName") != nullptr; }
  // Reads through the popup, so call it only while PopupExists() holds.
  float NameAlpha() { return w.Get<engine::SpriteRenderer>("/StageName/Name")->color.a; }
  // Counts parents too: an object under a hidden parent is not shown. Where only the object's own
  // switch matters, the tests read active_self() instead.
  bool Shown(const std::string& path) { return w.Object(path)->active_in_hierarchy(); }
  std::string CatState(const std::string& cat = "/Room/Normal/Cat") {
    return w.Get<engine::Animator>(cat + "/Default")->current_state_name();
  }
  ItemManager* Bar() { return w.Get<ItemManager>("/InventoryBar"); }
  // Empty slots are skipped, so the result keeps the order of the bar but not the slot numbers.
  std::vector<ItemData::eTYPE_LIST> HeldItems() {
    std::vector<ItemData::eTYPE_LIST> types;
    for (const auto& item : Bar()->m_ItemArray) {
      if (item) types.push_back(item->m_Type);
    }
    return types;
  }

  ScreenWorld w;
};

// One way for the choice not to come up: the ending is unseen, or the stage has no bonus room. The
// cat's path is part of the case because it differs between stages.
struct NormalPopupCase {
  const char* name;
  Scene stage;
  bool ending_seen;
  const char* cat;
  friend void PrintTo(const NormalPopupCase& c, std::ostream* os) { *os << c.name; }
};

class NormalPopupTest : public StageNameTest, public ::testing::WithParamInterface<NormalPopupCase> {};

TEST_P(NormalPopupTest, NameStaysFadesWithTheCatStartingAndThePopupGoes) {
  const NormalPopupCase c = GetParam();
  EnterStage(c.stage, c.ending_seen);
  ASSERT_TRUE(PopupExists());
  EXPECT_FALSE(w.Object("/StageName/Select")->active_self());
  EXPECT_EQ(CatState(c.cat), "wait");

  // Counted from after the frame EnterStage ran. At 60 frames a second the 2 s wait is 120 frames,
  // and the alpha first drops on about the next one.
  const int fade_start = w.FramesUntil([&] { return NameAlpha() < 1; });
  EXPECT_NEAR(fade_start, 121, 1) << "m_WaitTime 2 s";
  EXPECT_EQ(CatState(c.cat), "idle") << "the idle animation starts with the fade";
  w.Seconds(0.5f);
  // Half of a 1 s fade leaves 1 - 0.5 = 0.5. One frame changes the alpha by about 0.017, so the
  // tolerance is a little under two frames.
  EXPECT_NEAR(NameAlpha(), 0.5f, 0.03f) << "linear over m_FadeTime 1 s";
  EXPECT_NEAR(w.Get<engine::SpriteRenderer>("/StageName")->color.a, NameAlpha(), 1e-6f) << "faded together";
  const int gone = w.FramesUntil([&] { return !PopupExists(); });
  EXPECT_NEAR(gone, 31, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Stages, NormalPopupTest,
    ::testing::Values(NormalPopupCase{"before the ending", Scene::STAGE03, false, "/Room/Normal/Cat"},
                      NormalPopupCase{"no bonus content", Scene::STAGE04, true, "/Room/Beach/Tama"}));

TEST_F(StageNameTest, AfterTheEndingAStageWithBonusContentOffersTheChoiceAndWaits) {
  // The choice buttons carry the authored picture; the popup swaps in the language's own.
  core_testing::WritePicture(w.t, "Art/Screens/btn_bonus");
  core_testing::WritePicture(w.t, "Language/ja/Textures/icon/btn_bonus");
  std::string error;
  auto authored = w.t.engine().resources().Load<engine::Sprite>("Art/Screens/btn_bonus", &error);
  ASSERT_TRUE(authored) << error;
  w.Boot()->SetEndingFlag();
  w.Enter(Scene::STAGE03);
  auto* button_image = w.Get<engine::UiImage>("/StageName/Select/BonusButton");
  // Done between entering and the first frame, which is why this test does not use EnterStage:
  // that would already have run the frame that swaps the picture.
  button_image->set_sprite(authored);
  w.t.Frames(1);

  EXPECT_EQ(button_image->sprite()->path, "Language/ja/Textures/icon/btn_bonus");
  EXPECT_TRUE(Shown("/StageName/Select"));
  auto* name = w.Get<engine::SpriteRenderer>("/StageName/Name");
  ASSERT_NE(name->sprite, nullptr);
  EXPECT_EQ(name->sprite->name, "name_bonus");
  // Twice the 3 s (2 s wait, 1 s fade) of the timed course, so a countdown still running would
  // have removed the popup by now.
  w.Seconds(6);
  EXPECT_TRUE(PopupExists());
  EXPECT_EQ(NameAlpha(), 1) << "nothing fades before a choice";
  EXPECT_EQ(CatState(), "wait");
}

TEST_F(StageNameTest, NormalChoiceKeepsTheStageAsItIsAndFadesThePopup) {
  EnterStage(Scene::STAGE03, true);
  w.TapOn("/StageName/Select/NormalButton");
  EXPECT_TRUE(Shown("/Room/Normal"));
  EXPECT_FALSE(w.Object("/Room/Bonus")->active_self());
  EXPECT_FALSE(w.Object("/StageName/Select")->active_self());
  EXPECT_TRUE(w.PlayingSE("se_touch"));
  EXPECT_EQ(CatState(), "idle");
  EXPECT_TRUE(HeldItems().empty());
  // The 1 s fade takes 60 frames. A limit of 65 also shows that the 2 s wait is dropped once a
  // choice is made, since both together would take 180.
  EXPECT_LT(w.FramesUntil([&] { return !PopupExists(); }), 65);
}

TEST_F(StageNameTest, BonusChoiceHandsOverItsItemsAndAllCatPiecesOnTheFirstPage) {
  EnterStage(Scene::STAGE03, true);
  // Leaves the first page beforehand, as otherwise the check for page 0 below would hold without
  // the bonus choice doing anything.
  Bar()->ChangePage(1);
  ASSERT_EQ(Bar()->m_PageNo, 1);
  w.TapOn("/StageName/Select/BonusButton");

  EXPECT_FALSE(w.Object("/Room/Normal")->active_self());
  EXPECT_TRUE(Shown("/Room/Bonus"));
  EXPECT_FALSE(w.Object("/StageName/Select")->active_self());
  using Type = ItemData::eTYPE_LIST;
  EXPECT_EQ(HeldItems(), (std::vector<Type>{Type::TREE, Type::RABBIT, Type::FISH2})) << "in list order";
  EXPECT_EQ(Bar()->GetSelect(), nullptr);
  auto* counter = w.Get<CatPieceManager>("/InventoryBar/CatPiece");
  EXPECT_EQ(counter->m_NowNum, 3);
  EXPECT_TRUE(Bar()->IsGetAllCatPiece());
  EXPECT_EQ(Bar()->m_PageNo, 0);
  EXPECT_TRUE(w.PlayingSE("se_touch"));
  EXPECT_EQ(w.PlayingSECount("se_touch"), 1) << "no pick-up sounds or popups";
  EXPECT_EQ(w.Ambient(), "amb_stage") << "stage 3 keeps its ambient loop";
  EXPECT_LT(w.FramesUntil([&] { return !PopupExists(); }), 65);
}

TEST_F(StageNameTest, BonusChoiceInStageOneStopsTheAmbientLoopAtOnce) {
  EnterStage(Scene::STAGE01, true);
  ASSERT_EQ(w.Ambient(), "amb_stage");
  // Called directly instead of tapped, and no frame is run afterwards, so the checks see what the
  // call itself leaves behind.
  w.t.engine().scenes().FindPath("/StageName")->GetComponent<StageName>()->StartOmakeStage();
  EXPECT_EQ(w.Ambient(), "");
  EXPECT_EQ(w.Music(), "bgm_stage");
  EXPECT_EQ(HeldItems(), std::vector<ItemData::eTYPE_LIST>{ItemData::eTYPE_LIST::SNOWMAN});
}

TEST_F(StageNameTest, CountdownStandsStillWhileTimeIsStopped) {
  EnterStage(Scene::STAGE03, false);
  w.Seconds(1);
  w.t.engine().time().set_time_scale(0);
  // Longer than the wait and the fade together, so a countdown that ignored the time scale would
  // show here.
  w.Seconds(5);
  EXPECT_EQ(NameAlpha(), 1);
  w.t.engine().time().set_time_scale(1);
  // One of the two seconds was used before the stop, which leaves 60 frames and the one on which
  // the alpha first drops.
  EXPECT_NEAR(w.FramesUntil([&] { return NameAlpha() < 1; }), 61, 1) << "the second that was left";
}

TEST_F(StageNameTest, WithoutTheCommonObjectNoChoiceIsOfferedAndThePanelKeepsItsState) {
  w.t.WriteAsset("Scenes/Bare.yaml", R"(
objects:
  - name: Room
  - name: Bonus
    active: false
  - template: Prefabs/StageNamePopup
    set: {"#StageName.m_NormalStage": /Room, "#StageName.m_BonusStage": /Bonus}
)");
  ASSERT_TRUE(w.LoadDirectly("Bare"));
  // Switched on by hand, so that finding it on after the first frame proves the popup did not
  // touch it.
  w.Object("/StageName/Select")->SetActive(true);
  w.t.Frames(1);
  EXPECT_TRUE(w.Object("/StageName/Select")->active_self());
  // The timed course is 3 s, or 180 frames, so 200 leaves some slack.
  EXPECT_LT(w.FramesUntil([&] { return !PopupExists(); }), 200) << "the normal popup, without a cat";
}

}  // namespace
