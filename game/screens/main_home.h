#pragma once

#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/commondata.h"
#include "game/screens/touch_window.h"
#include "game/ui/dialog_review.h"
#include "game/ui/dialog_yes_no.h"

// The home screen: a room with one window per stage, the door to the ending and the items
// won so far. On the first visit of a run it shows the title first. It picks the music by
// progress, shows the item of the stage just cleared, lets the player choose and enter a
// stage, leads to the gallery, the ending and the all-clear scene, asks for a store review
// after the ending and shows the notice about our social account once per installation.
// It sits above the room's objects and takes the taps on them.
class MainHome : public engine::Component, public engine::TapReceiver {
 public:
  static const engine::ComponentType& StaticType();

  enum class eSTEP_LIST {
    NONE = 0,  // idle: taps accepted
    TITLE_WAIT = 1,
    START_WAIT = 2,
    CHANGE_HOME = 3,
    HOME_START = 4,
    FADEIN_WAIT = 5,
    FADE_OUT = 6,
    WAIT = 7,
    CHANGE_SCENE = 8,
    ITEM_WAIT = 9,
    CLEAR_LOGO = 10,
    CLEAR_WAIT = 11,
  };

  // Bound in the scene: the title's start button and animation events.
  void ClickTitleStart();
  void ClickStart();
  void MoveEndHome();
  void EndHomeTitle();
  void ChangeStageTex();
  void MoveEndItem();
  void RequestReview() { ShowDialog(); }

  // Leaves for stage `no` (1..6); stage 1 is played as the tutorial until that has ended.
  void ChangeScene(int no);
  void GotoEnding();
  void ShowDialog();
  void ClickEvent();
  void OpenUrl();
  void ShowOmakeDialog();
  void ShowTwitterDialog();

  // Taps on the room and the door count only while the screen is idle.
  bool IsAcceptingTaps() const { return m_eStep == eSTEP_LIST::NONE; }
  eSTEP_LIST step() const { return m_eStep; }
  CommonData::eSCENE_LIST next_scene() const { return m_eNextScene; }
  int now_sel_no() const { return m_NowSelNo; }

  void OnTap(const engine::PointerHit& hit) override;

  // Scene data.
  std::vector<engine::Ref<engine::GameObject>> m_ItemList;  // stages 1-6, then bonus stages 1-6
  std::vector<engine::Ref<TouchWindow>> m_WindowList;
  std::vector<std::shared_ptr<engine::Sprite>> m_StageSpriteList;    // Japanese names
  std::vector<std::shared_ptr<engine::Sprite>> m_StageSpriteListEn;  // every other language
  engine::Ref<engine::GameObject> m_NormalBg;
  engine::Ref<engine::GameObject> m_AfterBg;
  std::shared_ptr<engine::Sprite> m_AFterBGTex;
  engine::Ref<engine::GameObject> m_ClearBgEffect;
  engine::Ref<engine::GameObject> m_Title;
  engine::Ref<engine::GameObject> m_Home;
  engine::Ref<engine::GameObject> m_StageName;
  engine::Ref<engine::SpriteRenderer> m_StageNameSprite;
  engine::Ref<engine::Animator> m_TitleAnimator;
  engine::Ref<engine::Animator> m_StartAnimator;
  engine::Ref<engine::Animator> m_HomeTitleAnimator;
  engine::Ref<engine::Animator> m_HomeRoomAnimator;
  engine::Ref<engine::Animator> m_HomeTouchAnimator;
  engine::Ref<engine::GameObject> m_AllClear;  // object template of the all-clear logo
  float m_AllClearWait = 0;
  engine::Ref<engine::GameObject> m_GalleryCol;
  engine::Ref<engine::GameObject> m_Mask;
  std::shared_ptr<engine::AudioClip> m_StartBGM;
  std::shared_ptr<engine::AudioClip> m_EndingBGM;
  std::shared_ptr<engine::AudioClip> m_OmakeBGM;
  std::shared_ptr<engine::AudioClip> m_StarttSe;
  std::shared_ptr<engine::AudioClip> m_SelectSe;
  std::shared_ptr<engine::AudioClip> m_ItemSe;
  std::shared_ptr<engine::AudioClip> m_DecideSe;
  std::shared_ptr<engine::AudioClip> m_EndingSe;
  std::shared_ptr<engine::AudioClip> m_CloseSe;
  engine::Ref<DialogReview> m_ReviewDialog;
  engine::Ref<DialogYesNo> m_DialogOk;
  engine::Ref<DialogYesNo> m_TwitterDialog;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  // Shows the won items; returns whether all six stages are cleared.
  bool SetUpItems();
  // Shows item `entry`; the one won just now waits hidden for the fade-in to end.
  void SetUpItem(int entry);
  void SetUpReturningVisit(bool all_cleared);
  void SetUpFirstVisit();
  // Music after the ending, then once all stages are cleared; empty otherwise.
  std::shared_ptr<engine::AudioClip> ProgressMusic(bool all_cleared) const;
  void EndFadeIn();
  void StartFadeOut();
  void TapWindow(const TouchWindow& window);
  // The name picture of stage `stageNo` in the player's language; nullptr when there is none.
  std::shared_ptr<engine::Sprite> StageNameSprite(int stageNo) const;
  void ShowStageName(int stageNo);
  bool IsOmakeAllClear() const;
  void ShowTapGuide(bool show) const;
  void ShowMessage(const engine::Ref<DialogYesNo>& dialog, const std::string& texture) const;

  engine::Ref<CommonData> m_CommonData;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  CommonData::eSCENE_LIST m_eNextScene = CommonData::eSCENE_LIST::HOME;
  int m_AnimItemIndex = -1;
  int m_NowSelNo = 0;
  float m_Time = 0;
  bool m_IsReview = false;
};
