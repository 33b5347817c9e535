/*
 * Runs the options menu, which stops the game clock while it is open. The first frame finds the
 * sound manager, hint manager and common data, then makes the controls match them. Volume changes
 * are heard at once but stored only by CloseOption. Hint clicks act directly, while going home
 * first asks through the dialog, whose callback ClickEvent reads m_eDialogState to know what was
 * confirmed. A Yes then sets m_eStep, and OnUpdate carries the menu through the fade to the scene
 * change.
 */
#include "game/ui/option_main.h"

#include <string>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "game/core/build_settings.h"
#include "game/room/object_lists.h"
#include "game/screens/main_stage01.h"
#include "game/screens/screen_flow.h"
#include "game/screens/stage_name.h"
#include "game/ui/option_labels.h"
#include "game/ui/option_scene.h"

WL_REGISTER_COMPONENT(OptionMain, [](auto& t) {
  t.Field("m_SliderBgm", &OptionMain::m_SliderBgm);
  t.Field("m_SliderSe", &OptionMain::m_SliderSe);
  t.Field("m_ButtonGotoHome", &OptionMain::m_ButtonGotoHome);
  t.Field("m_ButtonHint1", &OptionMain::m_ButtonHint1);
  t.Field("m_ButtonHint2", &OptionMain::m_ButtonHint2);
  t.Field("m_HintData1", &OptionMain::m_HintData1);
  t.Field("m_HintData2", &OptionMain::m_HintData2);
  t.Field("m_ButtonTwitter", &OptionMain::m_ButtonTwitter);
  t.Field("m_MainCanvas", &OptionMain::m_MainCanvas);
  t.Field("m_DialogCanvas", &OptionMain::m_DialogCanvas);
  t.Field("m_Dialog", &OptionMain::m_Dialog);
  t.Field("m_Mask", &OptionMain::m_Mask);
  t.Field("m_PrivacyPolicy", &OptionMain::m_PrivacyPolicy);
  t.Op("CloseOption", &OptionMain::CloseOption);
  t.Op("ChangeVolumeBgm", &OptionMain::ChangeVolumeBgm);
  t.Op("ChangeVolumeSe", &OptionMain::ChangeVolumeSe);
  t.Op("ClickButtonGotoHome", &OptionMain::ClickButtonGotoHome);
  t.Op("ClickButtonHint1", &OptionMain::ClickButtonHint1);
  t.Op("ClickButtonHint2", &OptionMain::ClickButtonHint2);
  t.Op("ClickButtonPrivacyPolicy", &OptionMain::ClickButtonPrivacyPolicy);
  t.Op("ClickButtonTwitter", &OptionMain::ClickButtonTwitter);
});

namespace {

// Shorter than the screen fade, so the music is silent about halfway through it and not cut off by
// the scene change.
constexpr float kMusicFadeTime = 0.5f;
constexpr float kHomeFadeTime = 1.0f;
// The menu's canvas order while it leads home.
constexpr int kLeavingSortingOrder = 100;
constexpr float kMainPlaneDistance = 120;

// The text label on `object` or below it, inactive ones included.
engine::TextLabel* LabelOn(const engine::GameObject* object) {
  return object ? object->GetComponentInChildren<engine::TextLabel>(true) : nullptr;
}

// Accepts null, so the result of LabelOn can be passed straight in.
void SetLabel(engine::TextLabel* label, const std::string& text) {
  if (label) label->set_text(text);
}

// The sliders only show the volumes here; they change them when the player moves them.
void ShowValue(const engine::Ref<engine::Slider>& slider, float value) {
  if (slider) slider->SetValueWithoutNotify(value);
}

}  // namespace

void OptionMain::OnFirstFrame() {
  // Comes first because the language, the saved volumes, the camera and the button pictures are
  // all read from it below.
  m_CommonData = FindCommonData(engine());
  ShowSoundSettings();
  RestoreHints();
  const OptionLabels& labels = OptionLabelsFor(Language());
  SetLabel(LabelOn(m_ButtonTwitter.get()), labels.social_button);
  if (m_Dialog) {
    // The callback holds a Ref instead of a bare pointer, so an answer that arrives after the menu
    // is gone does nothing.
    m_Dialog->m_ClickEvent = [self = engine::Ref<OptionMain>(this)] {
      if (self) self->ClickEvent();
    };
  }
  // Must follow RestoreHints: ChangeButton(1) activates the second hint button, and this hides it
  // again where hints do not apply.
  HideWhatDoesNotApply();
  BindCanvases();
  LocalizeButtons();
  SetLabel(m_PrivacyPolicy.get(), labels.privacy_button);
  engine().time().set_time_scale(0);
}

// Also covers a menu that goes away without CloseOption, for example by a scene change; the game
// would otherwise stay frozen.
void OptionMain::OnDisable() { engine().time().set_time_scale(1); }

