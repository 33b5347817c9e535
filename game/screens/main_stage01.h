#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/commondata.h"
#include "game/inventory/item_manager.h"

// The controller of a stage scene, the same in all six: makes sure the common object
// exists, loads the stage's hints, fits the camera, offers the options button, starts the
// music and the ambient loop, sets the stage's cat-piece total, fades in and shows or
// hides the tutorial layer. Its presence tells the options menu that a stage is shown.
class MainStage01 : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // Scene data.
  std::shared_ptr<engine::AudioClip> m_StartBGM;     // none: silence
  std::shared_ptr<engine::AudioClip> m_StartLoopSe;  // ambient loop on music channel 2; none: quiet
  int m_PieceMax = 0;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  // A stage started directly names itself: the object's name ends in its two digits.
  int StageNoFromName() const;
  void ShowTutorialLayer() const;
  CatPieceManager* CatPieceCounter() const;

  engine::Ref<CommonData> m_CommonData;
  engine::Ref<ItemManager> m_ItemManager;
};
