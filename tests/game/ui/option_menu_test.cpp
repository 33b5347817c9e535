/*
 * Plays the options menu as a player would: enters a stage or the home screen, taps the options
 * button, works the parts of the menu and checks the effect on scenes, time, sound, hints and the
 * preferences file. EnterStage or EnterHome has to come before OpenMenu, as they load the screen
 * and find the common object whose button is tapped; OpenMenu then sets the menu pointer, which
 * holds only while the menu is loaded. Taps are aimed at the centre of an object on the screen and
 * go through the engine's input, so they take the same path as a finger.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/engine.h"
#include "engine/prefs/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "game/core/commondata.h"
#include "game/core/fade_board.h"
#include "game/hints/hint_manager.h"
#include "game/screens/screen_flow.h"
#include "game/sound/sound_manager.h"
#include "game/ui/dialog_yes_no.h"
#include "game/ui/option_button.h"
#include "game/ui/option_main.h"
#include "tests/game/core/common_scene.h"
#include "tests/support/file_text.h"
#include "tests/support/test_engine.h"

namespace {

using Lang = CommonData::eLANG_LIST;
using HintState = HintManager::eHINTSTATE_LIST;

// A part's name is put behind this prefix. It may itself be a path, such as "HintData1/Text".
constexpr const char* kPanel = "/MainCanvas/Panel/";

// The game's own options scene and common object, over the small screens of the fixtures.
class OptionMenuTest : public ::testing::Test {
 protected:
  OptionMenuTest() : t({540, 960}, /*game_assets=*/true) {
    t.WriteAsset("Scenes/Stage.yaml", testing_support::Fixture("options/Stage.yaml"));
    t.WriteAsset("Scenes/Home.yaml", testing_support::Fixture("options/Home.yaml"));
    // The hint tests set no language and get their texts from this Japanese file.
    t.WriteAsset("Language/ja/Text/HintStage01.xml", testing_support::Fixture("options/HintStage01.xml"));
  }

  // A stage whose fade-in is over. `popup_gone`: also past the stage name popup.
  void EnterStage(bool popup_gone = true) {
    ASSERT_TRUE(t.Load("Stage"));
    // At 60 frames a second, 70 frames are a little over one second and 200 a little over three.
    // The first gets past the fade-in with the name popup still up, the second past both.
    t.Frames(popup_gone ? 200 : 70);
    common = FindCommonData(t.engine());
    ASSERT_NE(common, nullptr);
    hints = t.engine().scenes().FindObjectOfType<HintManager>();
  }

  // The home screen makes the common object itself; here the test does.
  void EnterHome() {
    // Leaves hints null, so a test that works with checkpoints has to use EnterStage.
    ASSERT_TRUE(t.Load("Home"));
    common = CreateCommonData(t.engine());
    ASSERT_NE(common, nullptr);
    t.Frames(2);
  }

  // Taps the options button and lets the menu set itself up.
  void OpenMenu() {
    TapOn("/CommonData/Canvas/OptionButton");
    t.Frames(1);
    // Looked up anew at each opening, because closing unloads the scene that held the previous
    // menu.
    menu = t.engine().scenes().FindObjectOfType<OptionMain>();
    ASSERT_NE(menu, nullptr) << "the options menu did not open";
  }

  void CloseMenu() {
    TapPart("ButtonClose");
    t.Frames(1);
    // The menu's scene is unloaded by now, so the pointer is cleared instead of left pointing at a
    // destroyed object.
    menu = nullptr;
  }

  engine::GameObject* Find(const std::string& path) { return t.engine().scenes().FindPath(path); }
  engine::GameObject* Part(const std::string& name) { return Find(kPanel + name); }
  // Asks for the state in the hierarchy, so a part below a hidden parent counts as hidden too.
  bool Shown(const std::string& name) { return Part(name)->active_in_hierarchy(); }
  // Reads only the button's own enabled flag. A button can be shown and not react, as after
  // revealing a hint, or be hidden with the flag still set.
  bool Reacts(const std::string& name) { return Part(name)->GetComponent<engine::Button>()->enabled(); }
  // The text label on a part of the menu or below it.
  std::string Text(const std::string& name) {
    return Part(name)->GetComponentInChildren<engine::TextLabel>(true)->text();
  }
  engine::Slider* SliderOf(const std::string& name) { return Part(name)->GetComponent<engine::Slider>(); }
  bool MenuOpen() { return t.engine().scenes().GetSceneByName("Option") != nullptr; }
  float TimeScale() { return t.engine().time().time_scale(); }
  SoundManager* Sound() { return t.engine().scenes().FindObjectOfType<SoundManager>(); }
  // Reads the file from disk on each call, so it shows what has really been saved and not what the
  // running game holds in memory.
  engine::Preferences SavedFile() { return engine::Preferences(t.dir() / "prefs.txt", engine::Log::Global()); }

  void TapOn(const std::string& path) {
    engine::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    auto centre = t.engine().input().ScreenCenterOf(*object);
    ASSERT_TRUE(centre) << path << " takes no taps";
    t.Tap(centre->x, centre->y);
  }

  void TapPart(const std::string& name) { TapOn(kPanel + name); }

  // Presses a slider's track at `value` of its length (96 pixels a canvas unit here).
  void SlideTo(const std::string& name, float value) {
    auto centre = t.engine().input().ScreenCenterOf(*Part(name));
    ASSERT_TRUE(centre);
    // A value of 0.5 is the centre of the track. On a track 4 units long, 0.25 lies (0.25 - 0.5) *
    // 4 * 96 = -96 pixels from it, to the left.
    const float x = centre->x + (value - 0.5f) * SliderOf(name)->size().x * 96;
    t.Press(x, centre->y);
    t.Release(x, centre->y);
  }

  testing_support::TestEngine t;
  CommonData* common = nullptr;
  HintManager* hints = nullptr;
  OptionMain* menu = nullptr;
};

