/*
 * Checks how CommonData comes into being: from a scene file, from a template, as a second copy
 * beside the first, and not at all. A loaded common object finds its overlay and button, takes its
 * language from the device and stays through scene loads, while a later copy has to give way. The
 * language tests follow one path, from device language to game language, then to the resource
 * folder and the font face used by the UI. Each test starts its own engine, so the instance found
 * belongs to that test's scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/backend/text/font_source.h"
#include "engine/platform/device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/object_template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/core/commondata.h"
#include "game/core/fade_board.h"
#include "tests/game/core/common_scene.h"
#include "tests/support/test_engine.h"

using testing_support::TestEngine;

namespace {

// Matches a part of a line, so the wording around the text may change without failing the tests;
// lines of other levels than the one asked for are not considered.
bool Logged(const TestEngine& t, const std::string& text) {
  auto lines = t.LogLines(engine::LogLevel::Warning);
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(CommonDataCreationTest, FindsItsOverlayAndButtonAndSurvivesSceneLoads) {
  TestEngine t;
  CommonData* data = core_testing::LoadCommonScene(t);
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->GetFadeBoard(), nullptr) << "found although its object is hidden";
  EXPECT_EQ(data->GetFadeBoard()->game_object().name(), "Fade");
  ASSERT_NE(data->option_button(), nullptr);
  EXPECT_EQ(data->option_button()->game_object().name(), "OptionButton");
  EXPECT_TRUE(t.engine().scenes().IsSurvivingLoads(&data->game_object()));
  EXPECT_EQ(CommonData::Instance(), data);
  EXPECT_EQ(data->lang(), CommonData::eLANG_LIST::JAPANESE) << "the test engine's device language is ja";
}

TEST(CommonDataCreationTest, SecondCommonObjectRemovesItself) {
  TestEngine t;
  CommonData* data = core_testing::LoadCommonScene(t);
  ASSERT_NE(data, nullptr);
  // Marks the first object: clearing the open stage 1 sets its item number to 0, while a fresh
  // CommonData starts at -1. The last check can then tell that the first object's state was not
  // replaced.
  data->ClearStage(1);
  t.WriteAsset("Prefabs/Copy.yaml", R"(
name: Common
tag: Common
components: [{type: CommonData}]
)");
  std::string error;
  auto copy_template = t.engine().resources().Load<engine::ObjectTemplate>("Prefabs/Copy", &error);
  ASSERT_TRUE(copy_template) << error;
  // The Ref is what makes the later check possible: it turns false once the object is destroyed,
  // where a plain pointer would dangle.
  engine::Ref<engine::GameObject> copy = t.engine().scenes().Instantiate(*copy_template->root());
  EXPECT_FALSE(t.engine().scenes().IsSurvivingLoads(copy.get()));
  // Removal is deferred to the end of the frame, so the copy still exists until one frame has run.
  // Counting the tagged objects before this would find two.
  t.Frames(1);
  EXPECT_FALSE(copy) << "destroyed at the end of the frame";
  EXPECT_EQ(t.engine().scenes().FindAllWithTag("Common").size(), 1u);
  EXPECT_EQ(CommonData::Instance(), data);
  EXPECT_EQ(data->get_item_no(), 0) << "the first keeps its state";
}

TEST(CommonDataCreationTest, InstanceWithoutAnyLogsTheIsNothingWarning) {
  TestEngine t;
  // The scene needs some object but none with a CommonData, so the lookup has nothing to return.
  t.WriteAsset("Scenes/Empty.yaml", "objects: [{name: Nobody}]\n");
  ASSERT_TRUE(t.Load("Empty"));
  EXPECT_EQ(CommonData::Instance(), nullptr);
  EXPECT_TRUE(Logged(t, "CommonDatais nothing"));
}

// One row of the language table: the device's language, the game language it must lead to, and the
// resource folder of that game language.
struct LanguageCase {
  engine::DeviceLanguage device;
  CommonData::eLANG_LIST lang;
  const char* folder;
};

class LanguageTableTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageTableTest, DeviceLanguagePicksTheGameLanguageAndItsFolder) {
  const LanguageCase c = GetParam();
  // The two steps are checked apart, so a failure shows whether the choice of language or the
  // folder is wrong.
  EXPECT_EQ(CommonData::LanguageFromDevice(c.device), c.lang);
  EXPECT_EQ(CommonData::LanguageFolderName(c.lang), c.folder);
}

using Device = engine::DeviceLanguage;
using Lang = CommonData::eLANG_LIST;
// Seven device languages share five game languages. Chinese without a stated script is treated
// like Simplified, and a language the game does not have falls back to English.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageTableTest,
                         ::testing::Values(LanguageCase{Device::Japanese, Lang::JAPANESE, "Language/ja/"},
                                           LanguageCase{Device::English, Lang::ENGLISH, "Language/en/"},
                                           LanguageCase{Device::Chinese, Lang::CHINA_KAN, "Language/ch_kan/"},
                                           LanguageCase{Device::ChineseSimplified, Lang::CHINA_KAN,
                                                        "Language/ch_kan/"},
                                           LanguageCase{Device::ChineseTraditional, Lang::CHINA_HAN,
                                                        "Language/ch_han/"},
                                           LanguageCase{Device::Korean, Lang::HANGUL, "Language/ko/"},
                                           LanguageCase{Device::Other, Lang::ENGLISH, "Language/en/"}));

TEST(LanguageFolderTest, NumberOutsideTheListHasNoFolder) {
  // The cast makes a number that names no language; the answer must be empty and not the folder of
  // some default language.
  EXPECT_EQ(CommonData::LanguageFolderName(static_cast<CommonData::eLANG_LIST>(5)), "");
}

// The game's own template, with stand-ins for the pictures the build makes from its art.
TEST(CommonTemplateTest, GameTemplateCarriesStateOverlayAndOptionButton) {
  // 540 by 960 is a 9:16 screen, the shape on which the size limits below are based.
  TestEngine t({540, 960}, /*game_assets=*/true);
  t.WriteAsset("Scenes/Home.yaml", "objects: [{name: Main Camera, components: [{type: Camera}]}]\n");
  // The scene is loaded first and holds only a camera, so the common object comes from the
  // template alone and has a main camera to find on its first frame.
  ASSERT_TRUE(t.Load("Home"));

  std::string error;
  auto common_template = t.engine().resources().Load<engine::ObjectTemplate>("Prefabs/CommonData", &error);
  ASSERT_TRUE(common_template) << error;
  engine::GameObject* common = t.engine().scenes().Instantiate(*common_template->root());
  EXPECT_EQ(t.engine().scenes().FindWithTag("Common"), common);
  auto* data = common->GetComponent<CommonData>();
  ASSERT_NE(data, nullptr);

  FadeBoard* fade = data->GetFadeBoard();
  ASSERT_NE(fade, nullptr);
  auto* picture = fade->game_object().GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->sprite, nullptr);
  // Covers a camera enlarged for a 9:21 screen, with room to spare.
  const engine::Vec2 drawn = picture->DrawnSize();
  const engine::Vec3 scale = fade->game_object().lossy_scale();
  // A camera of size 5 shows 10 units in height and 10 * 9 / 16 = 5.625 in width. On 9:21 the size
  // grows by (21 / 9) / (16 / 9) = 1.3125, which gives a height of 13.125; the factor 1.5 asks for
  // 15 and so leaves room. The object's scale counts too, because DrawnSize is multiplied by it
  // here.
  EXPECT_GE(drawn.x * scale.x, 5.625f * 1.5f);
  EXPECT_GE(drawn.y * scale.y, 10 * 1.5f);
  EXPECT_GE(picture->sorting_order, 1000);

  engine::Button* button = data->option_button();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button->image(), nullptr);
  EXPECT_NE(button->image()->sprite(), nullptr);
  EXPECT_NE(button->pressed_sprite(), nullptr);
  // The button has to sit somewhere below a Canvas in the template, not necessarily directly.
  EXPECT_NE(button->game_object().GetComponentInParent<engine::Canvas>(), nullptr);

  fade->Start(FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE, 1);
  // Looks at the whole parent chain: activating the overlay alone would not show it if a parent in
  // the template were inactive.
  EXPECT_TRUE(fade->game_object().active_in_hierarchy());
  t.Frames(1);
  // The camera is looked up on the first frame, which is why the frame is run before this check.
  EXPECT_EQ(data->main_camera(), t.engine().scenes().Find("Main Camera")->GetComponent<engine::Camera>());
}


