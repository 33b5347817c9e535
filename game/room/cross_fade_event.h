#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "game/room/object_lists.h"

// Blends one part of a view into another. Starts by itself the first time its object is
// active: waits, then fades its own picture out while the next object fades in, applies
// its lists and removes itself. Cross-fades on the next object wait (paused) until this
// one has finished, so a chain plays one link after the other.
class CrossFadeEvent : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  enum class eSTEP_LIST { NONE = 0, START = 1, WAIT = 2, FADE_START = 3, FADE_WAIT = 4, FADE_END = 5, MAX = 6 };

  // Holds the cross-fade before it starts; no effect once it has.
  void SetPause(bool isPause) { m_IsFadePause = isPause; }
  bool is_fade_pause() const { return m_IsFadePause; }
  eSTEP_LIST step() const { return m_eStep; }

  // Scene data.
  engine::Ref<engine::GameObject> m_NextObj;
  float m_FadeTime = 0;
  float m_WaitTime = 0;
  ObjectList m_VisiblePartObj;
  // Faded out with this object's picture; their objects are destroyed at the end.
  std::vector<engine::Ref<engine::SpriteRenderer>> m_FadeoutPartObj;
  ObjectList m_EndVisiblePartObj;
  ObjectList m_EndHiddenPartObj;
  // Switched off for the whole run (wait and fade).
  ObjectList m_InvalidList;
  bool m_IsThisObjNotFade = false;
  bool m_IsThisObjNotDestory = false;

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  // Pauses or releases the cross-fades on the next object's pictures.
  void SetNextPause(bool isPause) const;
  void SetNextAlpha(float alpha) const;
  void SetFadeoutAlpha(float alpha) const;
  void Finish();

  bool m_IsFadePause = false;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  std::vector<engine::Ref<engine::SpriteRenderer>> m_NextSpriteList;
  engine::Ref<engine::SpriteRenderer> m_ThisSprite;
  float m_Time = 0;
};