// --- Opening and what the menu offers where -------------------------------------------

struct OfferCase {
  const char* name;
  bool in_stage;
  // Read only for a stage; the home case ignores it.
  bool popup_gone;
  bool extra_view;  // "BG_Main_Ex" shown
  bool home_button;
  bool hint_button;
  friend void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }
};

class OptionMenuOfferTest : public OptionMenuTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OptionMenuOfferTest, ButtonsFollowWhereTheMenuIsOpened) {
  const OfferCase& c = GetParam();
  if (c.in_stage) {
    EnterStage(c.popup_gone);
  } else {
    EnterHome();
  }
  // Shown before the menu opens, since the case is about what the menu finds when it is opened.
  if (c.extra_view) Find("/BG_Main_Ex")->SetActive(true);
  OpenMenu();
  EXPECT_EQ(Shown("ButtonGotoHome"), c.home_button);
  EXPECT_EQ(Shown("ButtonHint1"), c.hint_button);
  EXPECT_FALSE(Shown("ButtonHint2")) << "the second hint waits for the first";
  EXPECT_FALSE(Shown("HintData1"));
  EXPECT_FALSE(Shown("HintData2"));
  // The screen below stays loaded under the menu.
  EXPECT_TRUE(t.engine().scenes().GetSceneByName(c.in_stage ? "Stage" : "Home"));
}

