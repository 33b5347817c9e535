/*
 * Keeps the player's progress and settings in memory and mirrors them to the preferences. OnCreate
 * lets one instance survive scene changes, loads the saved values through range checks and takes
 * the language from the device. The Clear methods and SetEndingFlag change the state and save at
 * once, while the plain setters wait for a later Save. Stage numbers start at 1 and list indexes
 * at 0, so each access by stage number subtracts one after a range check.
 */
#include "game/core/commondata.h"

#include <algorithm>

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/hints/hint_file.h"

WL_REGISTER_COMPONENT(CommonData, [](auto& t) {
  t.Op("ChangeScene", &CommonData::ChangeScene);
  t.Op("ClearStage", &CommonData::ClearStage);
  t.Op("ClearOmakeStage", &CommonData::ClearOmakeStage);
  t.Op("SetEndingFlag", &CommonData::SetEndingFlag);
  t.Op("SaveTutorialEnd", &CommonData::SaveTutorialEnd);
  t.Op("Save", &CommonData::Save);
  t.Op("FindMainCamera", &CommonData::FindMainCamera);
  t.Op("AdjustCamera", &CommonData::AdjustCamera);
});

namespace {

// Guards the list accesses below; stage numbers can come from scene data through the registered
// operations.
bool IsStageNo(int stageNo) { return stageNo >= 1 && stageNo <= CommonData::kStageCount; }

// These keys are the save format: changing them would lose the progress players already have.
std::string StageKey(int stageNo) { return "Stage0" + std::to_string(stageNo); }
std::string OmakeKey(int stageNo) { return "Omake0" + std::to_string(stageNo); }

}  // namespace

void CommonData::OnCreate() {
  // A common object made while another one is in use removes itself.
  if (Instance() != this) {
    engine().scenes().Destroy(&game_object());
    engine().scenes().Destroy(this);
    // Leaving here keeps the duplicate from loading the save again and from taking over the load
    // failure handler.
    return;
  }
  engine().scenes().DontDestroyOnLoad(&game_object());
  m_FadeBoard = game_object().GetComponentInChildren<FadeBoard>(true);
  m_OptionButton = game_object().GetComponentInChildren<engine::Button>(true);
  // Load writes by index, so both lists need their full size first.
  m_WindowStateList.assign(kStageCount, eWINDOW_STATE_LIST::CLOSE);
  m_OmakeClearList.assign(kStageCount, false);
  m_GetItemNo = -1;
  Load();
  // The language is not saved; it follows the device on every start.
  set_lang(LanguageFromDevice(engine().device_language()));
  // The handler holds a weak reference: once this object is gone it does nothing.
  engine().scenes().set_load_failure_handler([self = engine::Ref<CommonData>(this)](const std::string&) {
    if (self) self->StayAfterFailedChange();
  });
}

void CommonData::OnFirstFrame() { FindMainCamera(); }

int CommonData::LoadInRange(const std::string& key, int default_value, int low, int high) const {
  const int saved = engine().prefs().GetInt(key, default_value);
  // A saved Stage03 of 5 becomes 2, which is CLEAR, so the cast to the enum in Load cannot yield
  // an unknown state.
  const int kept = std::clamp(saved, low, high);
  if (kept != saved) {
    engine().log().Warning("save file: " + key + " = " + std::to_string(saved) + " lies outside " +
                           std::to_string(low) + " to " + std::to_string(high) + "; " + std::to_string(kept) +
                           " is used");
  }
  return kept;
}

float CommonData::LoadVolume(const std::string& key, float default_value) const {
  const float saved = engine().prefs().GetFloat(key, default_value);
  const float kept = engine::ClampFinite(saved, 0.0f, 1.0f);
  // A NaN compares unequal to everything, so it is reported as well.
  if (kept != saved) {
    engine().log().Warning("save file: " + key + " = " + std::to_string(saved) + " lies outside 0 to 1; " +
                           std::to_string(kept) + " is used");
  }
  return kept;
}

void CommonData::Load() {
  const engine::Preferences& prefs = engine().prefs();
  const int closed = static_cast<int>(eWINDOW_STATE_LIST::CLOSE);
  const int open = static_cast<int>(eWINDOW_STATE_LIST::OPEN);
  const int clear = static_cast<int>(eWINDOW_STATE_LIST::CLEAR);
  for (int n = 1; n <= kStageCount; ++n) {
    // Stage 1 is open from the first start on.
    const int lowest = n == 1 ? open : closed;
    // The lowest value is also the default, so a saved 0 for stage 1 is raised to OPEN with a
    // warning.
    m_WindowStateList[n - 1] = static_cast<eWINDOW_STATE_LIST>(LoadInRange(StageKey(n), lowest, lowest, clear));
  }
  for (int n = 1; n <= kStageCount; ++n) m_OmakeClearList[n - 1] = LoadInRange(OmakeKey(n), 0, 0, 1) != 0;
  m_IsEnding = prefs.GetInt("Ending", 0) != 0;
  m_BGMVol = LoadVolume("BGMVol", 0.7f);
  m_SEVol = LoadVolume("SEVol", 0.8f);
  // Goes through the setter so that the text scale of the UI follows the saved value.
  set_large_text(LoadInRange("LargeText", 0, 0, 1) != 0);
  m_IsReduceMotion = LoadInRange("ReduceMotion", 0, 0, 1) != 0;
  m_IsTutorialEnd = prefs.GetInt("Tutorial", 0) != 0;
  m_IsUpdate = prefs.GetInt("UpdateInfo", 0) != 0;
}

