#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "game/core/commondata.h"

namespace {

// The reference screen is 9:16 portrait (1080 x 1920); the camera size of 5 fits it.
constexpr float kReferenceAspect = 0.5625f;
constexpr float kMinCameraSize = 5;
constexpr float kFailedChangeFadeIn = 0.5f;

}  // namespace

std::string CommonData::SceneName(eSCENE_LIST eScene) const {
  const int number = static_cast<int>(eScene);
  if (eScene == eSCENE_LIST::HOME) return "Home";
  if (number >= static_cast<int>(eSCENE_LIST::STAGE01) && number <= static_cast<int>(eSCENE_LIST::STAGE06)) {
    // Stage N sits at position N of the build list.
    const auto& list = engine().scenes().build_list();
    return number < static_cast<int>(list.size()) ? list[number] : "";
  }
  if (number >= static_cast<int>(eSCENE_LIST::CLEAR01) && number <= static_cast<int>(eSCENE_LIST::CLEAR06)) {
    return "ClearStory0" + std::to_string(number - 6);
  }
  if (number >= static_cast<int>(eSCENE_LIST::OMAKE01) && number <= static_cast<int>(eSCENE_LIST::OMAKE06)) {
    return "OmakeStory0" + std::to_string(number - 12);
  }
  if (eScene == eSCENE_LIST::ENDING) return "Ending";
  if (eScene == eSCENE_LIST::GALLERY) return "CGGallery";
  if (eScene == eSCENE_LIST::ALLCLEAR) return "AllClear";
  return "";
}

bool CommonData::CanChangeScene(eSCENE_LIST eScene) const { return engine().scenes().CanLoad(SceneName(eScene)); }

void CommonData::ChangeScene(eSCENE_LIST eScene) {
  m_SceneBeforeChange = {m_eNowScene, m_ePreScene, m_OptionButton && m_OptionButton->game_object().active_self()};
  if (m_OptionButton) m_OptionButton->game_object().SetActive(false);
  m_ePreScene = m_eNowScene;
  m_eNowScene = eScene;
  engine().CollectMemory();

  auto& scenes = engine().scenes();
  const int number = static_cast<int>(eScene);
  if (number >= static_cast<int>(eSCENE_LIST::STAGE01) && number <= static_cast<int>(eSCENE_LIST::STAGE06)) {
    scenes.LoadScene(number);
  } else if (const std::string name = SceneName(eScene); !name.empty()) {
    scenes.LoadScene(name);
  }
}

void CommonData::StayAfterFailedChange() {
  // The scene that asked for the change goes on: its state, a way to the options and the
  // screen the fade-out covered come back.
  m_eNowScene = m_SceneBeforeChange.now;
  m_ePreScene = m_SceneBeforeChange.pre;
  if (m_OptionButton && m_SceneBeforeChange.option_button_shown) m_OptionButton->game_object().SetActive(true);
  // A fade-in keeps the colour of the fade-out it follows.
  if (m_FadeBoard && m_FadeBoard->game_object().active_self()) {
    m_FadeBoard->Start(FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE, kFailedChangeFadeIn);
  }
}

void CommonData::FindMainCamera() {
  engine::GameObject* camera_object = engine().scenes().Find("Main Camera");
  if (!camera_object) return;
  m_MainCamera = camera_object->GetComponentInChildren<engine::Camera>();
  // The options button's canvas follows the scene's camera.
  if (auto* canvas = game_object().GetComponentInChildren<engine::Canvas>()) canvas->SetCamera(m_MainCamera.get());
}

void CommonData::AdjustCamera() {
  if (!m_MainCamera) return;
  const engine::ScreenSize screen = engine().screen_size();
  if (screen.width <= 0 || screen.height <= 0) return;
  const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  // A narrower screen than 9:16 shows more height so that the whole width stays visible.
  const float size = m_MainCamera->orthographic_size * kReferenceAspect / aspect;
  m_MainCamera->orthographic_size = std::max(size, kMinCameraSize);
}
