#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/data/event_list.h"
#include "engine/engine.h"
#include "engine/prefs/preferences.h"
#include "game/core/commondata.h"
#include "game/inventory/item_data.h"
#include "game/inventory/item_manager.h"
#include "game/inventory/item_window.h"
#include "game/screens/tutorial_main.h"
#include "tests/game/core/common_scene.h"
#include "tests/support/file_text.h"
#include "tests/support/test_engine.h"

namespace {

using TutorialStep = TutorialMain::eSTEP_LIST;

class TutorialMainTest : public ::testing::Test {
 protected:
  // The common object comes first, as the home screen leaves it, with the two flags set;
  // then stage 1 replaces the scene around it.
  void EnterStage(bool is_tutorial, bool is_tutorial_end = false) {
    common = core_testing::LoadCommonScene(t);
    ASSERT_NE(common, nullptr);
    common->set_now_scene(CommonData::eSCENE_LIST::STAGE01);
    common->set_is_tutorial(is_tutorial);
    common->set_is_tutorial_end(is_tutorial_end);
    t.WriteAsset("Scenes/TutorialStage.yaml", testing_support::Fixture("tutorial/TutorialStage.yaml"));
    ASSERT_TRUE(t.Load("TutorialStage"));
    t.Frames(1);
    tutorial = Find("/Tutorial")->GetComponent<TutorialMain>();
    bar = Find("/Bar")->GetComponent<ItemManager>();
    window = Find("/ItemWindow")->GetComponent<ItemWindow>();
  }

  engine::GameObject* Find(const std::string& path) { return t.engine().scenes().FindPath(path); }
  bool Shown(const std::string& path) { return Find(path)->active_self(); }

  // Which guides show, "1..4" style: "-2--" is the second one only.
  std::string Guides() {
    std::string out;
    for (char n : std::string("1234")) out += Shown(std::string("/Tutorial/Guide0") + n) ? n : '-';
    return out;
  }

  // The key goes into the bar with its pick-up popup, as a touch event gives it.
  void PickUpKey() { bar->AddItem(Find("/Templates/Key")->GetComponent<ItemData>(), false); }
  ItemData* KeyInBar() { return bar->m_ItemArray[0].get(); }
  // The window's closing animation runs to its end.
  void CloseWindow() {
    window->Close();
    t.Frames(12);
  }

  testing_support::TestEngine t;
  CommonData* common = nullptr;
  TutorialMain* tutorial = nullptr;
  ItemManager* bar = nullptr;
  ItemWindow* window = nullptr;
};

struct GateCase {
  const char* name;
  bool is_tutorial;
  bool is_tutorial_end;
  bool layer_shown;
  bool gate_shown;
  friend void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
};

class TutorialMainGateTest : public TutorialMainTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TutorialMainGateTest, LayerAndGateFollowTheTwoFlags) {
  const GateCase& c = GetParam();
  EnterStage(c.is_tutorial, c.is_tutorial_end);
  EXPECT_EQ(Shown("/Tutorial"), c.layer_shown);
  EXPECT_EQ(Shown("/Gate"), c.gate_shown);
}

