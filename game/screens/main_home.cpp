/*
 * Drives the home screen as a step machine: OnFirstFrame chooses the title or the room, and
 * OnUpdate then acts on m_eStep each frame. Taps, button presses and animation events mostly just
 * set m_eStep or m_eNextScene and leave the work to a later update. Every departure takes the same
 * path: FADE_OUT starts the fade, WAIT watches it, and CHANGE_SCENE loads m_eNextScene. Progress,
 * the current item number and the fade board come from the shared CommonData object, which
 * OnCreate has to obtain before the first frame.
 */
#include "game/screens/main_home.h"

#include <string>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/build_settings.h"
#include "game/core/countdown.h"
#include "game/room/object_lists.h"
#include "game/screens/screen_flow.h"
#include "game/sound/sound_manager.h"

// The quoted names are the keys by which scene data reaches the members, so their odd spellings
// are part of the data format: renaming a member must leave its string alone.
WL_REGISTER_COMPONENT(MainHome, [](auto& t) {
  t.Field("m_ItemList", &MainHome::m_ItemList);
  t.Field("m_WindowList", &MainHome::m_WindowList);
  t.Field("m_StageSpriteList", &MainHome::m_StageSpriteList);
  t.Field("m_StageSpriteListEn", &MainHome::m_StageSpriteListEn);
  t.Field("m_NormalBg", &MainHome::m_NormalBg);
  t.Field("m_AfterBg", &MainHome::m_AfterBg);
  t.Field("m_AFterBGTex", &MainHome::m_AFterBGTex);
  t.Field("m_ClearBgEffect", &MainHome::m_ClearBgEffect);
  t.Field("m_Title", &MainHome::m_Title);
  t.Field("m_Home", &MainHome::m_Home);
  t.Field("m_StageName", &MainHome::m_StageName);
  t.Field("m_StageNameSprite", &MainHome::m_StageNameSprite);
  t.Field("m_TitleAnimator", &MainHome::m_TitleAnimator);
  t.Field("m_StartAnimator", &MainHome::m_StartAnimator);
  t.Field("m_HomeTitleAnimator", &MainHome::m_HomeTitleAnimator);
  t.Field("m_HomeRoomAnimator", &MainHome::m_HomeRoomAnimator);
  t.Field("m_HomeTouchAnimator", &MainHome::m_HomeTouchAnimator);
  t.Field("m_AllClear", &MainHome::m_AllClear);
  t.Field("m_AllClearWait", &MainHome::m_AllClearWait);
  t.Field("m_GalleryCol", &MainHome::m_GalleryCol);
  t.Field("m_Mask", &MainHome::m_Mask);
  t.Field("m_StartBGM", &MainHome::m_StartBGM);
  t.Field("m_EndingBGM", &MainHome::m_EndingBGM);
  t.Field("m_OmakeBGM", &MainHome::m_OmakeBGM);
  t.Field("m_StarttSe", &MainHome::m_StarttSe);
  t.Field("m_SelectSe", &MainHome::m_SelectSe);
  t.Field("m_ItemSe", &MainHome::m_ItemSe);
  t.Field("m_DecideSe", &MainHome::m_DecideSe);
  t.Field("m_EndingSe", &MainHome::m_EndingSe);
  t.Field("m_CloseSe", &MainHome::m_CloseSe);
  t.Field("m_ReviewDialog", &MainHome::m_ReviewDialog);
  t.Field("m_DialogOk", &MainHome::m_DialogOk);
  t.Field("m_TwitterDialog", &MainHome::m_TwitterDialog);
  // Operations are called by name from the scene, by the title's button and by animation events,
  // so they may have no caller in C++.
  t.Op("ClickTitleStart", &MainHome::ClickTitleStart);
  t.Op("ClickStart", &MainHome::ClickStart);
  t.Op("MoveEndHome", &MainHome::MoveEndHome);
  t.Op("EndHomeTitle", &MainHome::EndHomeTitle);
  t.Op("ChangeStageTex", &MainHome::ChangeStageTex);
  t.Op("MoveEndItem", &MainHome::MoveEndItem);
  t.Op("RequestReview", &MainHome::RequestReview);
});