void OptionMain::ShowSoundSettings() {
  m_SoundManager = engine().scenes().FindObjectOfType<SoundManager>();
  if (m_SoundManager) {
    ShowValue(m_SliderBgm, m_SoundManager->GetBGMVolume());
    ShowValue(m_SliderSe, m_SoundManager->GetSEVolume());
    const OptionLabels& labels = OptionLabelsFor(Language());
    SetLabel(LabelOn(m_SliderBgm ? &m_SliderBgm->game_object() : nullptr), labels.bgm_slider);
    SetLabel(LabelOn(m_SliderSe ? &m_SliderSe->game_object() : nullptr), labels.se_slider);
  } else if (m_CommonData) {
    // Closing stores what the sliders show, so they must start from the saved volumes
    // rather than the scene's, or a close would overwrite the player's settings.
    ShowValue(m_SliderBgm, m_CommonData->bgm_vol());
    ShowValue(m_SliderSe, m_CommonData->se_vol());
  }
}

// Rebuilds the hint panels from the state kept by the hint manager, since a newly loaded menu
// knows nothing of hints opened earlier.
void OptionMain::RestoreHints() {
  m_HintManager = engine().scenes().FindObjectOfType<HintManager>();
  // The labels are looked up before any ChangeButton call, because SetHintTex writes into them.
  m_HintText1 = LabelOn(m_HintData1.get());
  m_HintText2 = LabelOn(m_HintData2.get());
  if (!m_HintManager) return;
  switch (m_HintManager->GetState()) {
    case HintManager::eHINTSTATE_LIST::HINT2_OPEN:
      // An open second hint implies the first, so both panels are shown and both buttons disabled.
      ChangeButton(1);
      ChangeButton(2);
      break;
    case HintManager::eHINTSTATE_LIST::HINT1_OPEN:
      ChangeButton(1);
      break;
    case HintManager::eHINTSTATE_LIST::NONE:
      break;
  }
}

void OptionMain::HideWhatDoesNotApply() {
  auto& scenes = engine().scenes();
  if (!scenes.FindObjectOfType<MainStage01>(true)) {
    // Outside a stage there is no way home to offer and no hints to give.
    SetActiveIfAny(m_ButtonGotoHome, false);
    SetActiveIfAny(m_ButtonHint1, false);
    SetActiveIfAny(m_ButtonHint2, false);
  } else if (scenes.FindObjectOfType<StageName>()) {
    // In a stage where a StageName is found, only the hints are withheld; the way home stays.
    SetActiveIfAny(m_ButtonHint1, false);
    SetActiveIfAny(m_ButtonHint2, false);
  }
  // Independent of the branches above: it hides the first hint button and leaves the second as it
  // was.
  if (scenes.Find("BG_Main_Ex")) SetActiveIfAny(m_ButtonHint1, false);
}

void OptionMain::BindCanvases() {
  engine::Camera* camera = m_CommonData ? m_CommonData->main_camera() : nullptr;
  if (m_MainCanvas) {
    // The camera comes from the common data, not from a field of this component; without common
    // data both canvases are given none.
    m_MainCanvas->SetCamera(camera);
    m_MainCanvas->set_plane_distance(kMainPlaneDistance);
  }
  if (m_DialogCanvas) m_DialogCanvas->SetCamera(camera);
}

void OptionMain::LocalizeButtons() {
  if (!m_CommonData) return;
  for (const auto* button : {&m_ButtonGotoHome, &m_ButtonHint1, &m_ButtonHint2}) {
    m_CommonData->ChangeButtonTex("Textures/icon/", button->get());
  }
}

CommonData::eLANG_LIST OptionMain::Language() const {
  // Without common data the device's language decides, so the labels and the dialog picture still
  // get a language.
  return m_CommonData ? m_CommonData->lang() : CommonData::LanguageFromDevice(engine().device_language());
}

FadeBoard* OptionMain::GetFadeBoard() const { return m_CommonData ? m_CommonData->GetFadeBoard() : nullptr; }

void OptionMain::CloseOption() {
  // Once the way home has begun, closing is refused; unloading the menu now would remove the
  // component that has to finish the fade and change the scene.
  if (m_eStep != eSTEP_LIST::NONE) return;
  if (m_CommonData) {
    // A missing slider leaves its saved volume untouched.
    if (m_SliderBgm) m_CommonData->set_bgm_vol(m_SliderBgm->value());
    if (m_SliderSe) m_CommonData->set_se_vol(m_SliderSe->value());
    m_CommonData->Save();
  }
  // The unload is asynchronous, so the clock is released here without waiting for OnDisable.
  engine().time().set_time_scale(1);
  engine().scenes().UnloadSceneAsync(kOptionSceneName);
}

// `set` picks the sound manager's setter, so both sliders share one null check. Nothing is saved
// here.
void OptionMain::SetVolume(void (SoundManager::*set)(float), const engine::Ref<engine::Slider>& slider) {
  if (m_SoundManager && slider) (m_SoundManager.get()->*set)(slider->value());
}

void OptionMain::ChangeVolumeBgm() { SetVolume(&SoundManager::SetBGMVolume, m_SliderBgm); }

void OptionMain::ChangeVolumeSe() { SetVolume(&SoundManager::SetSEVolume, m_SliderSe); }

