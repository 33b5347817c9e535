/*
 * Drives the home screen from the title to the scene it leaves for, and checks what saved progress
 * makes of its windows, keepsakes, door, gallery, music and dialogs. A test describes the save
 * with Progress; HomeWorld writes it to the preferences before the scene loads, then either starts
 * the app at the title (StartApp) or comes back from another scene through a fade-in (ReturnFrom).
 * From there taps, direct calls for the ends of animations and elapsed frames move MainHome from
 * step to step. Taps count in step NONE, so most tests wait out the fade-in first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/core/commondata.h"
#include "game/screens/main_home.h"
#include "game/sound/sound_manager.h"
#include "game/ui/dialog_review.h"
#include "tests/game/core/common_scene.h"
#include "tests/game/sound/sound_test_support.h"
#include "tests/support/test_engine.h"

namespace {

using Scene = CommonData::eSCENE_LIST;
using HomeStep = MainHome::eSTEP_LIST;

using testing_support::kFrame;

// Saved progress written before the home screen starts: stage states 0 close, 1 open,
// 2 clear; bonus stages cleared by number. The default is a fresh installation that has
// seen the social notice.
struct Progress {
  // Save reads six entries without checking the length, so a list has to name all six stages. The
  // setters return the object itself so that a case can be written as one chain.
  Progress& Stages(std::vector<int> states) {
    stages = std::move(states);
    return *this;
  }
  // Takes stage numbers, not states: {1, 3} saves 1 under Omake01 and Omake03 and leaves the other
  // bonus keys unwritten.
  Progress& BonusCleared(std::vector<int> numbers) {
    bonus_cleared = std::move(numbers);
    return *this;
  }
  Progress& Ending() {
    ending = true;
    return *this;
  }
  Progress& TutorialEnd(bool value = true) {
    tutorial_end = value;
    return *this;
  }
  Progress& NoticeSeen(bool value) {
    notice_seen = value;
    return *this;
  }
  // Nothing saved at all: the defaults of a first start.
  Progress& NoSaveFile() {
    saved = false;
    return *this;
  }

  std::vector<int> stages = {1, 0, 0, 0, 0, 0};
  std::vector<int> bonus_cleared;
  bool ending = false;
  bool tutorial_end = false;
  bool notice_seen = true;
  bool saved = true;
};

const std::vector<int> kAllCleared = {2, 2, 2, 2, 2, 2};

// The home fixture (tests/fixtures/home) with its pictures, sounds and the shipped build
// settings, on a headless engine that also knows the scenes the home screen leads to.
class HomeWorld {
 public:
  HomeWorld() {
    // The engine member t is built before this body runs, so its asset folder exists and can be
    // filled here.
    std::filesystem::copy(std::filesystem::path(WL_TEST_FIXTURES) / "home", t.assets(),
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(t.assets() / "Settings");
    // copy_file fails if the target exists, so the home fixture must not bring a links.yaml of its
    // own.
    std::filesystem::copy_file(std::filesystem::path(WL_SOURCE_ASSETS) / "Settings/links.yaml",
                               t.assets() / "Settings/links.yaml");
    for (const char* picture :
         {"Art/room", "Art/room_after", "Art/tap_guide", "Language/ja/Textures/tap_guide",
          "Language/ja/Textures/icon/tex_review", "Language/ja/Textures/tex_twitter",
          "Language/ja/Textures/tex_omake_tutorial"}) {
      // The tests compare the paths of pictures, so it does not matter what these show.
      core_testing::WritePicture(t, picture);
    }
    for (int n = 1; n <= 6; ++n) {
      core_testing::WritePicture(t, "Art/name_ja_" + std::to_string(n));
      core_testing::WritePicture(t, "Art/name_en_" + std::to_string(n));
    }
    // Tracks last 30 s, longer than a test runs, so silence means that the game stopped the music.
    // The effects below last 0.5 s, so one heard after a pause of a second was started by the
    // latest action.
    for (const char* music : {"bgm_start", "bgm_ending", "bgm_omake"}) {
      t.WriteAsset(std::string("Sound/") + music + ".wav", sound_test::SilentWav(30));
    }
    for (const char* effect :
         {"se_start", "se_select", "se_item", "se_decide", "se_ending", "se_close", "se_door_close"}) {
      t.WriteAsset(std::string("Sound/") + effect + ".wav", sound_test::SilentWav(0.5));
    }
    // The places the home screen leads to, as empty scenes.
    std::vector<std::string> build_list = {"Home"};
    for (int n = 1; n <= 6; ++n) build_list.push_back("Stage0" + std::to_string(n));
    for (const std::string& scene : build_list) {
      // Home came with the fixture and must not be overwritten by an empty scene.
      if (scene != "Home") t.WriteAsset("Scenes/" + scene + ".yaml", "objects: []\n");
    }
    // These three exist as scene files but are not entered in the build list.
    for (const char* scene : {"Ending", "CGGallery", "AllClear"}) {
      t.WriteAsset(std::string("Scenes/") + scene + ".yaml", "objects: []\n");
    }
    t.engine().scenes().set_build_list(build_list);
  }

  // Must run before the home scene loads, as StartApp does it. The bonus keys are written for
  // cleared stages alone, while the flags are written as 0 too.
  void Save(const Progress& p) {
    if (!p.saved) return;
    engine::Preferences& prefs = t.engine().prefs();
    for (int n = 1; n <= 6; ++n) prefs.SetInt("Stage0" + std::to_string(n), p.stages[n - 1]);
    for (int n : p.bonus_cleared) prefs.SetInt("Omake0" + std::to_string(n), 1);
    prefs.SetInt("Ending", p.ending ? 1 : 0);
    prefs.SetInt("Tutorial", p.tutorial_end ? 1 : 0);
    prefs.SetInt("UpdateInfo", p.notice_seen ? 1 : 0);
  }

  // The application starts: the home scene without a common object, one frame run.
  MainHome& StartApp(const Progress& p) {
    Save(p);
    // An EXPECT because GoogleTest's ASSERT macros need a function that returns nothing.
    EXPECT_TRUE(t.Load("Home"));
    t.Frames(1);
    return Home();
  }

  // Back at home from `from` after the title was passed: `won_item` is the item entry the
  // clear just earned (-1 for none).
  MainHome& ReturnFrom(const Progress& p, Scene from, int won_item = -1) {
    // Starts the app at the title and then changes to home once more. The result is dropped, since
    // the MainHome it refers to is replaced by the second load; the one to use is looked up at the
    // end.
    StartApp(p);
    CommonData& common = Common();
    // Both values are set before the change: the item is what the new home screen will present,
    // and the scene set here is the one it takes itself to have come from.
    common.set_get_item_no(won_item);
    common.set_now_scene(from);
    common.ChangeScene(Scene::HOME);
    t.Frames(2);
    return Home();
  }

  // Through the title: start, the start animation's end and the move to the home view,
  // which takes longer than the title music's fade-out.
  void PassTitle() {
    Home().ClickTitleStart();
    Home().ClickStart();
    t.Frames(1);
    Seconds(0.6f);
    Home().MoveEndHome();
  }

  // Adds half a frame before cutting off the fraction. With a frame of 1/60 s, 0.6 s may divide to
  // 35.99 and would otherwise run 35 frames instead of 36.
  void Seconds(float seconds) { t.Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  // Looks the object up on every call, because a change of scene replaces it. There is no check
  // for a missing one, so it may be used only while a home screen is loaded.
  MainHome& Home() { return *t.engine().scenes().FindObjectOfType<MainHome>(true); }
  CommonData& Common() { return *t.engine().scenes().FindWithTag("Common")->GetComponent<CommonData>(); }
  engine::GameObject& Obj(const std::string& path) {
    engine::GameObject* object = t.engine().scenes().FindPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  // Asks for the whole hierarchy: an active object under a hidden parent is not shown. A path that
  // does not exist counts as not shown as well.
  bool Shown(const std::string& path) {
    engine::GameObject* object = t.engine().scenes().FindPath(path);
    return object && object->active_in_hierarchy();
  }
  engine::Animator& AnimatorAt(const std::string& path) { return *Obj(path).GetComponent<engine::Animator>(); }

  // Taps the screen point at the object's centre, so whatever is hit there gets the tap. The
  // ASSERT leaves this helper but not the test that called it.
  void TapOn(const std::string& path) {
    auto centre = t.engine().input().ScreenCenterOf(Obj(path));
    ASSERT_TRUE(centre) << path << " cannot be tapped";
    t.Tap(centre->x, centre->y);
  }

  // A missing source, a stopped one and one without a clip all count as silence.
  std::string Music() {
    engine::AudioSource* source = SoundManager::Instance()->m_BgmPlayer.source();
    return source && source->IsPlaying() && source->clip() ? source->clip()->name() : "";
  }
  // Gives one name for each playing player, so an effect that was started twice is listed twice.
  // Tests use this to find sounds that should not have been repeated.
  std::vector<std::string> EffectsPlaying() {
    std::vector<std::string> names;
    for (const auto& player : SoundManager::Instance()->effect_players()) {
      if (player->IsPlay()) names.push_back(player->source()->clip()->name());
    }
    return names;
  }
  bool EffectPlaying(const std::string& name) {
    for (const std::string& playing : EffectsPlaying()) {
      if (playing == name) return true;
    }
    return false;
  }

  std::string PictureOf(const std::string& path) {
    auto* renderer = Obj(path).GetComponent<engine::SpriteRenderer>();
    return renderer && renderer->sprite ? renderer->sprite->path : "";
  }
  std::string DialogPicture(const std::string& dialog) {
    auto* image = Obj(dialog + "/Message").GetComponent<engine::UiImage>();
    return image->sprite() ? image->sprite()->path : "";
  }
  // Counts by name over all objects, because a path lookup gives one object and would not reveal a
  // duplicate.
  int Count(const std::string& name) {
    int count = 0;
    for (const engine::GameObject* object : t.engine().scenes().AllObjects()) count += object->name() == name ? 1 : 0;
    return count;
  }
  std::string ActiveSceneName() { return t.engine().scenes().active_scene()->name(); }
  const std::vector<std::string>& Opened() { return t.backend().opened_addresses(); }

  testing_support::TestEngine t;
};

TEST(HomeScreen, FirstStartShowsTheTitleThenOpensStageOneWithTheTapGuide) {
  HomeWorld w;
  // The calls that follow keep the order of a real start: ClickTitleStart, ClickStart,
  // MoveEndHome, EndHomeTitle. Each leaves the screen in the state that the next one builds on.
  MainHome& home = w.StartApp(Progress().NoSaveFile());
  EXPECT_NE(w.t.engine().scenes().FindWithTag("Common"), nullptr) << "made from Prefabs/CommonData";
  EXPECT_TRUE(w.Shown("/CommonData/Canvas/OptionButton"));
  EXPECT_EQ(home.step(), HomeStep::TITLE_WAIT);
  EXPECT_TRUE(w.Shown("/Home/Title"));
  EXPECT_FALSE(w.Shown("/Home/View"));
  EXPECT_EQ(w.Music(), "bgm_start");
  EXPECT_TRUE(w.Common().is_start_title());

  home.ClickTitleStart();
  EXPECT_TRUE(w.AnimatorAt("/Home/Title/StartAnim").enabled());
  EXPECT_TRUE(w.Shown("/Home/Mask"));
  EXPECT_TRUE(w.EffectPlaying("se_start"));
  EXPECT_EQ(home.step(), HomeStep::START_WAIT);

  home.ClickStart();
  EXPECT_FALSE(w.Shown("/Home/Title/StartAnim"));
  // The step is checked after a frame, once the screen's own update has had its turn.
  w.t.Frames(1);
  EXPECT_EQ(home.step(), HomeStep::NONE);
  EXPECT_TRUE(w.AnimatorAt("/Home/Mover").enabled()) << "the move to the home view starts";
  EXPECT_TRUE(w.Shown("/Home/View"));

  home.MoveEndHome();
  EXPECT_TRUE(w.Shown("/Home/View/Heading"));
  EXPECT_FALSE(w.Shown("/Home/Title"));
  EXPECT_FALSE(w.Shown("/Home/Mask"));
  EXPECT_FALSE(w.Shown("/Home/View/Gallery"));
  EXPECT_TRUE(w.Shown("/Home/View/ClearEffect"));
  EXPECT_EQ(w.Music(), "bgm_start") << "the title music plays on";
  EXPECT_FALSE(w.Shown("/Home/View/Windows/Window1/Open")) << "it opens at the end of the heading";

  home.EndHomeTitle();
  EXPECT_TRUE(w.Shown("/Home/View/Windows/Window1/Open"));
  EXPECT_FALSE(w.Shown("/Home/View/Windows/Window2/Open"));
  EXPECT_TRUE(w.Shown("/Home/View/TapGuide"));
  // The world also holds Art/tap_guide; the path shows that the Japanese picture has taken its
  // place.
  EXPECT_EQ(w.PictureOf("/Home/View/TapGuide"), "Language/ja/Textures/tap_guide");
}

TEST(HomeScreen, TheSocialNoticeShowsOncePerInstallation) {
  for (bool seen_before : {false, true}) {
    SCOPED_TRACE(seen_before ? "seen before" : "first time");
    HomeWorld w;
    w.StartApp(Progress().NoticeSeen(seen_before));
    w.PassTitle();
    EXPECT_EQ(w.Shown("/Canvas/Twitter"), !seen_before);
    if (!seen_before) {
      EXPECT_EQ(w.DialogPicture("/Canvas/Twitter"), "Language/ja/Textures/tex_twitter");
    }
    // The same in both runs: the first run sets and saves the mark, the second finds it and keeps
    // it.
    EXPECT_TRUE(w.Common().m_IsUpdate);
    EXPECT_EQ(w.t.engine().prefs().GetInt("UpdateInfo", 0), 1);
  }
}

TEST(HomeScreen, TapsDuringTheTitleAreIgnored) {
  HomeWorld w;
  MainHome& home = w.StartApp({});
  w.Obj("/Home/View").SetActive(true);  // as if the room could be hit behind the title
  w.TapOn("/Home/View/Windows/Window1");
  EXPECT_EQ(home.now_sel_no(), 0);
  EXPECT_FALSE(w.Shown("/Home/View/StageName"));
  home.ClickTitleStart();
  home.ClickTitleStart();
  EXPECT_EQ(w.EffectsPlaying().size(), 1u) << "a second press of start changes nothing";
}

TEST(HomeScreen, ReturningAfterStageTwoClearShowsItsItemAndOpensStageThree) {
  HomeWorld w;
  // Item entries count from 0 and the objects in the scene from 1, so the won entry 1 is Item2,
  // the keepsake of stage 2.
  MainHome& home = w.ReturnFrom(Progress().Stages({2, 2, 1, 0, 0, 0}).TutorialEnd(), Scene::CLEAR02, 1);
  EXPECT_FALSE(w.Shown("/Home/Title"));
  EXPECT_TRUE(w.Shown("/Home/View"));
  EXPECT_TRUE(w.Shown("/Home/View/Heading"));
  EXPECT_FALSE(w.AnimatorAt("/Home/View/Room").enabled());
  EXPECT_EQ(w.Music(), "bgm_start");
  EXPECT_TRUE(w.Shown("/Home/View/Items/Item1"));
  EXPECT_FALSE(w.AnimatorAt("/Home/View/Items/Item1").enabled()) << "an earlier item stands still";
  EXPECT_FALSE(w.Shown("/Home/View/Items/Item2")) << "the won item waits for the fade-in";
  EXPECT_FALSE(w.Shown("/Home/View/Items/Item3"));
  EXPECT_TRUE(w.Shown("/Home/View/Windows/Window1/Clear"));
  EXPECT_TRUE(w.Shown("/Home/View/Windows/Window2/Clear"));
  // Stage 3 is open in the save, but its window waits for the end of the heading, as stage 1 does
  // on a first start.
  EXPECT_FALSE(w.Shown("/Home/View/Windows/Window3/Open"));

  // 0.9 s and then 1.1 s in total enclose a fade-in of about one second: the item is still hidden
  // shortly before its end and visible shortly after.
  w.Seconds(0.9f);
  EXPECT_FALSE(w.Shown("/Home/View/Items/Item2"));
  EXPECT_EQ(home.step(), HomeStep::FADEIN_WAIT);
  w.Seconds(0.2f);
  EXPECT_TRUE(w.Shown("/Home/View/Items/Item2"));
  EXPECT_TRUE(w.AnimatorAt("/Home/View/Items/Item2").enabled()) << "its appearance plays";
  EXPECT_TRUE(w.EffectPlaying("se_item"));
  EXPECT_EQ(home.step(), HomeStep::NONE);
  EXPECT_FALSE(w.Shown("/Canvas/Review"));

  home.EndHomeTitle();
  EXPECT_TRUE(w.Shown("/Home/View/Windows/Window3/Open"));
  EXPECT_FALSE(w.Shown("/Home/View/TapGuide")) << "the tutorial has ended";

  w.TapOn("/Home/View/Windows/Window3");
  EXPECT_EQ(w.Common().get_item_no(), -1) << "the item comes into view only once";
}

TEST(HomeScreen, ReturningFromTheEndingFadesInSlowlyThenAsksForAReview) {
  HomeWorld w;
  // The ending has been seen, so the windows now speak of the bonus stages, of which number 1 is
  // cleared.
  MainHome& home = w.ReturnFrom(Progress().Stages(kAllCleared).BonusCleared({1}).Ending(), Scene::ENDING);
  EXPECT_EQ(w.Music(), "bgm_omake");
  EXPECT_FALSE(w.Shown("/Home/View/NormalBg"));
  EXPECT_TRUE(w.Shown("/Home/View/AfterBg"));
  EXPECT_TRUE(w.Shown("/Home/View/Windows/Window1/Clear")) << "bonus stage 1 is cleared";
  EXPECT_TRUE(w.Shown("/Home/View/Windows/Window2/Open")) << "the other windows stand for open bonus stages";
  EXPECT_FALSE(w.Shown("/Home/View/Door/Open")) << "the ending has been seen";

  // Encloses a fade-in of about 3 s, three times as long as the one after a stage.
  w.Seconds(2.9f);
  EXPECT_FALSE(w.Shown("/Canvas/Review"));
  w.Seconds(0.2f);
  ASSERT_TRUE(w.Shown("/Canvas/Review"));
  EXPECT_EQ(w.DialogPicture("/Canvas/Review"), "Language/ja/Textures/icon/tex_review");
  EXPECT_EQ(home.step(), HomeStep::NONE);

  auto& review = *w.Obj("/Canvas/Review").GetComponent<DialogReview>();
  // The review button opens the store link and the request button the support address, in that
  // order in the list below.
  review.ClickReview();
  review.ClickRequest();
  EXPECT_EQ(w.Opened(), (std::vector<std::string>{"market://details?id=com.whiskerlock.game",
                                                  "https://whiskerlock.example/support"}));
  EXPECT_TRUE(w.Shown("/Canvas/Review")) << "it stays open for review and request";
  review.ClickBack();
  EXPECT_FALSE(w.Shown("/Canvas/Review"));
  EXPECT_TRUE(w.Shown("/Canvas/Omake"));
  EXPECT_EQ(w.DialogPicture("/Canvas/Omake"), "Language/ja/Textures/tex_omake_tutorial");
}

TEST(HomeScreen, MusicFollowsProgress) {
  struct Case {
    const char* name;
    Progress progress;
    const char* music;
  };
  const std::vector<Case> cases = {
      {"nothing cleared", {}, "bgm_start"},
      {"five cleared", Progress().Stages({2, 2, 2, 2, 2, 1}), "bgm_start"},
      {"all six cleared", Progress().Stages(kAllCleared), "bgm_ending"},
      {"ending seen", Progress().Stages(kAllCleared).Ending(), "bgm_omake"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // Each way in gets a world and a block of its own, so the first engine is gone before the
      // second is built. All cases return from the same scene, so the music can differ through
      // progress alone.
      HomeWorld w;
      w.ReturnFrom(c.progress, Scene::CLEAR01);
      EXPECT_EQ(w.Music(), c.music) << "returning visit";
    }
    {
      HomeWorld w;
      w.StartApp(c.progress);
      EXPECT_EQ(w.Music(), "bgm_start") << "the title";
      w.PassTitle();
      // Gives the track that belongs to the progress time to replace the title music.
      w.Seconds(1);
      EXPECT_EQ(w.Music(), c.music) << "the home view after the title";
    }
  }
}

TEST(HomeScreen, ChoosingSwitchingAndEnteringAStage) {
  HomeWorld w;
  MainHome& home = w.ReturnFrom(Progress().Stages({2, 2, 1, 1, 0, 0}).TutorialEnd(), Scene::CLEAR02);
  w.Seconds(1.1f);
  // Called by hand here and below for the end of the banner's animation, which is when the name
  // picture is exchanged.
  home.ChangeStageTex();
  EXPECT_EQ(w.PictureOf("/Home/View/StageName/Name"), "") << "no selection: no name";

  // A first tap on a window selects it. It takes another tap on the selected window, further down,
  // to enter the stage.
  w.TapOn("/Home/View/Windows/Window3");
  EXPECT_TRUE(w.Shown("/Home/View/StageName"));
  EXPECT_EQ(w.PictureOf("/Home/View/StageName/Name"), "Art/name_ja_3");
  EXPECT_TRUE(w.EffectPlaying("se_select"));
  EXPECT_EQ(home.now_sel_no(), 3);

  // Choosing another window lets the banner leave with the old name before the new one appears:
  // the selection is 4 while the picture still says 3.
  w.TapOn("/Home/View/Windows/Window4");
  w.t.Frames(1);
  EXPECT_TRUE(w.AnimatorAt("/Home/View/StageName").IsInState("gone")) << "the banner animates out";
  EXPECT_EQ(w.PictureOf("/Home/View/StageName/Name"), "Art/name_ja_3") << "until its animation ends";
  home.ChangeStageTex();
  w.t.Frames(1);
  EXPECT_EQ(w.PictureOf("/Home/View/StageName/Name"), "Art/name_ja_4");
  EXPECT_TRUE(w.AnimatorAt("/Home/View/StageName").IsInState("shown"));
  EXPECT_EQ(home.step(), HomeStep::NONE);

  // Window 4 is the selected one by now, so this tap enters it and starts the fade-out.
  w.TapOn("/Home/View/Windows/Window4");
  EXPECT_EQ(home.step(), HomeStep::WAIT);
  EXPECT_EQ(home.next_scene(), Scene::STAGE04);
  EXPECT_TRUE(w.EffectPlaying("se_decide"));
  EXPECT_FALSE(w.Shown("/CommonData/Canvas/OptionButton"));
  w.TapOn("/Home/View/Windows/Window3");
  EXPECT_EQ(home.next_scene(), Scene::STAGE04) << "taps during the fade-out are ignored";
  // Slightly more than the fade-out of about one second.
  w.Seconds(1.1f);
  EXPECT_EQ(w.ActiveSceneName(), "Stage04");
  EXPECT_EQ(w.Common().now_scene(), Scene::STAGE04);
  EXPECT_EQ(w.Music(), "") << "the music faded out";
}

TEST(HomeScreen, TheNameBannerEntersTheSelectedStage) {
  HomeWorld w;
  MainHome& home = w.ReturnFrom(Progress().Stages({2, 1, 0, 0, 0, 0}).TutorialEnd(), Scene::CLEAR01);
  w.Seconds(1.1f);
  w.TapOn("/Home/View/Windows/Window2");
  // With a window selected, a tap on the banner does what a second tap on the window would do.
  w.TapOn("/Home/View/StageName/TapArea");
  EXPECT_EQ(home.next_scene(), Scene::STAGE02);
  w.Seconds(1.1f);
  EXPECT_EQ(w.ActiveSceneName(), "Stage02");
}

TEST(HomeScreen, KoreanUsesTheNamesForOtherLanguages) {
  HomeWorld w;
  w.ReturnFrom(Progress().Stages({2, 2, 1, 0, 0, 0}), Scene::CLEAR02);
  w.Seconds(1.1f);
  // Changes the language after the screen has started, so the picture must be chosen at the tap
  // and not at loading. Name pictures exist for ja and en alone.
  w.Common().set_lang(CommonData::eLANG_LIST::HANGUL);
  w.TapOn("/Home/View/Windows/Window3");
  EXPECT_EQ(w.PictureOf("/Home/View/StageName/Name"), "Art/name_en_3");
}

TEST(HomeScreen, AClosedWindowOnlyPlaysTheCloseSound) {
  HomeWorld w;
  MainHome& home = w.ReturnFrom(Progress().Stages({2, 1, 0, 0, 0, 0}), Scene::CLEAR01);
  w.Seconds(1.1f);
  w.TapOn("/Home/View/Windows/Window5");
  // Compares the whole list, so a selection sound played along with the refusal would fail too.
  EXPECT_EQ(w.EffectsPlaying(), std::vector<std::string>{"se_close"});
  EXPECT_EQ(home.now_sel_no(), 0);
  EXPECT_FALSE(w.Shown("/Home/View/StageName"));
  EXPECT_EQ(home.step(), HomeStep::NONE);
}

// What the game does not hold yet behaves as shut: the same sound, no fade, the home screen
// goes on taking taps, nothing is saved.
TEST(HomeScreen, WhatLeadsToAMissingSceneBehavesAsShut) {
  struct Case {
    const char* name;
    Progress progress;
    const char* missing_scene;
    const char* target;
    const char* sound;
  };
  const Progress all_bonus = Progress().Stages(kAllCleared).BonusCleared({1, 2, 3, 4, 5, 6}).Ending();
  for (const Case& c : {Case{"window 2 after stage 1", Progress().Stages({2, 1, 0, 0, 0, 0}).TutorialEnd(),
                             "Stage02", "/Home/View/Windows/Window2", "se_close"},
                        Case{"the open ending door", Progress().Stages(kAllCleared).TutorialEnd(), "Ending",
                             "/Home/View/Door", "se_door_close"},
                        Case{"the gallery album", all_bonus, "CGGallery", "/Home/View/Gallery", "se_close"}}) {
    SCOPED_TRACE(c.name);
    HomeWorld w;
    // Removed after the world has written it and before home starts, so it is missing at every
    // moment when the screen could look for it. Stage02 stays in the build list, which shows that
    // the list alone does not make a stage available.
    std::filesystem::remove(w.t.assets() / "Scenes" / (std::string(c.missing_scene) + ".yaml"));
    MainHome& home = w.ReturnFrom(c.progress, Scene::CLEAR01);
    w.Seconds(1.1f);
    ASSERT_EQ(home.step(), HomeStep::NONE);
    // Two taps, because the first on an available window would merely select it and the second
    // would enter.
    for (int tap = 0; tap < 2; ++tap) {
      w.TapOn(c.target);
      EXPECT_TRUE(w.EffectPlaying(c.sound));
      EXPECT_FALSE(w.EffectPlaying("se_decide"));
      EXPECT_EQ(home.step(), HomeStep::NONE) << "no fade-out";
    }
    EXPECT_TRUE(w.Shown("/CommonData/Canvas/OptionButton"));
    // Compares with the saved value instead of false, since one case starts with the ending
    // already seen.
    EXPECT_EQ(w.Common().IsEndingFlag(), c.progress.ending) << "the door marks nothing seen";
    w.Seconds(1.1f);
    EXPECT_EQ(w.ActiveSceneName(), "Home");
    EXPECT_TRUE(w.t.LogLines(engine::LogLevel::Error).empty());
  }
}

TEST(HomeScreen, StageOneIsTheTutorialUntilItHasEnded) {
  struct Case {
    const char* name;
    int stage1;
    bool tutorial_end;
    bool tutorial;
  };
  for (const Case& c : {Case{"open, tutorial not played", 1, false, true},
                        Case{"open, tutorial played", 1, true, false},
                        Case{"cleared", 2, false, false}}) {
    SCOPED_TRACE(c.name);
    HomeWorld w;
    w.ReturnFrom(Progress().Stages({c.stage1, 1, 0, 0, 0, 0}).TutorialEnd(c.tutorial_end), Scene::CLEAR01);
    // Starts from the opposite value, so the expected one can only have been set on the way into
    // the stage.
    w.Common().set_is_tutorial(!c.tutorial);
    w.Seconds(1.1f);
    // The first tap selects window 1, the second enters the stage.
    w.TapOn("/Home/View/Windows/Window1");
    w.TapOn("/Home/View/Windows/Window1");
    EXPECT_EQ(w.Common().is_tutorial(), c.tutorial);
    w.Seconds(1.1f);
    EXPECT_EQ(w.ActiveSceneName(), "Stage01");
  }
}

TEST(HomeScreen, TheDoorStandsOpenOnlyBetweenTheLastClearAndTheEnding) {
  struct Case {
    const char* name;
    Progress progress;
    bool open;
  };
  // The door needs both conditions: five cleared stages leave it shut, six open it, and once the
  // ending has been seen it is shut again.
  for (const Case& c : {Case{"five cleared", Progress().Stages({2, 2, 2, 2, 2, 1}), false},
                        Case{"six cleared", Progress().Stages(kAllCleared), true},
                        Case{"ending seen", Progress().Stages(kAllCleared).Ending(), false}}) {
    SCOPED_TRACE(c.name);
    HomeWorld w;
    MainHome& home = w.ReturnFrom(c.progress, Scene::CLEAR06);
    EXPECT_EQ(w.Shown("/Home/View/Door/Open"), c.open);
    // An open door would lead away from the screen; the test after this one follows that path.
    if (c.open) continue;
    w.Seconds(1.1f);
    w.TapOn("/Home/View/Door");
    EXPECT_EQ(w.EffectsPlaying(), std::vector<std::string>{"se_door_close"});
    EXPECT_EQ(home.step(), HomeStep::NONE);
    EXPECT_TRUE(w.Shown("/Home/View/Door"));
  }
}

TEST(HomeScreen, TheOpenDoorFadesOutSlowlyToTheEndingAndMarksItSeen) {
  HomeWorld w;
  MainHome& home = w.ReturnFrom(Progress().Stages(kAllCleared).TutorialEnd(), Scene::CLEAR06);
  EXPECT_EQ(w.Music(), "bgm_ending");
  w.Seconds(1.1f);
  // Brings up the name banner first, so that the check below can show the door putting it away.
  w.TapOn("/Home/View/Windows/Window2");
  w.TapOn("/Home/View/Door");
  EXPECT_TRUE(w.EffectPlaying("se_ending"));
  EXPECT_FALSE(w.Shown("/Home/View/StageName"));
  EXPECT_EQ(home.next_scene(), Scene::ENDING);
  // Marked as seen and saved at the tap, before the fade-out has run and the ending has loaded.
  EXPECT_TRUE(w.Common().IsEndingFlag());
  EXPECT_EQ(w.t.engine().prefs().GetInt("Ending", 0), 1) << "saved";
  // The object is gone altogether, which Shown could not tell from one that is merely hidden.
  EXPECT_EQ(w.t.engine().scenes().FindPath("/Home/View/Door"), nullptr);

  // Still at home after 2.3 s and gone after 2.6 s, where entering a stage takes little more than
  // one second.
  w.Seconds(2.3f);
  EXPECT_EQ(w.ActiveSceneName(), "Home");
  w.Seconds(0.3f);
  EXPECT_EQ(w.ActiveSceneName(), "Ending");
}

TEST(HomeScreen, TheDoorIgnoresTapsWhileTheScreenIsBusy) {
  HomeWorld w;
  MainHome& home = w.ReturnFrom(Progress().Stages(kAllCleared), Scene::CLEAR06);
  w.TapOn("/Home/View/Door");  // during the fade-in
  EXPECT_EQ(home.step(), HomeStep::FADEIN_WAIT);
  EXPECT_FALSE(w.Common().IsEndingFlag());
  EXPECT_TRUE(w.Shown("/Home/View/Door/Open"));
}

TEST(HomeScreen, TheLastBonusClearLeadsToTheAllClearScene) {
  struct Case {
    const char* name;
    int won_item;
    bool waits_for_item;
  };
  // Entry 8 is Item9, the keepsake of bonus stage 3, and entry 11 is Item12, that of bonus stage
  // 6: the six stage items come first.
  for (const Case& c : {Case{"item with an appearance animation", 8, true}, Case{"item without one", 11, false}}) {
    SCOPED_TRACE(c.name);
    HomeWorld w;
    const Progress all = Progress().Stages(kAllCleared).BonusCleared({1, 2, 3, 4, 5, 6}).Ending();
    MainHome& home = w.ReturnFrom(all, Scene::OMAKE03, c.won_item);
    const std::string item = "/Home/View/Items/Item" + std::to_string(c.won_item + 1);
    // The target is fixed already while the screen fades in; the steps below merely delay the
    // departure.
    EXPECT_EQ(home.next_scene(), Scene::ALLCLEAR);
    EXPECT_TRUE(w.Shown("/Home/View/Gallery"));
    EXPECT_EQ(w.PictureOf("/Home/View/Room"), "Art/room_after");
    w.Seconds(1.1f);
    EXPECT_TRUE(w.Shown(item));
    if (c.waits_for_item) {
      // An item with an animation holds the sequence until MoveEndItem reports its end. The other
      // one goes on to the logo without that call.
      EXPECT_EQ(home.step(), HomeStep::ITEM_WAIT);
      w.TapOn("/Home/View/Gallery");
      EXPECT_EQ(home.next_scene(), Scene::ALLCLEAR) << "taps are ignored meanwhile";
      home.MoveEndItem();
    }
    w.t.Frames(1);
    EXPECT_EQ(home.step(), HomeStep::CLEAR_WAIT);
    EXPECT_EQ(w.Count("AllClearLogo"), 1);
    home.MoveEndItem();  // a looping appearance ends again
    w.t.Frames(1);
    EXPECT_EQ(w.Count("AllClearLogo"), 1);
    // 1.8 s and 2.1 s enclose the logo's wait of about two seconds; the fade-out of about one
    // second follows it.
    w.Seconds(1.8f);
    EXPECT_EQ(home.step(), HomeStep::CLEAR_WAIT) << "the logo stays m_AllClearWait seconds";
    w.Seconds(0.3f);
    EXPECT_EQ(home.step(), HomeStep::WAIT);
    w.Seconds(1.1f);
    EXPECT_EQ(w.ActiveSceneName(), "AllClear");
  }
}

TEST(HomeScreen, TheGalleryIsEnteredWithTheMusicPlayingOn) {
  HomeWorld w;
  MainHome& home =
      w.ReturnFrom(Progress().Stages(kAllCleared).BonusCleared({1, 2, 3, 4, 5, 6}).Ending(), Scene::GALLERY);
  w.Seconds(1.1f);
  EXPECT_EQ(home.step(), HomeStep::NONE) << "no all-clear when no bonus stage was just cleared";
  w.TapOn("/Home/View/Gallery");
  EXPECT_EQ(home.next_scene(), Scene::GALLERY);
  EXPECT_TRUE(w.EffectPlaying("se_decide"));
  w.Seconds(1.1f);
  EXPECT_EQ(w.ActiveSceneName(), "CGGallery");
  // Entering a stage fades the music out, but the gallery keeps the track of the home screen.
  EXPECT_EQ(w.Music(), "bgm_omake");
}

// Saves the game itself never writes (edited by hand, or from an older build): a later stage
// cleared while an earlier one is closed, more than one window open, bonus stages cleared
// where their stage is not. Every window looks as its own key says and answers a tap the
// same way, every keepsake follows its own key, and the save holds what it held.
TEST(HomeScreen, AnInconsistentSaveShowsEveryWindowByItsOwnKey) {
  struct Case {
    const char* name;
    Progress progress;
    const char* looks;  // window by window: c closed, o open, x cleared
  };
  // Before the ending a window shows its stage's state: {2, 1, 0, ...} with bonus 1 and 3 cleared
  // still reads x, o, c. After it, a closed stage stays closed and any other window shows its
  // bonus stage. In the last case stage 4 is closed, so window 4 reads c although bonus 4 is
  // cleared, and window 6 reads x although stage 6 is merely open.
  const std::vector<Case> cases = {
      {"stage 3 cleared, stage 2 closed", Progress().Stages({2, 0, 2, 0, 0, 0}), "xcxccc"},
      {"only stage 6 cleared", Progress().Stages({1, 0, 0, 0, 0, 2}), "occccx"},
      {"two windows open", Progress().Stages({2, 1, 2, 1, 0, 0}), "xoxocc"},
      {"bonus stages cleared before the ending", Progress().Stages({2, 1, 0, 0, 0, 0}).BonusCleared({1, 3}), "xocccc"},
      {"the ending seen with stage 4 closed", Progress().Stages({2, 2, 2, 0, 2, 1}).BonusCleared({2, 4, 6}).Ending(),
       "oxocox"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HomeWorld w;
    MainHome& home = w.ReturnFrom(c.progress, Scene::CLEAR01);
    w.Seconds(1.1f);
    ASSERT_EQ(home.step(), HomeStep::NONE);
    // A newly opened window appears at the end of the heading, so the looks can be compared only
    // after this call.
    home.EndHomeTitle();
    for (int n = 1; n <= 6; ++n) {
      SCOPED_TRACE("window " + std::to_string(n));
      const std::string window = "/Home/View/Windows/Window" + std::to_string(n);
      const char look = c.looks[n - 1];
      EXPECT_EQ(w.Shown(window + "/Open"), look == 'o');
      EXPECT_EQ(w.Shown(window + "/Clear"), look == 'x');
      // Items 1 to 6 follow the stages and 7 to 12 the bonus stages, whatever the window in front
      // of them shows.
      EXPECT_EQ(w.Shown("/Home/View/Items/Item" + std::to_string(n)), c.progress.stages[n - 1] == 2);
      const auto& bonus = c.progress.bonus_cleared;
      EXPECT_EQ(w.Shown("/Home/View/Items/Item" + std::to_string(n + 6)),
                std::find(bonus.begin(), bonus.end(), n) != bonus.end());
      // A first tap on each window: a closed one is refused, any other one is chosen.
      const int chosen_before = home.now_sel_no();
      // Every window is tapped once and no window twice in a row, so the taps change the selection
      // without entering a stage.
      w.TapOn(window);
      EXPECT_EQ(home.now_sel_no(), look == 'c' ? chosen_before : n);
      EXPECT_EQ(home.step(), HomeStep::NONE);
    }
    // No case has all six stages cleared, so the door stays shut in each of them.
    EXPECT_FALSE(w.Shown("/Home/View/Door/Open"));
    // Writes the loaded progress back, to show that loading did not repair or fill in anything.
    w.Common().Save();
    engine::Preferences& prefs = w.t.engine().prefs();
    for (int n = 1; n <= 6; ++n) {
      const auto& bonus = c.progress.bonus_cleared;
      EXPECT_EQ(prefs.GetInt("Stage0" + std::to_string(n), -1), c.progress.stages[n - 1]) << "stage " << n;
      // The count is 1 or 0 because no number is listed twice. A bonus stage that is not cleared
      // is expected as a saved 0, although the test wrote no key for it.
      EXPECT_EQ(prefs.GetInt("Omake0" + std::to_string(n), -1), std::count(bonus.begin(), bonus.end(), n)) << n;
    }
    EXPECT_EQ(prefs.GetInt("Ending", -1), c.progress.ending ? 1 : 0);
    EXPECT_TRUE(w.t.LogLines(engine::LogLevel::Error).empty());
    EXPECT_TRUE(w.t.LogLines(engine::LogLevel::Warning).empty());
  }
}

}  // namespace
