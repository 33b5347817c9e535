/*
 * Loads stage scenes in a ScreenWorld and checks what a stage has set up by then: the common
 * object, hints, sound, fade, option button, piece counter and tutorial layer. A stage is reached
 * either directly, with no common object yet, or through Boot and then Enter, which goes by the
 * scene flow. Sound and fade are read one frame after the load.
 */
#include "game/screens/main_stage01.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "game/inventory/cat_piece_manager.h"
#include "tests/game/screens/screen_world.h"

using screens_testing::Scene;
using screens_testing::ScreenWorld;

namespace {

// Gives -1 when the counter is missing, so a missing counter cannot pass for a total of 0.
int CatPieceTotal(ScreenWorld& w) {
  auto* counter = w.Get<CatPieceManager>("/InventoryBar/CatPiece");
  return counter ? counter->m_Max : -1;
}

TEST(MainStage01Test, StageStartedDirectlyMakesTheCommonObjectAndNamesItsStageFromItsName) {
  ScreenWorld w;
  // Nothing has been booted, so a common object found after the load must come from that load.
  ASSERT_EQ(w.Common(), nullptr);
  ASSERT_TRUE(w.LoadDirectly("Stage3"));

  CommonData* data = w.Common();
  ASSERT_NE(data, nullptr) << "made from Prefabs/CommonData";
  EXPECT_TRUE(w.t.engine().scenes().IsSurvivingLoads(&data->game_object()));
  EXPECT_EQ(w.t.engine().scenes().FindAllWithTag("Common").size(), 1u);
  EXPECT_EQ(data->now_scene(), Scene::STAGE03) << "the stage number of \"MainStage03\"";
  ASSERT_EQ(data->hint_list().size(), 1u) << "Language/ja/Text/HintStage03";
  EXPECT_EQ(data->hint_list()[0].m_Hint2, "The crane holds the key.");
  EXPECT_TRUE(w.IsOptionButtonShown());
  ASSERT_NE(data->main_camera(), nullptr);

  w.t.Frames(1);
  EXPECT_EQ(w.Music(), "bgm_stage");
  EXPECT_EQ(w.Ambient(), "amb_stage");
  EXPECT_EQ(CatPieceTotal(w), 3);
  ASSERT_NE(w.Fade(), nullptr);
  EXPECT_NE(w.Fade()->GetState(), FadeBoard::eSTEP_LIST::NONE) << "fading in";
  // FramesUntil returns 1201 when the fade never ends, so this bound fails a stuck fade as well as
  // a slow one.
  EXPECT_TRUE(w.FramesUntil([&] { return w.Fade()->GetState() == FadeBoard::eSTEP_LIST::NONE; }) < 70)
      << "a one-second fade-in";
  EXPECT_FALSE(w.Fade()->game_object().active_self());
}

TEST(MainStage01Test, FromTheSceneFlowTheStageIsTheCurrentSceneWhateverTheName) {
  ScreenWorld w;
  // Stage 3's scene at build position 2: the name says 3, the scene flow says 2.
  std::filesystem::copy_file(w.t.assets() / "Scenes/Stage3.yaml", w.t.assets() / "Scenes/Stage2.yaml",
                             std::filesystem::copy_options::overwrite_existing);
  // Must be in place before Enter loads the stage. Stage 3 also has a single hint, so the count
  // alone would not show which file was read; the checkpoint is compared too.
  w.t.WriteAsset("Language/ja/Text/HintStage02.xml",
                 "<Hints><HintData><m_CheckPoint>7</m_CheckPoint><m_Hint1>Stage two.</m_Hint1></HintData></Hints>");
  CommonData* data = w.Boot();
  ASSERT_NE(data, nullptr);
  w.Enter(Scene::STAGE02);
  ASSERT_EQ(w.SceneName(), "Stage2");
  EXPECT_EQ(w.Common(), data) << "the existing common object is used";
  EXPECT_EQ(w.t.engine().scenes().FindAllWithTag("Common").size(), 1u);
  ASSERT_EQ(data->hint_list().size(), 1u);
  EXPECT_EQ(data->hint_list()[0].m_CheckPoint, 7);
  EXPECT_TRUE(w.IsOptionButtonShown()) << "the scene change hid it; the stage shows it again";
}

TEST(MainStage01Test, MissingAmbientSoundAndInventoryAreSkipped) {
  ScreenWorld w;
  // Holds the stage component alone, with no sound or inventory objects, and replaces any scene
  // the constructor left under this name.
  w.t.WriteAsset("Scenes/Stage5.yaml", "objects: [{name: MainStage05, components: [{type: MainStage01}]}]\n");
  w.Boot();
  w.Enter(Scene::STAGE04);
  w.t.Frames(1);
  EXPECT_EQ(w.Music(), "bgm_stage");
  EXPECT_EQ(w.Ambient(), "");
  EXPECT_EQ(CatPieceTotal(w), 2);

  w.Enter(Scene::STAGE05);
  w.t.Frames(1);
  EXPECT_EQ(w.Music(), "bgm_stage") << "no music of its own: the last one goes on";
  EXPECT_NE(w.Fade()->GetState(), FadeBoard::eSTEP_LIST::NONE);
  // Skipping the absent parts must also be quiet: neither stage may log an error.
  EXPECT_TRUE(w.t.LogLines(engine::LogLevel::Error).empty());
}

struct TutorialCase {
  bool tutorial;
  bool tutorial_end;
  bool layer_shown;
  // GoogleTest finds this by argument lookup and prints the flags in place of raw bytes.
  friend void PrintTo(const TutorialCase& c, std::ostream* os) {
    *os << "tutorial " << c.tutorial << ", ended " << c.tutorial_end;
  }
};

class TutorialLayerTest : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(TutorialLayerTest, ShownOnlyForATutorialPlayThatHasNotEnded) {
  const TutorialCase c = GetParam();
  ScreenWorld w;
  CommonData* data = w.Boot();
  ASSERT_NE(data, nullptr);
  // Both flags live on the common object, so they are set after Boot and before the stage loads.
  data->set_is_tutorial(c.tutorial);
  data->set_is_tutorial_end(c.tutorial_end);
  w.Enter(Scene::STAGE01);
  w.t.Frames(1);
  // The layer has to exist in hidden cases too; only its active flag differs.
  ASSERT_NE(w.Object("/Tutorial"), nullptr);
  EXPECT_EQ(w.Object("/Tutorial")->active_self(), c.layer_shown);
}

// The four cases are every pairing of the two flags, and only true with false shows the layer.
INSTANTIATE_TEST_SUITE_P(Flags, TutorialLayerTest,
                         ::testing::Values(TutorialCase{true, false, true}, TutorialCase{true, true, false},
                                           TutorialCase{false, false, false}, TutorialCase{false, true, false}));

}  // namespace