INSTANTIATE_TEST_SUITE_P(Flags, TutorialMainGateTest,
                         ::testing::Values(GateCase{"NormalPlay", false, false, false, true},
                                           GateCase{"TutorialPlay", true, false, true, false},
                                           GateCase{"TutorialAlreadyEnded", true, true, false, true},
                                           GateCase{"NormalPlayAfterTheEnd", false, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialMainTest, GuidesFollowPickingUpSelectingAndViewingTheItem) {
  EnterStage(true);
  EXPECT_EQ(Guides(), "----");

  PickUpKey();
  t.Frames(3);
  EXPECT_EQ(tutorial->step(), TutorialStep::NO02);
  EXPECT_EQ(Guides(), "----") << "no guide over the pick-up popup";

  CloseWindow();
  EXPECT_EQ(Guides(), "1---");
  EXPECT_EQ(tutorial->step(), TutorialStep::NO02);

  bar->SelectItem(KeyInBar());
  t.Frames(1);
  EXPECT_EQ(Guides(), "-2--");
  EXPECT_EQ(tutorial->step(), TutorialStep::NO03);

  bar->ShowSelectItemDetail();
  t.Frames(1);
  EXPECT_EQ(Guides(), "--3-");
  EXPECT_EQ(tutorial->step(), TutorialStep::NO04);

  CloseWindow();
  EXPECT_EQ(Guides(), "---4");
  EXPECT_EQ(tutorial->step(), TutorialStep::NO05);

  // The last guide stays, whatever the player does next.
  bar->ShowSelectItemDetail();
  t.Frames(2);
  bar->SelectItem(KeyInBar());
  t.Frames(2);
  EXPECT_EQ(Guides(), "---4");
}

// The guides speak of the key: another item picked up, chosen or looked at first leaves
// them where they are.
TEST_F(TutorialMainTest, GuidesFollowTheKeyWhenAnotherItemComesFirst) {
  EnterStage(true);
  bar->AddItem(Find("/Templates/Match")->GetComponent<ItemData>(), false);
  t.Frames(3);
  CloseWindow();
  EXPECT_EQ(Guides(), "----") << "the match's popup is not the key's";
  EXPECT_EQ(tutorial->step(), TutorialStep::NO01);

  PickUpKey();
  t.Frames(3);
  CloseWindow();
  EXPECT_EQ(Guides(), "1---");
  ItemData* match = bar->m_ItemArray[0].get();
  ItemData* key = bar->m_ItemArray[1].get();
  ASSERT_EQ(key->m_Type, ItemData::eTYPE_LIST::TUTORIAL_KEY);

  bar->SelectItem(match);
  t.Frames(2);
  EXPECT_EQ(Guides(), "1---") << "the match chosen: the guide still asks for the key";
  bar->ShowSelectItemDetail();
  t.Frames(2);
  EXPECT_EQ(Guides(), "1---");
  CloseWindow();

  bar->SelectItem(key);
  t.Frames(1);
  EXPECT_EQ(Guides(), "-2--");
  bar->SelectItem(match);
  bar->ShowSelectItemDetail();
  t.Frames(2);
  EXPECT_EQ(Guides(), "-2--") << "the match enlarged is not the key";
  CloseWindow();

  bar->SelectItem(key);
  bar->ShowSelectItemDetail();
  t.Frames(1);
  EXPECT_EQ(Guides(), "--3-");
  CloseWindow();
  EXPECT_EQ(Guides(), "---4");
}

TEST_F(TutorialMainTest, SelectingDuringThePickUpPopupSkipsTheFirstGuide) {
  EnterStage(true);
  PickUpKey();
  t.Frames(1);
  ASSERT_EQ(tutorial->step(), TutorialStep::NO02);

  bar->SelectItem(KeyInBar());
  t.Frames(1);
  EXPECT_EQ(Guides(), "-2--");
  // The popup holds the very item now selected, which is what the third guide waits for.
  t.Frames(1);
  EXPECT_EQ(Guides(), "--3-");
  window->Close();
  for (int frame = 0; frame < 12; ++frame) {
    t.Frames(1);
    EXPECT_FALSE(Shown("/Tutorial/Guide01")) << "frame " << frame;
  }
  EXPECT_EQ(Guides(), "---4");
}

TEST_F(TutorialMainTest, AStepWaitsForItsOwnFrame) {
  EnterStage(true);
  PickUpKey();
  // The popup is open and the item selected before the tutorial has seen either.
  bar->SelectItem(KeyInBar());
  t.Frames(1);
  EXPECT_EQ(tutorial->step(), TutorialStep::NO02);
  t.Frames(1);
  EXPECT_EQ(tutorial->step(), TutorialStep::NO03);
}

TEST_F(TutorialMainTest, OutsideTheTutorialPlayTheGuidesStayAsTheSceneHasThem) {
  EnterStage(false);
  PickUpKey();
  t.Frames(3);
  CloseWindow();
  bar->SelectItem(KeyInBar());
  t.Frames(3);
  EXPECT_EQ(Guides(), "----");
  EXPECT_EQ(tutorial->step(), TutorialStep::NO01);
}

TEST_F(TutorialMainTest, TheEndIsSavedAtOnceAndHidesTheLayerFromThenOn) {
  EnterStage(true);
  // As an animation event of the stage would call it.
  ASSERT_TRUE(engine::CallOperation(*Find("/Tutorial"), "SaveTutorialEnd", {}));
  EXPECT_TRUE(common->is_tutorial_end());

  // The player leaves before clearing the stage: the save file holds the end already.
  t.WriteAsset("Scenes/Elsewhere.yaml", "objects: []\n");
  ASSERT_TRUE(t.Load("Elsewhere"));
  engine::Preferences saved(t.dir() / "prefs.txt", engine::Log::Global());
  EXPECT_EQ(saved.GetInt("Tutorial", 0), 1);

  // Even if the tutorial flag were still up, stage 1 now starts without its layer.
  common->set_is_tutorial(true);
  ASSERT_TRUE(t.Load("TutorialStage"));
  t.Frames(1);
  EXPECT_FALSE(Shown("/Tutorial"));
}

TEST_F(TutorialMainTest, GuidesStartAgainAtTheNextTutorialPlay) {
  EnterStage(true);
  PickUpKey();
  t.Frames(3);
  CloseWindow();
  ASSERT_EQ(Guides(), "1---");

  ASSERT_TRUE(t.Load("TutorialStage"));
  t.Frames(1);
  tutorial = Find("/Tutorial")->GetComponent<TutorialMain>();
  EXPECT_EQ(tutorial->step(), TutorialStep::NO01);
  EXPECT_EQ(Guides(), "----");
}

}  // namespace
