#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/text_style.h"
#include "engine/ui/button.h"
#include "game/core/fade_board.h"
#include "game/core/singleton_component.h"
#include "game/hints/hint_data.h"

// The game state that lives for the whole run, on the common object (tagged "Common",
// made from "Prefabs/CommonData"): saved progress and volumes, flags handed from one
// scene to the next, the language, the scene flow and the current stage's hints.
class CommonData : public SingletonComponent<CommonData> {
 public:
  static const engine::ComponentType& StaticType();

  static constexpr int kStageCount = 6;

  // State of one stage window on the home screen, saved as its number.
  enum class eWINDOW_STATE_LIST { CLOSE = 0, OPEN = 1, CLEAR = 2 };
  enum class eLANG_LIST { JAPANESE = 0, ENGLISH = 1, CHINA_KAN = 2, CHINA_HAN = 3, HANGUL = 4 };
  enum class eSCENE_LIST {
    HOME = 0,
    STAGE01 = 1, STAGE02, STAGE03, STAGE04, STAGE05, STAGE06,
    CLEAR01 = 7, CLEAR02, CLEAR03, CLEAR04, CLEAR05, CLEAR06,
    OMAKE01 = 13, OMAKE02, OMAKE03, OMAKE04, OMAKE05, OMAKE06,
    ENDING = 19,
    GALLERY = 20,
    ALLCLEAR = 21,
  };

  static eLANG_LIST LanguageFromDevice(engine::DeviceLanguage language);
  // "Language/ja/" and so on; empty for a number outside the list.
  static std::string LanguageFolderName(eLANG_LIST lang);
  // The face run-time texts are drawn in; English uses the Japanese face's Latin letters.
  static engine::FontFace LanguageFace(eLANG_LIST lang);

  // Saved progress. Stage numbers are 1..6; others read as CLOSE or false and change nothing.
  eWINDOW_STATE_LIST GetWindowState(int stageNo) const;
  bool IsAllClear() const;
  void ClearStage(int stageNo);
  void ClearOmakeStage(int stageNo);
  bool IsOmakeStageClear(int stageNo) const;
  bool IsOmakeAllClear() const;
  void SetEndingFlag();
  bool IsEndingFlag() const { return m_IsEnding; }
  void SaveTutorialEnd();
  void Save();
  void Load();
  // Erases the whole save file; the progress in memory stays until the next Save.
  void SaveInit();

  FadeBoard* GetFadeBoard() const { return m_FadeBoard.get(); }

  // Scene flow. A change to a scene that cannot be loaded leaves the player where they
  // were: the fade-out fades back in and the options button comes back.
  void ChangeScene(eSCENE_LIST eScene);
  // The scene's name; "" when it has none (a stage beyond the build list).
  std::string SceneName(eSCENE_LIST eScene) const;
  // Whether the game holds the scene yet.
  bool CanChangeScene(eSCENE_LIST eScene) const;
  void FindMainCamera();
  void AdjustCamera();

  // Localized pictures.
  std::string GetLanguageFolderName() const { return LanguageFolderName(m_eLang); }
  void ChangeButtonTex(const std::string& path, engine::GameObject* obj);
  void ChangeSpriteTex(const std::string& path, engine::GameObject* obj);

  // Hints of the current stage.
  void LoadHintData(int stageNo);
  // The first record for `checkPoint`; nullptr when there is none.
  const HintData* GetHintData(int checkPoint) const;
  const std::vector<HintData>& hint_list() const { return m_HintList; }

  bool is_start_title() const { return m_IsStartTitle; }
  void set_is_start_title(bool value) { m_IsStartTitle = value; }
  bool is_tutorial() const { return m_IsTutorial; }
  void set_is_tutorial(bool value) { m_IsTutorial = value; }
  bool is_tutorial_end() const { return m_IsTutorialEnd; }
  void set_is_tutorial_end(bool value) { m_IsTutorialEnd = value; }
  int get_item_no() const { return m_GetItemNo; }
  void set_get_item_no(int value) { m_GetItemNo = value; }
  eSCENE_LIST now_scene() const { return m_eNowScene; }
  void set_now_scene(eSCENE_LIST value) { m_eNowScene = value; }
  eSCENE_LIST pre_scene() const { return m_ePreScene; }
  void set_pre_scene(eSCENE_LIST value) { m_ePreScene = value; }
  eLANG_LIST lang() const { return m_eLang; }
  // Also sets the glyph forms of run-time texts to the language's own.
  void set_lang(eLANG_LIST value);
  float bgm_vol() const { return m_BGMVol; }
  void set_bgm_vol(float value) { m_BGMVol = value; }
  float se_vol() const { return m_SEVol; }
  void set_se_vol(float value) { m_SEVol = value; }
  // Ease-of-play settings, saved beside the volumes; both off until the player turns them on.
  bool is_large_text() const { return m_IsLargeText; }
  // Also draws the run-time texts kLargeTextScale times their size, or back at theirs.
  void set_large_text(bool value);
  static constexpr float kLargeTextScale = 1.25f;
  bool is_reduce_motion() const { return m_IsReduceMotion; }
  void set_reduce_motion(bool value) { m_IsReduceMotion = value; }
  engine::Camera* main_camera() const { return m_MainCamera.get(); }
  void set_main_camera(engine::Camera* value) { m_MainCamera = value; }
  engine::Button* option_button() const { return m_OptionButton.get(); }
  void set_option_button(engine::Button* value) { m_OptionButton = value; }

  // The home screen's one-time notice has been shown; saved as "UpdateInfo".
  bool m_IsUpdate = false;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  struct SceneBeforeChange {
    eSCENE_LIST now = eSCENE_LIST::HOME;
    eSCENE_LIST pre = eSCENE_LIST::HOME;
    bool option_button_shown = false;
  };
  void StayAfterFailedChange();
  // A saved value outside what the game knows is reported and the nearest one is used.
  int LoadInRange(const std::string& key, int default_value, int low, int high) const;
  float LoadVolume(const std::string& key, float default_value) const;

  std::vector<eWINDOW_STATE_LIST> m_WindowStateList =
      std::vector<eWINDOW_STATE_LIST>(kStageCount, eWINDOW_STATE_LIST::CLOSE);
  std::vector<bool> m_OmakeClearList = std::vector<bool>(kStageCount, false);
  engine::Ref<FadeBoard> m_FadeBoard;
  bool m_IsEnding = false;
  std::vector<HintData> m_HintList;
  bool m_IsStartTitle = false;
  bool m_IsTutorial = false;
  bool m_IsTutorialEnd = false;
  int m_GetItemNo = -1;
  eSCENE_LIST m_eNowScene = eSCENE_LIST::HOME;
  eSCENE_LIST m_ePreScene = eSCENE_LIST::HOME;
  eLANG_LIST m_eLang = eLANG_LIST::JAPANESE;
  float m_BGMVol = 0.7f;
  float m_SEVol = 0.8f;
  bool m_IsLargeText = false;
  bool m_IsReduceMotion = false;
  engine::Ref<engine::Camera> m_MainCamera;
  engine::Ref<engine::Button> m_OptionButton;
  SceneBeforeChange m_SceneBeforeChange;
};

// The object tagged "Common", and its CommonData; nullptr when there is none.
engine::GameObject* FindCommonObject(engine::Engine& engine);
CommonData* FindCommonData(engine::Engine& engine);
