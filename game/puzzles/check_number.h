#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/event_list.h"
#include "game/room/object_lists.h"

class BgChanger;
class TouchChangeTex;

// The digit combination lock. It takes no taps itself: its wheels are tap-cycled pictures
// that step their own numbers. Every frame it reads the wheels and, once they spell the
// answer, freezes them and runs a success sequence timed like the puzzle base's, which
// may switch the view and then removes the lock's own object.
class CheckNumber : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  enum class eBGCHANGE_TYPE_LIST : int32_t { FADE = 0, INSTANT = 1 };
  // NONE: idle (before the first frame, and for good after the reveal). MAX is a count only.
  enum class eSTEP_LIST : int32_t { NONE = 0, CHECK = 1, WAIT = 2, CHANGE_BG = 3, END = 4, MAX = 5 };

  eSTEP_LIST step() const { return m_eStep; }

  // Scene data.
  std::vector<engine::Ref<TouchChangeTex>> m_CheckScript;  // wheels, most significant first
  int32_t m_InitNo = 0;
  int64_t m_AnsNo = 0;
  engine::Ref<engine::GameObject> m_ChangeBg;
  eBGCHANGE_TYPE_LIST m_eBGChangeType = eBGCHANGE_TYPE_LIST::FADE;
  float m_WaitTime = 1.0f;
  ObjectList m_SucInvalidList;
  ObjectList m_ErasePartObj;
  ObjectList m_VisiblePartObj;
  bool m_bChangeReset = false;  // wheels back to m_InitNo whenever the lock is disabled
  std::shared_ptr<engine::AudioClip> m_SucSe;
  std::shared_ptr<engine::AudioClip> m_ChangeSe;
  engine::EventList m_Events;

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  // Shows m_InitNo on the wheels: units on the last wheel, leading wheels 0.
  void ResetNo();
  // The wheels show the low-order digits of m_AnsNo (all of them when there are fewer
  // digits than wheels, so leading wheels must show 0).
  bool IsOpen() const;
  void Open();
  void Reveal();

  engine::Ref<BgChanger> m_BgChanger;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  float m_Time = 0;
};
