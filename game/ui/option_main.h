#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "game/core/commondata.h"
#include "game/hints/hint_manager.h"
#include "game/sound/sound_manager.h"
#include "game/ui/dialog_yes_no.h"

// The controller of the options menu, the scene "Option" loaded over the current screen.
// While it is open the game's time stands still. It sets the music and effect volumes
// (stored when the menu closes), returns from a stage to the home screen after asking,
// reveals the two hints of the stage's current checkpoint and opens the maker's pages.
class OptionMain : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // The return to the home screen. MAX is a count, never a step.
  enum class eSTEP_LIST { NONE = 0, START = 1, FADEOUT = 2, END = 3, MAX = 4 };
  // What the confirmation dialog is being used for.
  enum class eDIALOGSTATE_LIST { NONE = 0, HINT1_CHECK = 1, HINT2_CHECK = 2, GOTO_HOME = 3 };

  // Bound to the menu's controls.
  void CloseOption();
  void ChangeVolumeBgm();
  void ChangeVolumeSe();
  void ClickButtonGotoHome();
  void ClickButtonHint1();
  void ClickButtonHint2();
  void ClickButtonPrivacyPolicy();
  void ClickButtonTwitter();

  // The confirmation dialog's callback.
  void ClickEvent();
  // Reveals the hint that m_eDialogState names and records it with the hint tracker.
  void ShowHint();
  // Shows hint `hintNo` (1 or 2) as revealed: its button inert, its panel filled.
  void ChangeButton(int hintNo);
  void SetHintTex(int hintNo);

  eSTEP_LIST step() const { return m_eStep; }
  eDIALOGSTATE_LIST dialog_state() const { return m_eDialogState; }

  // Scene data.
  engine::Ref<engine::Slider> m_SliderBgm;
  engine::Ref<engine::Slider> m_SliderSe;
  engine::Ref<engine::GameObject> m_ButtonGotoHome;
  engine::Ref<engine::GameObject> m_ButtonHint1;
  engine::Ref<engine::GameObject> m_ButtonHint2;  // inactive until the first hint is revealed
  engine::Ref<engine::GameObject> m_HintData1;    // hint panels, inactive until revealed
  engine::Ref<engine::GameObject> m_HintData2;
  engine::Ref<engine::GameObject> m_ButtonTwitter;
  engine::Ref<engine::Canvas> m_MainCanvas;
  engine::Ref<engine::Canvas> m_DialogCanvas;
  engine::Ref<DialogYesNo> m_Dialog;
  engine::Ref<engine::GameObject> m_Mask;          // full screen; blocks taps during the way home
  engine::Ref<engine::TextLabel> m_PrivacyPolicy;  // optional

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  CommonData::eLANG_LIST Language() const;
  FadeBoard* GetFadeBoard() const;
  void ShowSoundSettings();
  void RestoreHints();
  void HideWhatDoesNotApply();
  void BindCanvases();
  void LocalizeButtons();
  void SetVolume(void (SoundManager::*set)(float), const engine::Ref<engine::Slider>& slider);

  engine::Ref<SoundManager> m_SoundManager;
  engine::Ref<HintManager> m_HintManager;
  eDIALOGSTATE_LIST m_eDialogState = eDIALOGSTATE_LIST::NONE;
  engine::Ref<engine::TextLabel> m_HintText1;
  engine::Ref<engine::TextLabel> m_HintText2;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  engine::Ref<CommonData> m_CommonData;
};
