/*
 * Runs the gallery screen as a chain of steps: fade in, wait for a tap on a picture, fade out,
 * change scene. OnUpdate drives the chain through m_eStep, while OnTap only picks m_eNextScene and
 * starts the way out. Taps count in KEYWAIT alone, so nothing can be chosen during either fade.
 */
#include "game/screens/cg_gallery.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/screens/screen_flow.h"
#include "game/sound/sound_manager.h"

WL_REGISTER_COMPONENT(CGGallery, [](auto& t) {
  t.Field("m_ColList", &CGGallery::m_ColList);
  t.Field("m_FadeTime", &CGGallery::m_FadeTime);
  t.Field("m_EndFadeTime", &CGGallery::m_EndFadeTime);
  t.Field("m_StartBGM", &CGGallery::m_StartBGM);
});

namespace {

using Scene = CommonData::eSCENE_LIST;
using Col = CGGallery::eCOL_LIST;

// The story pictures lead to the story scenes in the same order: CLEAR01 is position 0 + 7.
constexpr int kStoryOffset = 7;

}  // namespace

void CGGallery::OnFirstFrame() {
  m_CommonData = FindCommonData(engine());
  if (m_CommonData) {
    m_FadeBoard = m_CommonData->GetFadeBoard();
    m_CommonData->FindMainCamera();
    ShowOptionButton(m_CommonData.get(), true);
    m_CommonData->AdjustCamera();
  }
  // Back from a story the gallery music is still playing and goes on.
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayBGM(m_StartBGM, 0, true);
  m_eStep = eSTEP_LIST::FADEIN;
}

void CGGallery::OnUpdate() {
  switch (m_eStep) {
    case eSTEP_LIST::FADEIN:
      StartFade(m_FadeBoard.get(), FadeBoard::eTYPE_LIST::FADEIN, FadeBoard::eCOLOR_LIST::WHITE, m_FadeTime);
      m_eStep = eSTEP_LIST::FADEWAIT;
      break;
    case eSTEP_LIST::FADEWAIT:
      if (!IsFading(m_FadeBoard.get())) m_eStep = eSTEP_LIST::KEYWAIT;
      break;
    case eSTEP_LIST::FADEOUT:
      if (!IsFading(m_FadeBoard.get())) m_eStep = eSTEP_LIST::CHANGE_SCENE;
      break;
    case eSTEP_LIST::CHANGE_SCENE:
      ChangeSceneFrom(*this, m_CommonData.get(), m_eNextScene);
      // Resting in NONE keeps the scene change from being requested again on later updates.
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::KEYWAIT:
    case eSTEP_LIST::NONE:
      break;
  }
}

void CGGallery::OnTap(const engine::PointerHit& hit) {
  if (m_eStep != eSTEP_LIST::KEYWAIT) return;
  int position = -1;
  for (size_t i = 0; i < m_ColList.size(); ++i) {
    // The picture's place in m_ColList decides where it leads, so reordering the scene's list
    // changes the destinations. Empty entries are passed over but still take up a position.
    if (m_ColList[i] && m_ColList[i].get() == hit.hit) {
      position = static_cast<int>(i);
      break;
    }
  }
  if (position < 0) return;

  Scene next = m_eNextScene;
  // A picture beyond the known positions has no scene of its own; m_eNextScene then keeps its
  // initial HOME and the tap still leaves the gallery.
  if (SceneOf(position, &next)) {
    m_eNextScene = next;
    // The ending and the all-clear scene bring their own music.
    if (next == Scene::ENDING || next == Scene::ALLCLEAR) {
      if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM(m_EndFadeTime);
    }
  }
  StartFade(m_FadeBoard.get(), FadeBoard::eTYPE_LIST::FADEOUT, FadeBoard::eCOLOR_LIST::WHITE, m_EndFadeTime);
  // Leaving KEYWAIT here locks in the choice: a second tap during the fade-out is ignored.
  m_eStep = eSTEP_LIST::FADEOUT;
}

bool CGGallery::SceneOf(int position, Scene* scene) {
  // The twelve stage and bonus positions are consecutive and share one offset, so position 11,
  // STAGE06_EX, becomes scene value 18. This holds only while both enums keep the same order
  // without gaps; the remaining positions are matched one by one.
  if (position >= static_cast<int>(Col::STAGE01) && position <= static_cast<int>(Col::STAGE06_EX)) {
    *scene = static_cast<Scene>(position + kStoryOffset);
  } else if (position == static_cast<int>(Col::ENDING)) {
    *scene = Scene::ENDING;
  } else if (position == static_cast<int>(Col::ALLCLEAR)) {
    *scene = Scene::ALLCLEAR;
  } else if (position == static_cast<int>(Col::BACK)) {
    *scene = Scene::HOME;
  } else {
    return false;
  }
  return true;
}