void OptionMain::ClickButtonGotoHome() {
  if (m_Dialog) m_Dialog->Show(CommonData::LanguageFolderName(Language()) + "Textures/tex_option_home_modoru");
  // Only notes what the dialog is asking; nothing moves until ClickEvent sees a Yes.
  m_eDialogState = eDIALOGSTATE_LIST::GOTO_HOME;
}

void OptionMain::ClickButtonHint1() {
  // Hints open without a dialog, so this value only tells ShowHint which of the two to open.
  m_eDialogState = eDIALOGSTATE_LIST::HINT1_CHECK;
  ShowHint();
}

void OptionMain::ClickButtonHint2() {
  m_eDialogState = eDIALOGSTATE_LIST::HINT2_CHECK;
  ShowHint();
}

void OptionMain::ClickButtonPrivacyPolicy() {
  OpenBuildSettingsAddress(BuildSettings::LoadCurrent().privacy_address(), "privacy policy");
}

void OptionMain::ClickButtonTwitter() {
  OpenBuildSettingsAddress(BuildSettings::LoadCurrent().social_address(), "social account");
}

void OptionMain::ClickEvent() {
  if (!m_Dialog || m_Dialog->m_eResult != DialogYesNo::eRESULT_LIST::YES) {
    // Forgets the question after any answer but Yes.
    m_eDialogState = eDIALOGSTATE_LIST::NONE;
    return;
  }
  // Only marks the start; the next OnUpdate does the work, outside the dialog's callback.
  if (m_eDialogState == eDIALOGSTATE_LIST::GOTO_HOME) m_eStep = eSTEP_LIST::START;
}

void OptionMain::ShowHint() {
  using State = HintManager::eHINTSTATE_LIST;
  // The second hint is the default: any dialog state but HINT1_CHECK opens it. The state does not
  // fall back from the second hint to the first, because ChangeButton has disabled the first
  // button by then.
  State state = State::HINT2_OPEN;
  if (m_eDialogState == eDIALOGSTATE_LIST::HINT1_CHECK) {
    ChangeButton(1);
    state = State::HINT1_OPEN;
  } else {
    ChangeButton(2);
  }
  if (m_HintManager) m_HintManager->SetState(state);
  SetActiveIfAny(m_Mask, false);
}

void OptionMain::ChangeButton(int hintNo) {
  // Shared by a fresh click and by RestoreHints, so it changes only what is on screen and leaves
  // the hint manager's state alone.
  if (hintNo != 1 && hintNo != 2) return;
  // The button stays in sight but no longer reacts.
  if (const engine::Ref<engine::GameObject>& button = hintNo == 1 ? m_ButtonHint1 : m_ButtonHint2) {
    if (auto* control = button->GetComponentInChildren<engine::Button>(true)) control->SetEnabled(false);
  }
  // The second hint is offered only after the first: for hintNo 1 this brings up button 2 along
  // with panel 1.
  if (hintNo == 1) SetActiveIfAny(m_ButtonHint2, true);
  SetActiveIfAny(hintNo == 1 ? m_HintData1 : m_HintData2, true);
  SetHintTex(hintNo);
}

void OptionMain::SetHintTex(int hintNo) {
  // The hint manager supplies the checkpoint and the common data the record for it, so both are
  // needed.
  if (!m_HintManager || !m_CommonData) return;
  const HintData* record = m_CommonData->GetHintData(m_HintManager->GetNowCheckPoint());
  if (!record) return;
  // A text the hint file leaves out keeps the panel's own text, as a missing record does.
  if (hintNo == 1) {
    if (m_HintText1 && record->m_Hint1) m_HintText1->set_text(*record->m_Hint1);
  } else if (m_HintText2 && record->m_Hint2) {
    m_HintText2->set_text(*record->m_Hint2);
  }
}

// Takes at most one step per frame: START, FADEOUT, END, then back to NONE. The NONE state is also
// what lets CloseOption work.
void OptionMain::OnUpdate() {
  switch (m_eStep) {
    case eSTEP_LIST::START:
      // The clock must run again before the fades start: SoundPlayer counts its fades in scaled
      // time, which stands still at scale 0.
      engine().time().set_time_scale(1);
      if (m_SoundManager) m_SoundManager->StopBGM(kMusicFadeTime);
      if (m_MainCanvas) m_MainCanvas->set_sorting_order(kLeavingSortingOrder);
      StartFade(GetFadeBoard(), FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::BLACK, kHomeFadeTime);
      SetActiveIfAny(m_Mask, true);
      m_eStep = eSTEP_LIST::FADEOUT;
      break;
    case eSTEP_LIST::FADEOUT:
      // The change of scene waits for the fade to end, so the switch happens behind a black
      // screen.
      if (!IsFading(GetFadeBoard())) m_eStep = eSTEP_LIST::END;
      break;
    case eSTEP_LIST::END:
      ChangeSceneFrom(*this, m_CommonData.get(), CommonData::eSCENE_LIST::HOME);
      // Reset so that the scene change is requested once and not again on each later frame.
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::MAX:
      break;
  }
}
