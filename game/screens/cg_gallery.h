#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/commondata.h"
#include "game/core/fade_board.h"

// The gallery: fifteen tappable pictures that replay a story scene, the ending or the
// all-clear scene, or go back home.
class CGGallery : public engine::Component, public engine::TapReceiver {
 public:
  static const engine::ComponentType& StaticType();

  enum class eSTEP_LIST { NONE = 0, FADEIN = 1, FADEWAIT = 2, KEYWAIT = 3, FADEOUT = 4, CHANGE_SCENE = 5 };
  // Positions in m_ColList.
  enum class eCOL_LIST {
    STAGE01 = 0, STAGE02, STAGE03, STAGE04, STAGE05, STAGE06,
    STAGE01_EX = 6, STAGE02_EX, STAGE03_EX, STAGE04_EX, STAGE05_EX, STAGE06_EX,
    ENDING = 12,
    ALLCLEAR = 13,
    BACK = 14,
  };

  // Scene data.
  std::vector<engine::Ref<engine::GameObject>> m_ColList;  // the pictures, in eCOL_LIST order
  float m_FadeTime = 1;     // the fade-in
  float m_EndFadeTime = 0;  // the fade-out on leaving; also the music's towards the ending and all-clear
  std::shared_ptr<engine::AudioClip> m_StartBGM;  // looping

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  // The scene a picture leads to; false when the position has none.
  static bool SceneOf(int position, CommonData::eSCENE_LIST* scene);

  engine::Ref<CommonData> m_CommonData;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  engine::Ref<FadeBoard> m_FadeBoard;
  CommonData::eSCENE_LIST m_eNextScene = CommonData::eSCENE_LIST::HOME;
};
