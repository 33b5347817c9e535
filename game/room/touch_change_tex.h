#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/event_list.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

// A tappable picture that steps through a list of sprites, one per tap: the digit wheels
// of number locks, symbols the player sets. Puzzles read m_NowNo and call SetNo.
class TouchChangeTex : public engine::Component, public engine::TapReceiver {
 public:
  static const engine::ComponentType& StaticType();

  // Stores `no`; shows its picture only when it is an index of the list.
  void SetNo(int no);

  // Scene data.
  std::vector<std::shared_ptr<engine::Sprite>> m_NumTexList;
  // The scene's starting value is not shown until SetNo or a tap.
  int32_t m_NowNo = 0;
  std::shared_ptr<engine::AudioClip> m_TouchSe;
  engine::EventList m_Events;

 protected:
  void OnCreate() override;
  void OnTap(const engine::PointerHit& hit) override;

 private:
  engine::Ref<engine::SpriteRenderer> m_Sprite;
};
