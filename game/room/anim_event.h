#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/data/event_list.h"
#include "game/room/object_lists.h"

// The target of animation events on an animated object: a clip calls EventTrigger with a
// small code at chosen moments.
class AnimEvent : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  // 0: destroy this object, then hide and show the lists; 1: disable its picture;
  // 2: enable the box colliders of it and its active descendants; 3: deactivate it;
  // 4: hide and show the lists; 5: run m_Events; 6: play m_PlaySE; 7: disable its
  // animation controller. Other codes do nothing.
  void EventTrigger(int type);

  // Scene data.
  ObjectList m_ErasePartObj;
  ObjectList m_VisiblePartObj;
  engine::EventList m_Events;
  std::shared_ptr<engine::AudioClip> m_PlaySE;
};
