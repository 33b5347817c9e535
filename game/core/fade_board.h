#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

// The full-screen overlay that hides scene and view changes. A fade-in ends with the
// overlay hidden; a fade-out leaves it opaque over the screen until the next fade-in.
class FadeBoard : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();

  enum class eTYPE_LIST { NONE = 0, FADEIN = 1, FADEOUT = 2 };
  enum class eCOLOR_LIST { WHITE = 0, BLACK = 1 };
  // NONE: idle (no fade running, or the last one has finished). MAX is a count only.
  enum class eSTEP_LIST { NONE = 0, START = 1, WAIT = 2, END = 3, MAX = 4 };

  // Begins a fade of `time` seconds, replacing any fade that runs.
  void Start(eTYPE_LIST eType, eCOLOR_LIST eColor, float time);
  eSTEP_LIST GetState() const { return m_eStep; }
  // Keeps the overlay's red, green and blue.
  void SetAlpha(float alpha);

 protected:
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  // Alpha at the end of a fade of the current kind.
  float FinalAlpha() const;

  engine::Ref<engine::SpriteRenderer> m_Rederer;
  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  eTYPE_LIST m_eType = eTYPE_LIST::NONE;
  float m_FadeTime = 0;
  float m_Time = 0;
};
