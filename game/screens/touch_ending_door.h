#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/commondata.h"

class MainHome;

// The home screen's door to the ending: it stands open once all six stages are cleared and
// the ending has not been seen yet, and a tap on the open door leads to the ending.
class TouchEndingDoor : public engine::Component, public engine::TapReceiver {
 public:
  static const engine::ComponentType& StaticType();

  void OnTap(const engine::PointerHit& hit) override;

  // Scene data.
  engine::Ref<engine::GameObject> m_Clear;  // the open door
  std::shared_ptr<engine::AudioClip> m_CloseSE;

 protected:
  void OnFirstFrame() override;

 private:
  engine::Ref<MainHome> m_MainHome;
  engine::Ref<CommonData> m_CommonData;
};