// Texts drawn at run time take the language's own glyph forms as soon as the language is
// known and whenever it changes.
TEST(LanguageFaceTest, RunTimeTextsAreDrawnInTheLanguagesOwnFace) {
  TestEngine t;
  CommonData* data = core_testing::LoadCommonScene(t);
  ASSERT_NE(data, nullptr);
  auto* ui = t.engine().FindSystem<engine::UiSystem>();
  ASSERT_NE(ui, nullptr);
  EXPECT_STREQ(engine::backend::FontFamily(ui->language_face()), "Noto Sans CJK JP") << "the device language, ja";

  struct Case {
    CommonData::eLANG_LIST lang;
    const char* family;
  };
  // The order matters: English comes after Korean, so the JP face has to be set again and cannot
  // simply be left over from the start. English and Japanese share that face, so the last step
  // must leave it as it is.
  for (const Case& c : {Case{Lang::CHINA_KAN, "Noto Sans CJK SC"}, Case{Lang::CHINA_HAN, "Noto Sans CJK TC"},
                        Case{Lang::HANGUL, "Noto Sans CJK KR"}, Case{Lang::ENGLISH, "Noto Sans CJK JP"},
                        Case{Lang::JAPANESE, "Noto Sans CJK JP"}}) {
    data->set_lang(c.lang);
    EXPECT_STREQ(engine::backend::FontFamily(ui->language_face()), c.family) << CommonData::LanguageFolderName(c.lang);
  }
}

}  // namespace
