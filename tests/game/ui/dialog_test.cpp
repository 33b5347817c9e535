/*
 * Writes a scene with two dialogs on a canvas, loads it and checks what showing, tapping and
 * answering them does. Each button's onClick entry names a method of its dialog, so a tap travels
 * from screen pixels through the engine's input to DialogYesNo or DialogReview, and from there to
 * m_ClickEvent. The fixture writes the button pictures first, and Load then builds the scene and
 * looks up both dialogs, which start hidden. The common object is optional, because the buttons
 * take their language pictures only when it is there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/commondata.h"
#include "game/ui/dialog_review.h"
#include "game/ui/dialog_yes_no.h"
#include "tests/game/core/common_scene.h"
#include "tests/support/test_engine.h"

namespace {

// A button of a dialog: picture and pressed picture from "Art/", laid out in canvas units.
std::string ButtonEntry(const std::string& name, const std::string& picture, float x, const std::string& click) {
  // The indents are fixed for one depth: the entry fits only into the children list of a dialog
  // that lies directly under the canvas.
  return "          - name: " + name + "\n            position: [" + std::to_string(x) +
         ", -2, 0]\n            components:\n              - {type: UiImage, sprite: Art/" + picture +
         ", size: [1, 0.5]}\n              - {type: Button, pressedSprite: Art/" + picture +
         "_on, onClick: [{call: \"" + click + "\"}]}\n";
}

// Both dialogs, hidden, on a canvas; the yes/no one without a No button when `with_no` is
// false. The common object only when asked for.
std::string DialogScene(bool with_common, bool with_no = true) {
  // The pieces are joined into one YAML text, so their order counts: a dialog's fields come first,
  // then its children, then the buttons that continue that list.
  std::string scene = R"(
objects:
  - {name: Main Camera, components: [{type: Camera, orthographicSize: 5}]}
)";
  if (with_common) scene += "  - {name: Common, tag: Common, components: [{type: CommonData}]}\n";
  scene += R"(  - name: Canvas
    components: [{type: Canvas}]
    children:
      - name: YesNo
        active: false
        components:
          - type: DialogYesNo
            m_Image: /Canvas/YesNo/Message#UiImage
            m_YesObject: /Canvas/YesNo/Yes
)";
  // This is a field of the DialogYesNo component, so it has to be added before the children begin.
  // Without it the dialog has neither the reference nor, further down, the button.
  if (with_no) scene += "            m_NoObject: /Canvas/YesNo/No\n";
  scene += R"(        children:
          - {name: Message, components: [{type: UiImage, size: [4, 3]}]}
)";
  scene += ButtonEntry("Yes", "btn_yes", -1, "/Canvas/YesNo#DialogYesNo.ClickYes");
  if (with_no) scene += ButtonEntry("No", "btn_no", 1, "/Canvas/YesNo#DialogYesNo.ClickNo");
  scene += R"(      - name: Review
        active: false
        components:
          - type: DialogReview
            m_Image: /Canvas/Review/Message#UiImage
            m_ReviewObject: /Canvas/Review/ReviewButton
            m_BackObject: /Canvas/Review/Back
            m_RequestObject: /Canvas/Review/Request
        children:
          - {name: Message, components: [{type: UiImage, size: [4, 3]}]}
)";
  scene += ButtonEntry("ReviewButton", "btn_review", -1.5f, "/Canvas/Review#DialogReview.ClickReview");
  scene += ButtonEntry("Back", "btn_back", 0, "/Canvas/Review#DialogReview.ClickBack");
  scene += ButtonEntry("Request", "btn_request", 1.5f, "/Canvas/Review#DialogReview.ClickRequest");
  return scene;
}

// DialogScene names each of these under Art/, together with a pressed picture ending in "_on". A
// new dialog button needs its picture added here as well.
const std::vector<std::string> kButtonPictures = {"btn_yes", "btn_no", "btn_review", "btn_back", "btn_request"};

class DialogTest : public ::testing::Test {
 protected:
  // Runs before Load, so the pictures the scene names, and those the dialogs may swap in, are
  // already on disk.
  DialogTest() {
    // Japanese swaps too; English is there so that a second swap would show in the paths.
    for (std::string folder :
         {"Art/", "Language/ja/Textures/icon/", "Language/ko/Textures/icon/", "Language/en/Textures/icon/"}) {
      for (const std::string& picture : kButtonPictures) {
        WritePicture(folder + picture);
        WritePicture(folder + picture + "_on");
      }
    }
  }

  void WritePicture(const std::string& path) { core_testing::WritePicture(t, path); }

  void Load(bool with_common, bool with_no = true) {
    t.WriteAsset("Scenes/S.yaml", DialogScene(with_common, with_no));
    ASSERT_TRUE(t.Load("S"));
    yes_no = Find("/Canvas/YesNo")->GetComponent<DialogYesNo>();
    review = Find("/Canvas/Review")->GetComponent<DialogReview>();
  }

  engine::GameObject* Find(const std::string& path) { return t.engine().scenes().FindPath(path); }
  // Reads the dialog's own switch, which is enough here because the canvas above it stays active.
  bool Visible(const engine::Component* dialog) { return dialog->game_object().active_self(); }

  // 540x960 screen, camera size 5: 96 pixels a canvas unit, canvas (0, 0) at (270, 480).
  void TapButton(const std::string& path) {
    const engine::Vec3 at = Find(path)->position();
    // Canvas y grows upwards and screen y downwards, hence the minus. The Yes button at (-1, -2)
    // is tapped at (270 - 96, 480 + 192) = (174, 672).
    t.Tap(270 + at.x * 96, 480 - at.y * 96);
  }

  // Where the picture and the pressed picture of a button come from.
  std::string PicturePaths(const std::string& path) {
    // Joins both paths into one string, with "none" for a picture that is not set, so that one
    // comparison covers the pair.
    engine::GameObject* button = Find(path);
    const auto& picture = button->GetComponent<engine::UiImage>()->sprite();
    const auto& pressed = button->GetComponent<engine::Button>()->pressed_sprite();
    return (picture ? picture->path : "none") + " | " + (pressed ? pressed->path : "none");
  }

  testing_support::TestEngine t;
  DialogYesNo* yes_no = nullptr;
  DialogReview* review = nullptr;
};

TEST_F(DialogTest, ShowLoadsTheWholePathIntoTheMessageAndShowsTheDialog) {
  // The paths differ in language and in folder, so a language or folder put in front by Show would
  // break at least one of them.
  const std::vector<std::string> paths = {
      "Language/ja/Textures/tex_option_home_modoru", "Language/en/Textures/icon/tex_review",
      "Language/ko/Textures/tex_omake_tutorial", "Language/ch_han/Textures/tex_twitter"};
  for (const std::string& path : paths) WritePicture(path);
  Load(false);
  for (const std::string& path : paths) {
    for (DialogBase* dialog : std::vector<DialogBase*>{yes_no, review}) {
      // From the second path on, the dialog is still visible when it is shown again: Show needs no
      // hiding in between and replaces the picture.
      dialog->Show(path);
      t.Frames(1);
      EXPECT_TRUE(Visible(dialog));
      ASSERT_NE(dialog->m_Image->sprite(), nullptr) << path;
      EXPECT_EQ(dialog->m_Image->sprite()->path, path);
    }
  }
  EXPECT_TRUE(t.LogLines(engine::LogLevel::Warning).empty());
}

TEST_F(DialogTest, MissingMessagePictureIsLoggedAndLeavesTheMessageEmpty) {
  WritePicture("Language/ja/Textures/tex_twitter");
  Load(false);
  yes_no->Show("Language/ja/Textures/tex_twitter");
  yes_no->Show("Language/ja/Textures/tex_nothing");
  // A picture that cannot be loaded does not keep the dialog from opening; it costs one warning
  // that names the path.
  EXPECT_TRUE(Visible(yes_no));
  EXPECT_EQ(yes_no->m_Image->sprite(), nullptr) << "not the previous message";
  auto warnings = t.LogLines(engine::LogLevel::Warning);
  // Has to be an ASSERT, since warnings[0] below would be out of range with nothing logged.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("tex_nothing"), std::string::npos) << warnings[0];
}

TEST_F(DialogTest, YesNoHidesAndRecordsTheAnswerBeforeCallingBack) {
  Load(false);
  std::vector<std::string> calls;
  // The state is noted inside the callback, because the order of hiding, recording and calling
  // back can no longer be seen once the tap is over.
  yes_no->m_ClickEvent = [&] {
    calls.push_back(std::string(yes_no->m_eResult == DialogYesNo::eRESULT_LIST::YES ? "yes" : "no") +
                    (Visible(yes_no) ? " visible" : " hidden"));
  };
  EXPECT_EQ(yes_no->m_eResult, DialogYesNo::eRESULT_LIST::NONE);

  yes_no->Show("Art/btn_yes");
  t.Frames(1);
  TapButton("/Canvas/YesNo/Yes");
  yes_no->Show("Art/btn_yes");
  t.Frames(1);
  TapButton("/Canvas/YesNo/No");
  EXPECT_EQ(calls, (std::vector<std::string>{"yes hidden", "no hidden"}));
  EXPECT_EQ(yes_no->m_eResult, DialogYesNo::eRESULT_LIST::NO);

  // Replaces the recorder above. ClickYes hides the dialog and then calls back, so the Show in
  // here has the last word; hiding after the call would close the dialog again.
  yes_no->m_ClickEvent = [&] { yes_no->Show("Art/btn_no"); };
  yes_no->Show("Art/btn_yes");
  yes_no->ClickYes();
  EXPECT_TRUE(Visible(yes_no)) << "the owner may show it again from the callback";
}

TEST_F(DialogTest, AcknowledgementHasOneButtonAndNeedsNoCallback) {
  // The common object is present so that the picture swap also runs with the No button missing,
  // and has to do so without a warning.
  Load(true, false);
  yes_no->Show("Art/btn_yes");
  t.Frames(1);
  TapButton("/Canvas/YesNo/Yes");
  EXPECT_FALSE(Visible(yes_no));
  EXPECT_EQ(yes_no->m_eResult, DialogYesNo::eRESULT_LIST::YES);
  EXPECT_TRUE(t.LogLines(engine::LogLevel::Warning).empty());
}

TEST_F(DialogTest, ReviewCallsBackFirstAndOnlyBackHidesIt) {
  Load(false);
  std::vector<std::string> calls;
  review->m_ClickEvent = [&] {
    // Indexed by the number behind m_eResult, so the names must keep the order of that enum: none
    // 0, back 1, review 2, request 3.
    const char* names[] = {"none", "back", "review", "request"};
    calls.push_back(std::string(names[static_cast<int>(review->m_eResult)]) +
                    (Visible(review) ? " visible" : " hidden"));
  };
  review->Show("Art/btn_review");
  t.Frames(1);
  TapButton("/Canvas/Review/ReviewButton");
  // The second tap needs no new Show, because an answer other than back leaves the dialog open.
  TapButton("/Canvas/Review/ReviewButton");
  TapButton("/Canvas/Review/Request");
  EXPECT_TRUE(Visible(review));
  TapButton("/Canvas/Review/Back");
  EXPECT_FALSE(Visible(review));
  // "back visible" although the dialog is hidden right after: this dialog calls back before it
  // hides, the reverse of the yes/no dialog.
  EXPECT_EQ(calls, (std::vector<std::string>{"review visible", "review visible", "request visible", "back visible"}));
}

TEST_F(DialogTest, ButtonPicturesComeOnceFromTheLanguageFolder) {
  Load(true);
  auto* common = Find("/Common")->GetComponent<CommonData>();
  // Set before either dialog is first shown. A later change is not followed, as the end of this
  // test shows.
  common->set_lang(CommonData::eLANG_LIST::HANGUL);
  yes_no->Show("Art/btn_yes");
  review->Show("Art/btn_review");
  t.Frames(1);
  EXPECT_EQ(PicturePaths("/Canvas/YesNo/Yes"),
            "Language/ko/Textures/icon/btn_yes | Language/ko/Textures/icon/btn_yes_on");
  EXPECT_EQ(PicturePaths("/Canvas/YesNo/No"), "Language/ko/Textures/icon/btn_no | Language/ko/Textures/icon/btn_no_on");
  for (const char* button : {"ReviewButton", "Back", "Request"}) {
    // The name is read off the button's own sprite, so this loop checks the folder and that the
    // two pictures belong together, not which picture each button has.
    const std::string name =
        Find(std::string("/Canvas/Review/") + button)->GetComponent<engine::UiImage>()->sprite()->name;
    EXPECT_EQ(PicturePaths(std::string("/Canvas/Review/") + button),
              "Language/ko/Textures/icon/" + name + " | Language/ko/Textures/icon/" + name + "_on");
  }

  yes_no->ClickYes();
  common->set_lang(CommonData::eLANG_LIST::ENGLISH);
  yes_no->Show("Art/btn_yes");
  t.Frames(1);
  EXPECT_EQ(PicturePaths("/Canvas/YesNo/Yes"),
            "Language/ko/Textures/icon/btn_yes | Language/ko/Textures/icon/btn_yes_on")
      << "swapped once only";
}

TEST_F(DialogTest, WithoutCommonObjectTheButtonsKeepTheirPicturesAndWork) {
  Load(false);
  yes_no->Show("Art/btn_yes");
  t.Frames(1);
  EXPECT_EQ(PicturePaths("/Canvas/YesNo/Yes"), "Art/btn_yes | Art/btn_yes_on");
  TapButton("/Canvas/YesNo/Yes");
  EXPECT_FALSE(Visible(yes_no));
  EXPECT_EQ(yes_no->m_eResult, DialogYesNo::eRESULT_LIST::YES);
}

}  // namespace