// The values follow the order of the struct. The home button needs only a stage; the hint button
// needs a stage whose popup is gone and whose extra view is hidden.
INSTANTIATE_TEST_SUITE_P(Where, OptionMenuOfferTest,
                         ::testing::Values(OfferCase{"Home", false, true, false, false, false},
                                           OfferCase{"StageUnderItsNamePopup", true, false, false, true, false},
                                           OfferCase{"Stage", true, true, false, true, true},
                                           OfferCase{"StageShowingTheExtraView", true, true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionMenuTest, OptionsButtonWaitsForTheFadeAndOpensOneMenuAtATime) {
  ASSERT_TRUE(t.Load("Stage"));
  t.Frames(2);
  // Makes sure the fade is really running, as a tap refused for another reason would prove
  // nothing.
  ASSERT_TRUE(IsFading(FindCommonData(t.engine())->GetFadeBoard()));
  TapOn("/CommonData/Canvas/OptionButton");
  t.Frames(1);
  EXPECT_FALSE(MenuOpen()) << "opened during the stage's fade-in";

  t.Frames(70);
  OpenMenu();
  // The button lies under the menu's backdrop; even a direct call opens no second menu.
  Find("/CommonData/Canvas/OptionButton")->GetComponent<OptionButton>()->LoadOption();
  t.Frames(1);
  int menus = 0;
  // Adds one for each loaded scene with that name. Looking the scene up by name could not tell two
  // menus from one.
  for (engine::Scene* scene : t.engine().scenes().loaded_scenes()) menus += scene->name() == "Option";
  EXPECT_EQ(menus, 1);
}

// --- Time -----------------------------------------------------------------------------

TEST_F(OptionMenuTest, TimeStandsStillWhileTheMenuIsOpen) {
  // The popup is kept on purpose: it goes away after a span of game time and so serves as the
  // clock of this test.
  EnterStage(/*popup_gone=*/false);
  OpenMenu();
  EXPECT_EQ(TimeScale(), 0);
  // The name popup would be long gone after five seconds of game time.
  t.Frames(300);
  EXPECT_TRUE(Find("/StageName"));

  CloseMenu();
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(MenuOpen());
  // With time running again, the rest of the popup's span passes and it disappears; 200 frames
  // also cover a full span in EnterStage.
  t.Frames(200);
  EXPECT_FALSE(Find("/StageName"));
}

TEST_F(OptionMenuTest, DisablingTheMenuStartsTimeAgain) {
  EnterHome();
  OpenMenu();
  ASSERT_EQ(TimeScale(), 0);
  // Switches the object off without closing the menu, so time has to be given back by the
  // disabling itself.
  menu->game_object().SetActive(false);
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(OptionMenuTest, ReplacingTheScenesUnderTheMenuStartsTimeAgain) {
  EnterHome();
  OpenMenu();
  // The change of scene also removes the menu loaded on top, without its close button being used.
  // From the next frame on, the menu pointer must not be used.
  common->ChangeScene(CommonData::eSCENE_LIST::HOME);
  t.Frames(1);
  EXPECT_FALSE(MenuOpen());
  EXPECT_EQ(TimeScale(), 1);
}

// --- Volumes --------------------------------------------------------------------------

TEST_F(OptionMenuTest, SlidersApplyAtOnceAndAreStoredOnlyOnClosing) {
  EnterHome();
  // Both values differ from the stored 0.7 and 0.8, so the sliders show that they start from the
  // sound manager and not from the common object.
  Sound()->SetBGMVolume(0.4f);
  Sound()->SetSEVolume(0.6f);
  OpenMenu();
  EXPECT_FLOAT_EQ(SliderOf("SliderBgm")->value(), 0.4f);
  EXPECT_FLOAT_EQ(SliderOf("SliderSe")->value(), 0.6f);

  SlideTo("SliderBgm", 0.25f);
  SlideTo("SliderSe", 0.9f);
  EXPECT_NEAR(Sound()->GetBGMVolume(), 0.25f, 0.01f);
  EXPECT_NEAR(Sound()->GetSEVolume(), 0.9f, 0.01f);
  EXPECT_FLOAT_EQ(common->bgm_vol(), 0.7f) << "stored before closing";
  EXPECT_FALSE(SavedFile().HasKey("BGMVol"));

  CloseMenu();
  EXPECT_NEAR(common->bgm_vol(), 0.25f, 0.01f);
  EXPECT_NEAR(common->se_vol(), 0.9f, 0.01f);
  // The fallback of -1 lies far from any volume, so a missing key cannot pass for a stored one.
  EXPECT_NEAR(SavedFile().GetFloat("BGMVol", -1), 0.25f, 0.01f);
  EXPECT_NEAR(SavedFile().GetFloat("SEVol", -1), 0.9f, 0.01f);
}

TEST_F(OptionMenuTest, WithoutSoundServiceClosingKeepsTheSavedVolumes) {
  common = core_testing::LoadCommonScene(t);
  ASSERT_NE(common, nullptr);
  ASSERT_EQ(Sound(), nullptr);
  // In this language the label would be a Chinese text, as the label cases below show, so finding
  // "BGM Volume" proves that no label was replaced.
  common->set_lang(Lang::CHINA_HAN);
  // Differs from the 0.7 the common object starts with, so the slider shows that it falls back on
  // the stored volume. The effect volume is left at its 0.8.
  common->set_bgm_vol(0.3f);
  // Loaded on top, as the button would do it, because replacing the scene would take away the
  // common scene just loaded.
  ASSERT_TRUE(t.engine().scenes().LoadSceneNow("Option", engine::LoadMode::Additive));
  t.Frames(1);
  EXPECT_FLOAT_EQ(SliderOf("SliderBgm")->value(), 0.3f);
  EXPECT_FLOAT_EQ(SliderOf("SliderSe")->value(), 0.8f);
  EXPECT_EQ(Text("SliderBgm"), "BGM Volume") << "labels keep the scene's texts";

  CloseMenu();
  EXPECT_FLOAT_EQ(SavedFile().GetFloat("BGMVol", -1), 0.3f);
  EXPECT_FLOAT_EQ(SavedFile().GetFloat("SEVol", -1), 0.8f);
}

// --- Return home ----------------------------------------------------------------------

TEST_F(OptionMenuTest, AnsweringNoLeavesTheMenuOpen) {
  EnterStage();
  OpenMenu();
  TapPart("ButtonGotoHome");
  auto* dialog = Find("/DialogCanvas/Dialog")->GetComponent<DialogYesNo>();
  ASSERT_TRUE(dialog->game_object().active_self());
  EXPECT_EQ(dialog->m_Image->sprite()->path, "Language/ja/Textures/tex_option_home_modoru");
  EXPECT_EQ(menu->dialog_state(), OptionMain::eDIALOGSTATE_LIST::GOTO_HOME);

  TapOn("/DialogCanvas/Dialog/No");
  // Gives a fade or a change of scene started by mistake a full second to show up in the checks
  // below.
  t.Frames(60);
  EXPECT_FALSE(dialog->game_object().active_self());
  EXPECT_EQ(menu->dialog_state(), OptionMain::eDIALOGSTATE_LIST::NONE);
  EXPECT_EQ(menu->step(), OptionMain::eSTEP_LIST::NONE);
  EXPECT_TRUE(MenuOpen());
  EXPECT_TRUE(t.engine().scenes().GetSceneByName("Stage"));
  // The menu is still open after the answer, so time has to go on standing still.
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_FALSE(IsFading(common->GetFadeBoard()));
}

TEST_F(OptionMenuTest, AnsweringYesFadesToBlackAndGoesHomeWithoutStoringTheSliders) {
  EnterStage();
  OpenMenu();
  // Moves the slider away from the stored 0.7, so that the check at the end can tell whether the
  // new value was kept.
  SlideTo("SliderBgm", 0.2f);
  TapPart("ButtonGotoHome");
  TapOn("/DialogCanvas/Dialog/Yes");
  ASSERT_EQ(menu->step(), OptionMain::eSTEP_LIST::FADEOUT);
  // Time runs again as soon as the answer is given, while the menu is still loaded and the fade
  // goes on.
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(Find("/MainCanvas")->GetComponent<engine::Canvas>()->sorting_order(), 100);
  EXPECT_TRUE(Find("/DialogCanvas/Mask")->active_self());
  // Fetched before the change of scene and used after it, which works because the fade board lives
  // on with the common object when the stage goes.
  FadeBoard* fade = common->GetFadeBoard();
  EXPECT_TRUE(IsFading(fade));

  // Closing is refused on the way.
  menu->CloseOption();
  t.Frames(1);
  EXPECT_TRUE(MenuOpen());

  // Long enough for the fade-out to end and the home screen to be loaded; the menu goes together
  // with the stage.
  t.Frames(70);
  EXPECT_TRUE(t.engine().scenes().GetSceneByName("Home"));
  EXPECT_FALSE(t.engine().scenes().GetSceneByName("Stage"));
  EXPECT_FALSE(MenuOpen());
  EXPECT_EQ(common->now_scene(), CommonData::eSCENE_LIST::HOME);
  EXPECT_EQ(TimeScale(), 1);
  // Still 0.7 and not the 0.2 set on the slider: going home does not pass through the storing that
  // closing does.
  EXPECT_FLOAT_EQ(common->bgm_vol(), 0.7f);
  EXPECT_FALSE(SavedFile().HasKey("BGMVol"));
  // The overlay came down in black and covers the screen until the next fade-in.
  EXPECT_FLOAT_EQ(fade->game_object().GetComponent<engine::SpriteRenderer>()->color.r, 0);
}

// --- Hints ----------------------------------------------------------------------------

TEST_F(OptionMenuTest, FirstHintIsRevealedAtOnceAndOffersTheSecond) {
  EnterStage();
  OpenMenu();
  TapPart("ButtonHint1");
  EXPECT_TRUE(Shown("HintData1"));
  EXPECT_EQ(Text("HintData1"), "Look under the rug.");
  EXPECT_TRUE(Shown("ButtonHint1"));
  EXPECT_FALSE(Reacts("ButtonHint1"));
  EXPECT_TRUE(Shown("ButtonHint2"));
  EXPECT_FALSE(Shown("HintData2"));
  EXPECT_EQ(hints->GetState(), HintState::HINT1_OPEN);

  TapPart("ButtonHint2");
  EXPECT_EQ(Text("HintData2"), "The rug hides a key.");
  EXPECT_FALSE(Reacts("ButtonHint2"));
  EXPECT_EQ(hints->GetState(), HintState::HINT2_OPEN);
  // Both hints were opened before any call to Check, and the checkpoint noted for them is 1.
  EXPECT_EQ(hints->open_check_point(), 1);
}

TEST_F(OptionMenuTest, HintsAreThoseOfTheCurrentCheckpoint) {
  EnterStage();
  // Reaching checkpoint 1 moves the stage on, so the same button now gives another text than on a
  // fresh stage.
  hints->Check(1);
  OpenMenu();
  TapPart("ButtonHint1");
  EXPECT_EQ(Text("HintData1"), "The drawer has a lock.");
}

TEST_F(OptionMenuTest, WithoutARecordThePanelKeepsItsText) {
  EnterStage();
  hints->Check(1);
  // With two checkpoints passed, the small hint file has no record for the place the stage has
  // come to.
  hints->Check(2);
  OpenMenu();
  // A text of the test's own, set after opening and before the tap. Finding it unchanged shows
  // that revealing wrote nothing, where an empty or a default text could come from elsewhere.
  Part("HintData1/Text")->GetComponent<engine::TextLabel>()->set_text("No more hints here.");
  TapPart("ButtonHint1");
  EXPECT_TRUE(Shown("HintData1"));
  EXPECT_EQ(Text("HintData1"), "No more hints here.");
}

struct ReopenCase {
  const char* name;
  int revealed;           // hints revealed before closing
  bool checkpoint_moved;  // the player reaches the checkpoint before reopening
  // What the reopened menu has to show: whether each panel is visible, whether each button reacts,
  // and whether the second button is offered.
  bool panel1, button1_reacts, button2_shown, panel2, button2_reacts;
  friend void PrintTo(const ReopenCase& c, std::ostream* os) { *os << c.name; }
};

class OptionMenuReopenTest : public OptionMenuTest, public ::testing::WithParamInterface<ReopenCase> {};

TEST_P(OptionMenuReopenTest, RevealedHintsComeBackUntilTheCheckpointMoves) {
  const ReopenCase& c = GetParam();
  EnterStage();
  OpenMenu();
  TapPart("ButtonHint1");
  if (c.revealed == 2) TapPart("ButtonHint2");
  CloseMenu();
  // Called while the menu is closed, so only the next opening can notice it.
  if (c.checkpoint_moved) hints->Check(1);
  OpenMenu();

  EXPECT_EQ(Shown("HintData1"), c.panel1);
  EXPECT_EQ(Reacts("ButtonHint1"), c.button1_reacts);
  EXPECT_TRUE(Shown("ButtonHint1"));
  EXPECT_EQ(Shown("ButtonHint2"), c.button2_shown);
  EXPECT_EQ(Shown("HintData2"), c.panel2);
  EXPECT_EQ(Reacts("ButtonHint2"), c.button2_reacts);
  if (c.panel1) {
    EXPECT_EQ(Text("HintData1"), "Look under the rug.");
  }
  if (c.panel2) {
    EXPECT_EQ(Text("HintData2"), "The rug hides a key.");
  }
}

// Both cases with a moved checkpoint expect the same as a first opening, however many hints were
// revealed. There the second button is hidden but its flag is still set, because Reacts does not
// look at visibility.
INSTANTIATE_TEST_SUITE_P(
    Hints, OptionMenuReopenTest,
    ::testing::Values(ReopenCase{"FirstRevealed", 1, false, true, false, true, false, true},
                      ReopenCase{"FirstRevealedThenCheckpointReached", 1, true, false, true, false, false, true},
                      ReopenCase{"BothRevealed", 2, false, true, false, true, true, false},
                      ReopenCase{"BothRevealedThenCheckpointReached", 2, true, false, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Languages and links --------------------------------------------------------------

struct LabelCase {
  const char* name;
  Lang lang;
  const char* bgm;
  const char* se;
  const char* social;
  const char* privacy;
  friend void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }
};

class OptionMenuLabelTest : public OptionMenuTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(OptionMenuLabelTest, LabelsAreInThePlayersLanguage) {
  const LabelCase& c = GetParam();
  EnterHome();
  // The language has to be set before the menu opens, as the labels are filled in when it sets
  // itself up.
  common->set_lang(c.lang);
  OpenMenu();
  EXPECT_EQ(Text("SliderBgm"), c.bgm);
  EXPECT_EQ(Text("SliderSe"), c.se);
  EXPECT_EQ(Text("ButtonTwitter"), c.social);
  EXPECT_EQ(Text("ButtonPrivacyPolicy"), c.privacy);
}

// Only the two Chinese cases have volume labels of their own; Japanese and Korean expect the same
// English ones as English does.
INSTANTIATE_TEST_SUITE_P(
    Languages, OptionMenuLabelTest,
    ::testing::Values(
        LabelCase{"Japanese", Lang::JAPANESE, "BGM Volume", "SE Volume", "公式Twitter", "プライバシーポリシー"},
        LabelCase{"English", Lang::ENGLISH, "BGM Volume", "SE Volume", "Official Twitter", "Privacy policy"},
        LabelCase{"SimplifiedChinese", Lang::CHINA_KAN, "音乐的音量", "效果音的音量", "官方推特", "隐私权保护"},
        LabelCase{"TraditionalChinese", Lang::CHINA_HAN, "音樂的音量", "效果音的音量", "官方推特", "隱私權保護"},
        LabelCase{"Korean", Lang::HANGUL, "BGM Volume", "SE Volume", "공식 트위터", "개인정보 보호정책"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionMenuTest, StageButtonsShowThePicturesOfThePlayersLanguage) {
  EnterStage();
  common->set_lang(Lang::ENGLISH);
  OpenMenu();
  for (const std::string name : {"home", "hint1", "hint2"}) {
    const std::string button = name == "home" ? "ButtonGotoHome" : name == "hint1" ? "ButtonHint1" : "ButtonHint2";
    // The second hint button is still hidden at this point, yet it is found and must already have
    // its pictures. For "hint2" the first path ends in icon/btn_option_hint2.
    engine::GameObject* object = Part(button);
    const auto& picture = object->GetComponent<engine::UiImage>()->sprite();
    const auto& pressed = object->GetComponent<engine::Button>()->pressed_sprite();
    // Stops here when either picture is missing, since both are read through their pointers below.
    ASSERT_TRUE(picture && pressed) << button;
    EXPECT_EQ(picture->path, "Language/en/Textures/icon/btn_option_" + name);
    EXPECT_EQ(pressed->path, "Language/en/Textures/icon/btn_option_" + name + "_on");
  }
}

TEST_F(OptionMenuTest, LinkButtonsOpenTheAddressesOfTheBuild) {
  // The social entry belongs to ButtonTwitter and the privacy entry to ButtonPrivacyPolicy. The
  // file is written before the home screen is loaded.
  t.WriteAsset("Settings/links.yaml", "privacy: https://maker.example/privacy\nsocial: https://social.example/maker\n");
  EnterHome();
  OpenMenu();
  TapPart("ButtonPrivacyPolicy");
  TapPart("ButtonTwitter");
  // The addresses are listed in the order of the taps, so swapping the two taps above means
  // swapping them here.
  EXPECT_EQ(t.backend().opened_addresses(),
            (std::vector<std::string>{"https://maker.example/privacy", "https://social.example/maker"}));
}

}  // namespace