namespace {

using Scene = CommonData::eSCENE_LIST;
using WindowState = CommonData::eWINDOW_STATE_LIST;

constexpr float kFadeTime = 1.0f;
// The fades next to the ending scene run longer than the usual 1.0: 3.0 when coming back from it,
// 2.5 when leaving for it.
constexpr float kEndingFadeInTime = 3.0f;
constexpr float kEndingFadeOutTime = 2.5f;
constexpr float kTitleMusicFadeOut = 0.5f;
constexpr float kMusicFadeOut = 1.0f;

void ShowObjectOf(const engine::Ref<engine::Animator>& animator, bool show) {
  if (animator) animator->game_object().SetActive(show);
}

void PlaySE(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(clip, 0);
}

// An empty clip leaves the current music running; silence has to be asked for through StopMusic.
void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(clip, 0, true);
}

void StopMusic(float fadeoutTime) {
  if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM(fadeoutTime);
}

// The result may be null for an object without an animator, so callers test it before use.
engine::Animator* AnimatorOf(engine::GameObject& object) { return object.GetComponentInChildren<engine::Animator>(true); }

}  // namespace

// Coming from another scene, the common object is found; when this scene is the first to run, it
// is created here.
void MainHome::OnCreate() {
  m_CommonData = FindCommonData(engine());
  if (!m_CommonData) m_CommonData = CreateCommonData(engine());
  if (!m_CommonData) return;
  m_CommonData->FindMainCamera();
  m_CommonData->AdjustCamera();
  ShowOptionButton(m_CommonData.get(), true);
}

void MainHome::OnFirstFrame() {
  m_AnimItemIndex = -1;
  // Without the common object there is no progress to show; CreateCommonData logged why.
  if (!m_CommonData) return;
  CommonData& common = *m_CommonData;
  // Has to run before SetUpFirstVisit sets is_start_title: SetUpItem reads that flag, and set too
  // early it could hide an item on the title visit as if it had just been won.
  const bool all_cleared = SetUpItems();

  const bool after_ending_scene = common.pre_scene() == Scene::ENDING;
  StartFade(common.GetFadeBoard(), FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE,
            after_ending_scene ? kEndingFadeInTime : kFadeTime);

  // The two backgrounds are swapped as a pair; if either is unassigned, both keep the state the
  // scene gave them.
  if (m_NormalBg && m_AfterBg) {
    SetActiveIfAny(m_NormalBg, !common.IsEndingFlag());
    SetActiveIfAny(m_AfterBg, common.IsEndingFlag());
  }
  if (IsOmakeAllClear() && m_HomeRoomAnimator && m_AFterBGTex) {
    if (auto* room = m_HomeRoomAnimator->game_object().GetComponent<engine::SpriteRenderer>()) room->sprite = m_AFterBGTex;
  }

  // False only until SetUpFirstVisit has run once, so later visits skip the title and go straight
  // to the room.
  if (common.is_start_title()) {
    SetUpReturningVisit(all_cleared);
  } else {
    SetUpFirstVisit();
  }

  // Settled here, before the fade-in ends, because EndFadeIn reads m_eNextScene to choose between
  // idling and the all-clear logo.
  if (m_AnimItemIndex > 0 && IsOmakeAllClear()) {
    ShowTapGuide(false);
    m_eNextScene = Scene::ALLCLEAR;
  }
  if (common.is_tutorial_end()) {
    ShowTapGuide(false);
  } else if (m_HomeTouchAnimator) {
    common.ChangeSpriteTex("Textures/", &m_HomeTouchAnimator->game_object());
  }

  if (m_ReviewDialog) {
    // The dialog holds this callback, so it captures a Ref and tests it on each call instead of
    // relying on a raw this pointer.
    m_ReviewDialog->m_ClickEvent = [home = engine::Ref<MainHome>(this)] {
      if (home) home->ClickEvent();
    };
  }
  // Only remembered here; EndFadeIn opens the review dialog once the screen is visible.
  m_IsReview = after_ending_scene;
}

