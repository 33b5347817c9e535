#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "game/room/object_lists.h"
#include "game/room/touch_event.h"

// A touch event in two stages: a successful tap changes some objects at once and plays a
// first sound, then waits with chosen tap targets switched off, and only then runs the
// plain event's effects. Failed conditions are ignored silently.
class TouchWaitEvent : public TouchEvent {
 public:
  static const engine::ComponentType& StaticType();

  // START is never entered.
  enum class eSTEP_LIST { NONE = 0, START = 1, WAIT = 2, EXEC = 3 };

  eSTEP_LIST wait_step() const { return m_eWaitStep; }

  // Scene data.
  ObjectList m_PrevErasePartObj;
  ObjectList m_PrevVisiblePartObj;
  float m_WaitTime = 0;
  std::shared_ptr<engine::AudioClip> m_PreUseSe;
  // The wait happens only while all of these are active; otherwise the effects follow
  // on the next frame.
  ObjectList m_CheckVisiblePartObj;
  // Switched off for the length of the wait.
  ObjectList m_InvalidList;

 protected:
  void OnTap(const engine::PointerHit& hit) override;
  void OnUpdate() override;

 private:
  bool IsCheckListVisible() const;

  eSTEP_LIST m_eWaitStep = eSTEP_LIST::NONE;
  float m_Time = 0;
};
