/*
 * Checks how pictures are swapped for those of the current language, by ChangeSpriteTex, by
 * ChangeButtonTex and by the ChangeLangTex component. Most tests write the replacement files, load
 * a small scene from YAML text, choose a language, trigger the swap and compare the sprite's path.
 * The new path is the language folder, then the given folder, then the last part of the old path.
 * Without a replacement file ChangeSpriteTex leaves no sprite, while ChangeLangTex keeps the old
 * one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/commondata.h"
#include "tests/game/core/common_scene.h"
#include "tests/support/test_engine.h"

using Lang = CommonData::eLANG_LIST;
using testing_support::TestEngine;

namespace {

class LocalizedPictureTest : public ::testing::Test {
 protected:
  // The scene's own (Japanese) pictures lie in Art/; each object below shows one of them.
  void Start(const std::string& objects) {
    // Written before the load, because the scene text refers to these pictures by path.
    for (const char* art : {"Art/btn_home", "Art/btn_home_on", "Art/title"}) core_testing::WritePicture(t, art);
    data = core_testing::LoadCommonScene(t, objects, "Room");
    // An ASSERT needs a function returning void, so the loaded object is handed over through the
    // data field.
    ASSERT_NE(data, nullptr);
  }
  engine::GameObject* Object(const std::string& path) { return t.engine().scenes().FindPath(path); }
  // A missing sprite gives a readable text, so a comparison fails with a message instead of
  // following a null pointer.
  static std::string PathOf(const std::shared_ptr<engine::Sprite>& sprite) { return sprite ? sprite->path : "(none)"; }

  TestEngine t;
  CommonData* data = nullptr;
};

TEST_F(LocalizedPictureTest, SpriteTexLoadsFromTheLanguageFolderByPictureName) {
  core_testing::WritePicture(t, "Language/ch_han/Textures/icon/title");
  Start(R"(
  - name: Sign
    children:
      - name: Face
        components: [{type: SpriteRenderer, sprite: Art/title}]
)");
  data->set_lang(Lang::CHINA_HAN);
  // The picture hangs on a child of the object passed in, so the call has to look below it. Only
  // the name "title" survives from Art/title; the folder Art/ is dropped.
  data->ChangeSpriteTex("Textures/icon/", Object("/Sign"));
  EXPECT_EQ(PathOf(Object("/Sign/Face")->GetComponent<engine::SpriteRenderer>()->sprite),
            "Language/ch_han/Textures/icon/title");
}

TEST_F(LocalizedPictureTest, SpriteTexTakesAUiImageWhereThePictureIsOnACanvas) {
  core_testing::WritePicture(t, "Language/ko/Textures/title");
  Start(R"(
  - name: Panel
    components: [{type: Canvas}]
    children:
      - name: Title
        components: [{type: UiImage, sprite: Art/title}]
)");
  data->set_lang(Lang::HANGUL);
  data->ChangeSpriteTex("Textures/", Object("/Panel"));
  EXPECT_EQ(PathOf(Object("/Panel/Title")->GetComponent<engine::UiImage>()->sprite()), "Language/ko/Textures/title");
}

TEST_F(LocalizedPictureTest, SpriteTexWithoutTheLocalizedPictureLeavesNoSprite) {
  Start(R"(
  - name: Sign
    components: [{type: SpriteRenderer, sprite: Art/title}]
)");
  data->set_lang(Lang::ENGLISH);
  // No file was written for English here, so the load fails and the old sprite is not kept.
  data->ChangeSpriteTex("Textures/", Object("/Sign"));
  EXPECT_EQ(Object("/Sign")->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
  const auto warnings = t.LogLines(engine::LogLevel::Warning);
  ASSERT_FALSE(warnings.empty());
  // The last warning names the full path that was tried, which tells a maintainer which file to
  // add.
  EXPECT_NE(warnings.back().find("Language/en/Textures/title"), std::string::npos) << warnings.back();
}

TEST_F(LocalizedPictureTest, ButtonTexReloadsImageAndPressedPictureEvenInJapanese) {
  core_testing::WritePicture(t, "Language/ja/Textures/icon/btn_home");
  core_testing::WritePicture(t, "Language/ja/Textures/icon/btn_home_on");
  Start(R"(
  - name: Menu
    components: [{type: Canvas}]
    children:
      - name: Home
        components:
          - {type: UiImage, sprite: Art/btn_home}
          - {type: Button, pressedSprite: Art/btn_home_on, disabledSprite: Art/title}
)");
  // No set_lang call is made, so this also pins Japanese as the language after loading.
  // ChangeButtonTex still goes to Language/ja/, unlike ChangeLangTex, which skips Japanese.
  ASSERT_EQ(data->lang(), Lang::JAPANESE);
  data->ChangeButtonTex("Textures/icon/", Object("/Menu"));
  engine::GameObject* home = Object("/Menu/Home");
  EXPECT_EQ(PathOf(home->GetComponent<engine::UiImage>()->sprite()), "Language/ja/Textures/icon/btn_home");
  auto* button = home->GetComponent<engine::Button>();
  EXPECT_EQ(PathOf(button->pressed_sprite()), "Language/ja/Textures/icon/btn_home_on");
  EXPECT_EQ(PathOf(button->disabled_sprite()), "Art/title") << "other state pictures stay";
}

TEST_F(LocalizedPictureTest, ButtonTexOnAnObjectWithoutAButtonChangesNothingElse) {
  Start(R"(
  - name: Plain
    components: [{type: SpriteRenderer, sprite: Art/title}]
)");
  // Neither an object without a Button nor a null object is an error, and the SpriteRenderer
  // beside it is not treated as a button picture.
  data->ChangeButtonTex("Textures/icon/", Object("/Plain"));
  data->ChangeButtonTex("Textures/icon/", nullptr);
  EXPECT_EQ(PathOf(Object("/Plain")->GetComponent<engine::SpriteRenderer>()->sprite), "Art/title");
}

// The folder has no slash at its end here, unlike the arguments in the tests above; the component
// still arrives at Textures/room/title.
constexpr const char* kLangTexObjects = R"(
  - name: Sign
    components:
      - {type: SpriteRenderer, sprite: Art/title}
      - {type: ChangeLangTex, m_TexPath: Textures/room}
)";

TEST_F(LocalizedPictureTest, LangTexSwapsBeforeItsFirstFrameThroughTheBackslashPath) {
  core_testing::WritePicture(t, "Language/en/Textures/room/title");
  Start(kLangTexObjects);
  // Setting the language after the load is early enough, since the component does its work in the
  // first frame and not while the scene is read.
  data->set_lang(Lang::ENGLISH);
  auto* picture = Object("/Sign")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(PathOf(picture->sprite), "Art/title");
  t.Frames(1);
  EXPECT_EQ(PathOf(picture->sprite), "Language/en/Textures/room/title");
}

TEST_F(LocalizedPictureTest, LangTexKeepsThePictureWhenTheReplacementIsMissing) {
  Start(kLangTexObjects);
  data->set_lang(Lang::ENGLISH);
  // With no English file written, the frame runs the swap in vain and the scene's own picture
  // stays visible.
  t.Frames(1);
  EXPECT_EQ(PathOf(Object("/Sign")->GetComponent<engine::SpriteRenderer>()->sprite), "Art/title");
}

TEST_F(LocalizedPictureTest, LangTexLeavesJapanesePicturesAlone) {
  // A Japanese replacement does exist, so an unchanged path shows that the language is skipped and
  // not that a file was lacking.
  core_testing::WritePicture(t, "Language/ja/Textures/room/title");
  Start(kLangTexObjects);
  t.Frames(1);
  EXPECT_EQ(PathOf(Object("/Sign")->GetComponent<engine::SpriteRenderer>()->sprite), "Art/title");
}

TEST(LangTexWithoutCommonTest, DoesNothingWhenThereIsNoCommonObject) {
  TestEngine t;
  core_testing::WritePicture(t, "Art/title");
  // The constant begins with a line break, so its list falls under the "objects:" key. This scene
  // holds nothing but the sign, and the component must cope without a CommonData to ask for the
  // language.
  t.WriteAsset("Scenes/S.yaml", std::string("objects:") + kLangTexObjects);
  ASSERT_TRUE(t.Load("S"));
  t.Frames(1);
  EXPECT_EQ(t.engine().scenes().FindPath("/Sign")->GetComponent<engine::SpriteRenderer>()->sprite->path, "Art/title");
}

}  // namespace