// Stages are numbered from 1 but list entries from 0: stage 1 is entry 0, and bonus stage 1 is
// entry 1 + 6 - 1 = 6. The result covers the regular stages only; bonus clears do not affect it.
bool MainHome::SetUpItems() {
  bool all_cleared = true;
  for (int i = 0; i < CommonData::kStageCount; ++i) {
    if (m_CommonData->GetWindowState(i + 1) == WindowState::CLEAR) {
      SetUpItem(i);
    } else {
      // Open and closed windows alike hide the item; only CLEAR shows it. The list may be shorter
      // than the number of stages.
      if (i < static_cast<int>(m_ItemList.size())) SetActiveIfAny(m_ItemList[i], false);
      all_cleared = false;
    }
  }
  for (int j = 1; j <= CommonData::kStageCount; ++j) {
    const int entry = j + CommonData::kStageCount - 1;
    // Entries rise with j, so once one is past the end of the list, all later ones are too.
    if (entry >= static_cast<int>(m_ItemList.size())) break;
    if (m_CommonData->IsOmakeStageClear(j)) {
      SetUpItem(entry);
    } else {
      SetActiveIfAny(m_ItemList[entry], false);
    }
  }
  return all_cleared;
}

void MainHome::SetUpItem(int entry) {
  if (entry >= static_cast<int>(m_ItemList.size()) || !m_ItemList[entry]) return;
  engine::GameObject& item = *m_ItemList[entry];
  // The item won just now appears after the fade-in; the others stand still.
  if (m_CommonData->is_start_title() && entry == m_CommonData->get_item_no()) {
    item.SetActive(false);
    // Kept for EndFadeIn, which shows this item; -1 means that no item is waiting.
    m_AnimItemIndex = entry;
    return;
  }
  item.SetActive(true);
  if (engine::Animator* animator = AnimatorOf(item)) animator->SetEnabled(false);
}

// Puts the room directly into the state that the title's animations would otherwise lead to, then
// lets HOME_START wait for the fade-in.
void MainHome::SetUpReturningVisit(bool all_cleared) {
  SetActiveIfAny(m_Title, false);
  SetActiveIfAny(m_Home, true);
  if (m_HomeRoomAnimator) m_HomeRoomAnimator->SetEnabled(false);
  ShowObjectOf(m_HomeTitleAnimator, true);
  SetActiveIfAny(m_Mask, false);
  SetActiveIfAny(m_GalleryCol, IsOmakeAllClear());
  PlayMusic(ProgressMusic(all_cleared));
  SetActiveIfAny(m_ClearBgEffect, true);
  m_eStep = eSTEP_LIST::HOME_START;
}

void MainHome::SetUpFirstVisit() {
  SetActiveIfAny(m_Title, true);
  SetActiveIfAny(m_Home, false);
  // Marks the title as shown, so the next home visit takes the returning path.
  m_CommonData->set_is_start_title(true);
  if (m_HomeRoomAnimator) m_HomeRoomAnimator->SetEnabled(true);
  ShowObjectOf(m_HomeTitleAnimator, false);
  SetActiveIfAny(m_GalleryCol, false);
  PlayMusic(m_StartBGM);
  // From here the title waits for ClickTitleStart; ClickStart then moves on to CHANGE_HOME.
  m_eStep = eSTEP_LIST::TITLE_WAIT;
}

// The ending flag outranks the clears: with both set, m_OmakeBGM plays. With neither, the title
// music is returned, not an empty clip.
std::shared_ptr<engine::AudioClip> MainHome::ProgressMusic(bool all_cleared) const {
  if (m_CommonData && m_CommonData->IsEndingFlag()) return m_OmakeBGM;
  return all_cleared ? m_EndingBGM : m_StartBGM;
}