// Writes all that Load reads except "Tutorial", which only SaveTutorialEnd stores.
void CommonData::Save() {
  engine::Preferences& prefs = engine().prefs();
  for (int n = 1; n <= kStageCount; ++n) prefs.SetInt(StageKey(n), static_cast<int>(m_WindowStateList[n - 1]));
  for (int n = 1; n <= kStageCount; ++n) prefs.SetInt(OmakeKey(n), m_OmakeClearList[n - 1] ? 1 : 0);
  prefs.SetInt("Ending", m_IsEnding ? 1 : 0);
  prefs.SetFloat("BGMVol", m_BGMVol);
  prefs.SetFloat("SEVol", m_SEVol);
  prefs.SetInt("LargeText", m_IsLargeText ? 1 : 0);
  prefs.SetInt("ReduceMotion", m_IsReduceMotion ? 1 : 0);
  prefs.SetInt("UpdateInfo", m_IsUpdate ? 1 : 0);
  prefs.Save();
}

void CommonData::SaveTutorialEnd() {
  m_IsTutorialEnd = true;
  engine().prefs().SetInt("Tutorial", 1);
  engine().prefs().Save();
}

void CommonData::SaveInit() {
  // Written at once: an erase that only lived in memory would come back on the next start.
  engine().prefs().DeleteAll();
  engine().prefs().Save();
}

CommonData::eWINDOW_STATE_LIST CommonData::GetWindowState(int stageNo) const {
  return IsStageNo(stageNo) ? m_WindowStateList[stageNo - 1] : eWINDOW_STATE_LIST::CLOSE;
}

bool CommonData::IsAllClear() const {
  for (int n = 1; n <= kStageCount; ++n) {
    if (GetWindowState(n) != eWINDOW_STATE_LIST::CLEAR) return false;
  }
  return true;
}

void CommonData::ClearStage(int stageNo) {
  if (!IsStageNo(stageNo)) return;
  // A reference, because the old state must be read for the reward before CLEAR overwrites it.
  eWINDOW_STATE_LIST& state = m_WindowStateList[stageNo - 1];
  // Only a first clear reveals the stage's reward on the home screen.
  m_GetItemNo = state == eWINDOW_STATE_LIST::OPEN ? stageNo - 1 : -1;
  state = eWINDOW_STATE_LIST::CLEAR;
  // Index stageNo is the next stage: clearing stage 2 opens index 2, stage 3. The first test keeps
  // stage 6 from reading past the end, and the CLOSE test keeps a cleared stage from falling back
  // to OPEN.
  if (stageNo < kStageCount && m_WindowStateList[stageNo] == eWINDOW_STATE_LIST::CLOSE) {
    m_WindowStateList[stageNo] = eWINDOW_STATE_LIST::OPEN;
  }
  Save();
}

void CommonData::ClearOmakeStage(int stageNo) {
  if (!IsStageNo(stageNo)) return;
  // Bonus rewards follow the six stage rewards.
  m_GetItemNo = m_OmakeClearList[stageNo - 1] ? -1 : stageNo + 5;
  // Set after the reward is chosen, or a first clear would look like a repeat. Rewards run from 6
  // for stage 1 to 11 for stage 6.
  m_OmakeClearList[stageNo - 1] = true;
  Save();
}

bool CommonData::IsOmakeStageClear(int stageNo) const { return IsStageNo(stageNo) && m_OmakeClearList[stageNo - 1]; }

bool CommonData::IsOmakeAllClear() const {
  return std::all_of(m_OmakeClearList.begin(), m_OmakeClearList.end(), [](bool clear) { return clear; });
}

void CommonData::SetEndingFlag() {
  m_IsEnding = true;
  Save();
}

void CommonData::LoadHintData(int stageNo) {
  // Replaces the whole list, so pointers handed out by GetHintData before this call must not be
  // used afterwards.
  m_HintList = LoadHintFile(engine().resources().locator(), HintFilePath(GetLanguageFolderName(), stageNo),
                            engine().log());
}

const HintData* CommonData::GetHintData(int checkPoint) const {
  auto it = std::find_if(m_HintList.begin(), m_HintList.end(),
                         [checkPoint](const HintData& hint) { return hint.m_CheckPoint == checkPoint; });
  // Points into m_HintList; the caller does not own it.
  return it == m_HintList.end() ? nullptr : &*it;
}

engine::GameObject* FindCommonObject(engine::Engine& engine) { return engine.scenes().FindWithTag("Common"); }

CommonData* FindCommonData(engine::Engine& engine) {
  engine::GameObject* common = FindCommonObject(engine);
  return common ? common->GetComponent<CommonData>() : nullptr;
}
