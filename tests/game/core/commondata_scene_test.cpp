/*
 * Checks how CommonData changes scenes and how it finds and sizes the main camera. A change is
 * requested with ChangeScene and takes effect during the next frame; meanwhile the object records
 * the previous and the current scene and hides the option button. Stages are found by their
 * position in the build list, other scenes by name, and a scene that cannot be loaded must leave
 * the player where they were. The camera tests need the camera to be found first, by a frame or by
 * FindMainCamera, before AdjustCamera can fit it to the screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/commondata.h"
#include "tests/game/core/common_scene.h"
#include "tests/support/test_engine.h"

using Scene = CommonData::eSCENE_LIST;
using testing_support::TestEngine;

namespace {

// The order is the rule: a name's index is its number in eSCENE_LIST. Home is 0, the stages 1 to
// 6, the clear stories 7 to 12, the bonus stories 13 to 18, then 19 to 21 for the last three. A
// new scene must take the same place in both lists.
const std::vector<std::string> kSceneNames = {
    "Home",         "Stage1",       "Stage2",       "Stage3",       "Stage4",      "Stage5",
    "Stage6",       "ClearStory01", "ClearStory02", "ClearStory03", "ClearStory04", "ClearStory05",
    "ClearStory06", "OmakeStory01", "OmakeStory02", "OmakeStory03", "OmakeStory04", "OmakeStory05",
    "OmakeStory06", "Ending",       "CGGallery",    "AllClear"};

class ChangeSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Build list positions 1..6 hold the stages; their names are the build list's choice.
    t.engine().scenes().set_build_list({"Home", "Stage1", "Stage2", "Stage3", "Stage4", "Stage5", "Stage6"});
    for (const std::string& name : kSceneNames) {
      // Each scene holds one object and no CommonData, so a common object found after a change
      // must be the one that survived.
      t.WriteAsset("Scenes/" + name + ".yaml", "objects: [{name: In" + name + "}]\n");
    }
    data = core_testing::LoadCommonScene(t);
    ASSERT_NE(data, nullptr);
  }
  std::string SceneAfter(Scene scene) {
    data->ChangeScene(scene);
    // The request is carried out by the frame, so the active scene's name is only meaningful after
    // it.
    t.Frames(1);
    return t.engine().scenes().active_scene()->name();
  }

  TestEngine t;
  CommonData* data = nullptr;
};

TEST_F(ChangeSceneTest, EveryIdentifierLoadsItsScene) {
  for (int number = 0; number < static_cast<int>(kSceneNames.size()); ++number) {
    EXPECT_EQ(SceneAfter(static_cast<Scene>(number)), kSceneNames[number]) << "identifier " << number;
  }
  EXPECT_EQ(SceneAfter(Scene::STAGE03), "Stage3") << "build list position 3";
  EXPECT_EQ(SceneAfter(Scene::CLEAR03), "ClearStory03");
  EXPECT_EQ(SceneAfter(Scene::OMAKE02), "OmakeStory02");
}

TEST_F(ChangeSceneTest, CommonObjectSurvivesAndOptionButtonIsHidden) {
  // The pointer is taken before the change and used after it, which works because the button
  // belongs to the surviving common object.
  engine::GameObject* button = data->option_button() ? &data->option_button()->game_object() : nullptr;
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->active_self());
  EXPECT_EQ(SceneAfter(Scene::GALLERY), "CGGallery");
  EXPECT_EQ(t.engine().scenes().FindWithTag("Common"), &data->game_object());
  EXPECT_FALSE(button->active_self());
}

TEST_F(ChangeSceneTest, RecordsThePreviousAndTheCurrentScene) {
  SceneAfter(Scene::GALLERY);
  EXPECT_EQ(data->pre_scene(), Scene::HOME);
  EXPECT_EQ(data->now_scene(), Scene::GALLERY);
  SceneAfter(Scene::CLEAR01);
  EXPECT_EQ(data->pre_scene(), Scene::GALLERY);
  EXPECT_EQ(data->now_scene(), Scene::CLEAR01);
}

TEST_F(ChangeSceneTest, NumberOutsideTheListLoadsNothingButStillShiftsTheScenes) {
  SceneAfter(Scene::ENDING);
  // 22 is the first number past the list. No scene is loaded, so Ending stays active, yet the
  // recorded pair moves on and the button is hidden as in a normal change.
  EXPECT_EQ(SceneAfter(static_cast<Scene>(22)), "Ending");
  EXPECT_EQ(data->pre_scene(), Scene::ENDING);
  EXPECT_EQ(static_cast<int>(data->now_scene()), 22);
  EXPECT_FALSE(data->option_button()->game_object().active_self());
}

TEST_F(ChangeSceneTest, AChangeToAMissingSceneFadesBackInAndLeavesThePlayerWhereTheyWere) {
  SceneAfter(Scene::HOME);
  // The change to Home hid the button. It is shown again here so that the loop can tell a button
  // restored after a failed change from one that was left hidden.
  data->option_button()->game_object().SetActive(true);
  std::filesystem::remove(t.assets() / "Scenes/Ending.yaml");
  // Together with the removed file this gives two ways to be missing: Ending has no file, while
  // Stage2 still has one but its position 2 lies beyond a list that now ends at 1.
  t.engine().scenes().set_build_list({"Home", "Stage1"});
  EXPECT_TRUE(data->CanChangeScene(Scene::STAGE01));
  EXPECT_FALSE(data->CanChangeScene(Scene::STAGE02)) << "beyond the build list";
  EXPECT_FALSE(data->CanChangeScene(Scene::ENDING));

  for (Scene missing : {Scene::ENDING, Scene::STAGE02}) {
    SCOPED_TRACE(static_cast<int>(missing));
    FadeBoard* fade = data->GetFadeBoard();
    // A fade-out of length 0 covers the screen at once, the state in which a scene change normally
    // begins. If the failed change did not fade back in, the player would be left with a covered
    // screen.
    fade->Start(FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::WHITE, 0);
    EXPECT_EQ(SceneAfter(missing), "Home");
    EXPECT_EQ(data->now_scene(), Scene::HOME);
    EXPECT_EQ(data->pre_scene(), Scene::HOME);
    EXPECT_TRUE(data->option_button()->game_object().active_self()) << "the way to the options is back";
    // Gives the fade-in time to run out and the overlay time to hide itself.
    t.Frames(60);
    EXPECT_EQ(fade->GetState(), FadeBoard::eSTEP_LIST::NONE);
    EXPECT_FALSE(fade->game_object().active_self()) << "faded back in";
  }
  EXPECT_EQ(SceneAfter(Scene::STAGE01), "Stage1") << "the next change works";
}

TEST(CommonDataCameraTest, FirstFrameFindsTheMainCameraAndTheCanvasRendersThroughIt) {
  TestEngine t;
  // A camera on another object comes first, so the canvas's fallback would pick it.
  t.WriteAsset("Scenes/S.yaml", R"(
objects:
  - name: Backdrop
    components: [{type: Camera, orthographicSize: 3}]
  - name: Main Camera
    children:
      - name: Lens
        components: [{type: Camera, orthographicSize: 5}]
  - name: Common
    tag: Common
    components: [{type: CommonData}]
    children:
      - name: Canvas
        components: [{type: Canvas}]
)");
  ASSERT_TRUE(t.Load("S"));
  auto* data = t.engine().scenes().FindWithTag("Common")->GetComponent<CommonData>();
  // The camera sits on a child of Main Camera, so the search must look below the named object and
  // not only at it.
  auto* lens = t.engine().scenes().FindPath("/Main Camera/Lens")->GetComponent<engine::Camera>();
  auto* canvas = data->game_object().GetComponentInChildren<engine::Canvas>();
  // Loading alone does not look for the camera; that happens in the first frame.
  EXPECT_EQ(data->main_camera(), nullptr);
  t.Frames(1);
  EXPECT_EQ(data->main_camera(), lens);
  EXPECT_EQ(canvas->camera(), lens);
}

TEST(CommonDataCameraTest, WithoutAMainCameraNothingChanges) {
  TestEngine t;
  CommonData* data = core_testing::LoadCommonScene(t);
  ASSERT_NE(data, nullptr);
  t.Frames(1);
  engine::Camera* found = data->main_camera();
  ASSERT_NE(found, nullptr);
  // After the renaming the lookup by name finds nothing, and the camera found earlier must be kept
  // and not replaced by null.
  t.engine().scenes().Find("Main Camera")->set_name("Elsewhere");
  data->FindMainCamera();
  EXPECT_EQ(data->main_camera(), found);
}

// A screen in pixels with the camera's size before and after fitting.
struct CameraCase {
  int width;
  int height;
  float size_before;
  float size_after;
};

class AdjustCameraTest : public ::testing::TestWithParam<CameraCase> {};

// The size is multiplied by (height / width) / (16 / 9) and then kept at 5 or more. For 1080 by
// 2340 that is 2.1667 / 1.7778 = 1.21875, so 5 becomes 6.09375. For 1200 by 1600 it is 0.75: 10
// becomes 7.5, but 5 would become 3.75 and is held at 5.
TEST_P(AdjustCameraTest, FitsTheWidthOfANineBySixteenView) {
  const CameraCase c = GetParam();
  TestEngine t({c.width, c.height});
  CommonData* data = core_testing::LoadCommonScene(t);
  ASSERT_NE(data, nullptr);
  // No frame has run yet, so the camera has to be looked up by hand.
  data->FindMainCamera();
  ASSERT_NE(data->main_camera(), nullptr);
  data->main_camera()->orthographic_size = c.size_before;
  data->AdjustCamera();
  EXPECT_FLOAT_EQ(data->main_camera()->orthographic_size, c.size_after);
}

INSTANTIATE_TEST_SUITE_P(Screens, AdjustCameraTest,
                         ::testing::Values(CameraCase{1080, 1920, 5, 5},              // 9:16 keeps the size
                                           CameraCase{1080, 2340, 5, 5 * 1.21875f},   // narrower: larger
                                           CameraCase{1080, 2340, 8, 8 * 1.21875f},
                                           CameraCase{1200, 1600, 10, 7.5f},          // 3:4: times 0.75
                                           CameraCase{1200, 1600, 5, 5}));            // never below 5

// The factor applies to the current size and not to a remembered original: 5 becomes 6.09375 and
// then about 7.43. Code that wants one fit must therefore call AdjustCamera once per camera.
TEST(AdjustCameraTwiceTest, SecondCallScalesAgain) {
  TestEngine t({1080, 2340});
  CommonData* data = core_testing::LoadCommonScene(t);
  ASSERT_NE(data, nullptr);
  data->FindMainCamera();
  data->AdjustCamera();
  data->AdjustCamera();
  EXPECT_FLOAT_EQ(data->main_camera()->orthographic_size, 5 * 1.21875f * 1.21875f);
}

}  // namespace