void MainHome::OnUpdate() {
  switch (m_eStep) {
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::TITLE_WAIT:
    case eSTEP_LIST::START_WAIT:
    case eSTEP_LIST::ITEM_WAIT:
      break;
    case eSTEP_LIST::CHANGE_HOME:
      // These are the cases where ProgressMusic will pick something other than the title music.
      // Otherwise the music is left alone, so it can carry over into the room.
      if (m_CommonData && (m_CommonData->IsEndingFlag() || m_CommonData->IsAllClear())) StopMusic(kTitleMusicFadeOut);
      if (m_TitleAnimator) m_TitleAnimator->SetEnabled(true);
      SetActiveIfAny(m_Home, true);
      m_eStep = eSTEP_LIST::NONE;
      break;
    // Lets one update pass before the fade is polled.
    case eSTEP_LIST::HOME_START:
      m_eStep = eSTEP_LIST::FADEIN_WAIT;
      break;
    case eSTEP_LIST::FADEIN_WAIT:
      if (!IsFading(m_CommonData ? m_CommonData->GetFadeBoard() : nullptr)) EndFadeIn();
      break;
    case eSTEP_LIST::FADE_OUT:
      StartFadeOut();
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      if (!IsFading(m_CommonData ? m_CommonData->GetFadeBoard() : nullptr)) m_eStep = eSTEP_LIST::CHANGE_SCENE;
      break;
    case eSTEP_LIST::CHANGE_SCENE:
      // Entries are never negative, so -1 matches none and the next home visit does not present
      // the same item again.
      if (m_CommonData) m_CommonData->set_get_item_no(-1);
      // Set before the scene change is requested, so a further update does not request it twice.
      m_eStep = eSTEP_LIST::NONE;
      ChangeSceneFrom(*this, m_CommonData.get(), m_eNextScene);
      break;
    case eSTEP_LIST::CLEAR_LOGO:
      if (m_AllClear) engine().scenes().Instantiate(*m_AllClear);
      // The wait runs even when no logo is assigned, so the sequence still reaches the fade-out.
      m_Time = m_AllClearWait;
      m_eStep = eSTEP_LIST::CLEAR_WAIT;
      break;
    case eSTEP_LIST::CLEAR_WAIT:
      if (CountDown(m_Time, engine().time().delta_time())) m_eStep = eSTEP_LIST::FADE_OUT;
      break;
  }
}

void MainHome::EndFadeIn() {
  bool item_animates = false;
  // The bounds test also filters out -1, the value for a visit without a new item.
  if (m_AnimItemIndex >= 0 && m_AnimItemIndex < static_cast<int>(m_ItemList.size()) && m_ItemList[m_AnimItemIndex]) {
    engine::GameObject& item = *m_ItemList[m_AnimItemIndex];
    item.SetActive(true);
    // Decides how the all-clear route continues: with an animator, MoveEndItem reports the end;
    // without one, nothing would.
    item_animates = AnimatorOf(item) != nullptr;
    PlaySE(m_ItemSe);
  }
  if (m_IsReview) ShowDialog();
  // m_eNextScene starts as HOME, so an ordinary visit becomes idle here and begins to accept taps.
  if (m_eNextScene != Scene::ALLCLEAR) {
    m_eStep = eSTEP_LIST::NONE;
  } else {
    // An item without an appearance animation never reports its end: the logo follows at once.
    m_eStep = item_animates ? eSTEP_LIST::ITEM_WAIT : eSTEP_LIST::CLEAR_LOGO;
  }
}

void MainHome::StartFadeOut() {
  FadeBoard* board = m_CommonData ? m_CommonData->GetFadeBoard() : nullptr;
  // On the way to the ending the picture takes 2.5 to fade while the music is gone after 1.0; for
  // other scenes that stop the music both take 1.0.
  StartFade(board, FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::WHITE,
            m_eNextScene == Scene::ENDING ? kEndingFadeOutTime : kFadeTime);
  // The gallery plays on with the home screen's music.
  if (m_eNextScene != Scene::GALLERY) StopMusic(kMusicFadeOut);
  ShowOptionButton(m_CommonData.get(), false);
  ShowTapGuide(false);
}

// The first match wins, in the order stage windows, gallery, name banner. In any step but NONE the
// tap is dropped, so a departure under way cannot be redirected from here.
void MainHome::OnTap(const engine::PointerHit& hit) {
  if (!IsAcceptingTaps() || !hit.hit) return;
  for (const engine::Ref<TouchWindow>& window : m_WindowList) {
    if (window && &window->game_object() == hit.hit) {
      TapWindow(*window);
      return;
    }
  }
  // hit.hit is known to be non-null here, so an unassigned m_GalleryCol cannot match.
  if (m_GalleryCol == hit.hit) {
    // Until the gallery exists its album stays shut.
    if (!m_CommonData || !m_CommonData->CanChangeScene(Scene::GALLERY)) {
      PlaySE(m_CloseSe);
      return;
    }
    SetActiveIfAny(m_StageName, false);
    m_eNextScene = Scene::GALLERY;
    PlaySE(m_DecideSe);
    m_eStep = eSTEP_LIST::FADE_OUT;
    return;
  }
  // The banner reacts through its direct children, and only after a window was chosen: m_NowSelNo
  // starts at 0, which is no stage.
  if (m_StageName && hit.hit->parent() == m_StageName.get() && m_NowSelNo >= 1) {
    ChangeScene(m_NowSelNo);
    PlaySE(m_DecideSe);
  }
}

