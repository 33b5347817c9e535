#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "game/core/commondata.h"

namespace {

// The reference screen is 9:16 portrait (1080 x 1920); the camera size of 5 fits it.
constexpr float kReferenceAspect = 0.5625f;
constexpr float kMinCameraSize = 5;

}  // namespace

void CommonData::ChangeScene(eSCENE_LIST eScene) {
  if (m_OptionButton) m_OptionButton->game_object().SetActive(false);
  m_ePreScene = m_eNowScene;
  m_eNowScene = eScene;
  engine().CollectMemory();

  auto& scenes = engine().scenes();
  const int number = static_cast<int>(eScene);
  if (eScene == eSCENE_LIST::HOME) {
    scenes.LoadScene("Home");
  } else if (number >= static_cast<int>(eSCENE_LIST::STAGE01) && number <= static_cast<int>(eSCENE_LIST::STAGE06)) {
    // Stage N sits at position N of the build list.
    scenes.LoadScene(number);
  } else if (number >= static_cast<int>(eSCENE_LIST::CLEAR01) && number <= static_cast<int>(eSCENE_LIST::CLEAR06)) {
    scenes.LoadScene("ClearStory0" + std::to_string(number - 6));
  } else if (number >= static_cast<int>(eSCENE_LIST::OMAKE01) && number <= static_cast<int>(eSCENE_LIST::OMAKE06)) {
    scenes.LoadScene("OmakeStory0" + std::to_string(number - 12));
  } else if (eScene == eSCENE_LIST::ENDING) {
    scenes.LoadScene("Ending");
  } else if (eScene == eSCENE_LIST::GALLERY) {
    scenes.LoadScene("CGGallery");
  } else if (eScene == eSCENE_LIST::ALLCLEAR) {
    scenes.LoadScene("AllClear");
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
