/*
 * Turns the number passed to EventTrigger into one action on the object itself, its lists, its
 * event list or its sound.
 */
#include "game/room/anim_event.h"

#include "engine/anim/animator.h"
#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "engine/input/collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/room/play_effect.h"

WL_REGISTER_COMPONENT(AnimEvent, [](auto& t) {
  t.Field("m_ErasePartObj", &AnimEvent::m_ErasePartObj);
  t.Field("m_VisiblePartObj", &AnimEvent::m_VisiblePartObj);
  t.Field("m_Events", &AnimEvent::m_Events);
  t.Field("m_PlaySE", &AnimEvent::m_PlaySE);
  t.Op("EventTrigger", &AnimEvent::EventTrigger);
});

void AnimEvent::EventTrigger(int type) {
  engine::GameObject& self = game_object();
  // One call runs one case, so a clip that needs two effects calls twice.
  switch (type) {
    case 0:
      // Destruction waits for the end of the frame, so the lists still apply.
      engine().scenes().Destroy(&self);
      HideThenShow(m_ErasePartObj, m_VisiblePartObj);
      break;
    case 1:
      // Only the picture goes; the object stays active and its other components keep running.
      // Without a renderer nothing happens.
      if (auto* sprite = self.GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
      break;
    case 2:
      for (auto* collider : self.GetComponentsInChildren<engine::BoxCollider2D>()) collider->SetEnabled(true);
      break;
    case 3:
      // Unlike code 0, this keeps the object, so it can be activated again, and leaves both lists
      // alone.
      self.SetActive(false);
      break;
    case 4:
      HideThenShow(m_ErasePartObj, m_VisiblePartObj);
      break;
    case 5:
      m_Events.Invoke();
      break;
    case 6:
      PlayEffect(m_PlaySE);
      break;
    case 7:
      // Looks on this object only, not on its children as code 2 does.
      if (auto* animator = self.GetComponent<engine::Animator>()) animator->SetEnabled(false);
      break;
    default:
      break;
  }
}