// Entering a stage takes two taps. With m_NowSelNo at 0, a tap on window 3 shows its name and
// stores 3; a second tap on it calls ChangeScene(3), while a tap on window 2 only moves the
// selection.
void MainHome::TapWindow(const TouchWindow& window) {
  const int stage = window.m_StageNo;
  // A window whose stage the game does not hold yet is a closed one.
  if (!m_CommonData || m_CommonData->GetWindowState(stage) == WindowState::CLOSE ||
      !m_CommonData->CanChangeScene(static_cast<Scene>(stage))) {
    PlaySE(m_CloseSe);
    return;
  }
  if (stage == m_NowSelNo) {
    ChangeScene(stage);
    PlaySE(m_DecideSe);
  } else {
    if (IsActive(m_StageName)) {
      // The banner animates out; its ChangeStageTex event brings the new name in.
      if (engine::Animator* banner = AnimatorOf(*m_StageName)) banner->SetTrigger("EndTrigger");
    } else {
      SetActiveIfAny(m_StageName, true);
      ShowStageName(stage);
    }
    // ChangeStageTex reads this when the banner has gone, so if several windows are tapped
    // meanwhile, the last one supplies the name.
    m_NowSelNo = stage;
    PlaySE(m_SelectSe);
  }
  // An accepted tap uses up the new-item marker; a tap on a closed window returns earlier and
  // keeps it.
  m_CommonData->set_get_item_no(-1);
}

// A number outside the stages, or a missing common object, leaves step and destination untouched.
void MainHome::ChangeScene(int no) {
  if (no < 1 || no > CommonData::kStageCount || !m_CommonData) return;
  m_eStep = eSTEP_LIST::FADE_OUT;
  // Stage numbers double as scene numbers, so the cast needs no offset.
  m_eNextScene = static_cast<Scene>(no);
  // Stage 1 is the tutorial until the player has been through it once.
  const bool tutorial = no == 1 && m_CommonData->GetWindowState(1) == WindowState::OPEN &&
                        !m_CommonData->is_tutorial_end();
  // Written for every stage, not just the first, so a true left from an earlier entry cannot carry
  // over into stage 2 to 6.
  m_CommonData->set_is_tutorial(tutorial);
}

// Choosing ENDING as destination is also what makes StartFadeOut use the longer fade.
void MainHome::GotoEnding() {
  SetActiveIfAny(m_StageName, false);
  m_eNextScene = Scene::ENDING;
  PlaySE(m_EndingSe);
  m_eStep = eSTEP_LIST::FADE_OUT;
}

void MainHome::ClickTitleStart() {
  // A second press while the start animation plays changes nothing.
  if (m_eStep != eSTEP_LIST::TITLE_WAIT) return;
  if (m_StartAnimator) m_StartAnimator->SetEnabled(true);
  SetActiveIfAny(m_Mask, true);
  PlaySE(m_StarttSe);
  m_eStep = eSTEP_LIST::START_WAIT;
}

// Only requests the change; the next update enables the title's animator and shows the room.
void MainHome::ClickStart() {
  if (m_StartAnimator) m_StartAnimator->game_object().SetActive(false);
  m_eStep = eSTEP_LIST::CHANGE_HOME;
}

// Repeats for the title path what SetUpReturningVisit does at once: title and mask go, the room's
// extras appear and the music follows progress.
void MainHome::MoveEndHome() {
  ShowObjectOf(m_HomeTitleAnimator, true);
  SetActiveIfAny(m_Title, false);
  SetActiveIfAny(m_Mask, false);
  SetActiveIfAny(m_GalleryCol, IsOmakeAllClear());
  SetActiveIfAny(m_ClearBgEffect, true);
  if (!m_CommonData) return;
  // Before all stages are cleared this is the title music, which simply plays on.
  PlayMusic(ProgressMusic(m_CommonData->IsAllClear()));
  if (!m_CommonData->m_IsUpdate) {
    ShowTwitterDialog();
    m_CommonData->m_IsUpdate = true;
    // Saved immediately, so the notice stays dismissed even if the game closes before another
    // save.
    m_CommonData->Save();
  }
}

void MainHome::EndHomeTitle() {
  if (!m_CommonData) return;
  // Played on, the game has one open window, the newest. A save from elsewhere may hold
  // more: each opens, so that every window looks as a tap on it finds it.
  for (const engine::Ref<TouchWindow>& window : m_WindowList) {
    if (window) window->PlayAnim();  // an open window opens
  }
  // The guide stays hidden when the all-clear sequence is about to take over the screen.
  if (m_eNextScene != Scene::ALLCLEAR && !m_CommonData->is_tutorial_end()) ShowTapGuide(true);
}

void MainHome::ChangeStageTex() {
  // With nothing selected, or no picture for the stage, the banner is not brought back in.
  if (!StageNameSprite(m_NowSelNo)) return;
  ShowStageName(m_NowSelNo);
  if (m_StageName) {
    if (engine::Animator* banner = AnimatorOf(*m_StageName)) banner->SetTrigger("StartTrigger");
  }
}

void MainHome::MoveEndItem() {
  // Only the first end of the appearance counts: a looping one must not restart the logo.
  if (m_eStep == eSTEP_LIST::ITEM_WAIT && m_eNextScene == Scene::ALLCLEAR) m_eStep = eSTEP_LIST::CLEAR_LOGO;
}

// The lists start at stage 1, so stage 3 is list[2]. Without a common object the language is
// unknown and the list for other languages is used.
std::shared_ptr<engine::Sprite> MainHome::StageNameSprite(int stageNo) const {
  const bool japanese = m_CommonData && m_CommonData->lang() == CommonData::eLANG_LIST::JAPANESE;
  const auto& list = japanese ? m_StageSpriteList : m_StageSpriteListEn;
  if (stageNo < 1 || stageNo > static_cast<int>(list.size())) return nullptr;
  return list[stageNo - 1];
}

void MainHome::ShowStageName(int stageNo) {
  std::shared_ptr<engine::Sprite> sprite = StageNameSprite(stageNo);
  // A missing picture keeps the one already on the banner rather than blanking it.
  if (sprite && m_StageNameSprite) m_StageNameSprite->sprite = std::move(sprite);
}

bool MainHome::IsOmakeAllClear() const { return m_CommonData && m_CommonData->IsOmakeAllClear(); }

void MainHome::ShowTapGuide(bool show) const { ShowObjectOf(m_HomeTouchAnimator, show); }

void MainHome::ShowDialog() {
  if (m_ReviewDialog && m_CommonData) {
    m_ReviewDialog->Show(m_CommonData->GetLanguageFolderName() + "Textures/icon/tex_review");
  }
}

// Called by the review dialog through the callback set in OnFirstFrame; the answer is read from
// the dialog's m_eResult, not passed in. Going back leads on to the bonus-stage message.
void MainHome::ClickEvent() {
  if (!m_ReviewDialog) return;
  switch (m_ReviewDialog->m_eResult) {
    case DialogReview::eRESULT_LIST::BACK:
      ShowOmakeDialog();
      break;
    case DialogReview::eRESULT_LIST::REVIEW:
      OpenUrl();
      break;
    case DialogReview::eRESULT_LIST::REQUEST:
      OpenBuildSettingsAddress(BuildSettings::LoadCurrent().support_address(), "support");
      break;
    case DialogReview::eRESULT_LIST::NONE:
      break;
  }
}

void MainHome::OpenUrl() { OpenBuildSettingsAddress(BuildSettings::LoadCurrent().StoreAddress(), "store"); }

void MainHome::ShowOmakeDialog() { ShowMessage(m_DialogOk, "Textures/tex_omake_tutorial"); }

void MainHome::ShowTwitterDialog() { ShowMessage(m_TwitterDialog, "Textures/tex_twitter"); }

void MainHome::ShowMessage(const engine::Ref<DialogYesNo>& dialog, const std::string& texture) const {
  // The path is joined without adding a separator, so the language folder name has to bring its
  // own.
  if (dialog && m_CommonData) dialog->Show(m_CommonData->GetLanguageFolderName() + texture);
}
