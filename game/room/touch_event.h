#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/event_list.h"
#include "engine/render/sprite_renderer.h"
#include "game/room/object_lists.h"

class BgChanger;
class CommonData;
class ItemData;
class ItemManager;

// A tappable thing in a room. A tap checks the conditions (the right item selected in the
// bar, enough cat pieces) and then changes a part of the view, hides and shows objects,
// gives an item, switches the view, removes or disables itself, plays its sound and runs
// its event list; when the conditions fail it plays the failure sound and runs the
// failure events. Taps are refused while the view is switching.
class TouchEvent : public engine::Component, public engine::TapReceiver {
 public:
  static const engine::ComponentType& StaticType();

  // What becomes of the tapped object after a successful tap. HIDDEN disables its
  // collider but keeps the picture.
  enum class eTHIS_STATE_LIST : int32_t { NONE = 0, HIDDEN = 1, DELETE = 2, FADE_DELETE = 3, MAX = 4 };
  // The change made to m_UsePart.
  enum class ePART_STATE_LIST : int32_t { NONE = 0, VISIBLE = 1, HIDDEN = 2, DELETE = 3, MAX = 4 };
  enum class eBGCHANGE_TYPE_LIST : int32_t { FADE = 0, INSTANT = 1 };
  // The self-removal fade of FADE_DELETE.
  enum class eSTEP_LIST : int32_t { NONE = 0, FADE_START = 1, FADE_WAIT = 2, FADE_END = 3 };

  // Tests the conditions: the needed item chosen, enough cat pieces, room in the bar for
  // the item to pick up. Only when all hold is the needed item used up.
  bool IsCheck();
  // The effects of a successful tap.
  void ExecEvent();

  eSTEP_LIST step() const { return m_eStep; }

  // Scene data.
  eTHIS_STATE_LIST m_ThisState = eTHIS_STATE_LIST::NONE;
  engine::Ref<ItemData> m_GetItem;
  engine::Ref<engine::GameObject> m_GetPart;
  engine::Ref<ItemData> m_UseItem;
  engine::Ref<engine::GameObject> m_UsePart;
  ePART_STATE_LIST m_UseState = ePART_STATE_LIST::NONE;
  ObjectList m_UseErasePartObj;
  ObjectList m_UseVisiblePartObj;
  engine::Ref<engine::GameObject> m_ChangeBg;
  eBGCHANGE_TYPE_LIST m_eBGChangeType = eBGCHANGE_TYPE_LIST::FADE;
  int32_t m_CatNum = 0;
  std::shared_ptr<engine::AudioClip> m_NormalSe;
  std::shared_ptr<engine::AudioClip> m_UseSe;
  engine::EventList m_Events;
  engine::EventList m_FailEvents;
  // Found by type before the first frame when the scene leaves it empty.
  engine::Ref<BgChanger> m_BgChanger;

 protected:
  // Set-up: finds the bar, the view switcher and the game state.
  void OnFirstFrame() override;
  void OnTap(const engine::PointerHit& hit) override;
  // The self-removal fade.
  void OnUpdate() override;

  bool IsChangingView() const;

  // None outside stages: then every condition counts as met.
  engine::Ref<ItemManager> m_ItemManager;

 private:
  bool HasEnoughCatPieces() const;
  bool HasRoomForGetItem() const;
  void ApplyUsePart();
  void SwitchView();
  void ApplyThisState();

  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  // Counts frames, not seconds: frame time and time scale do not touch the fade.
  int32_t m_FadeTime = 0;
  engine::Ref<engine::SpriteRenderer> m_Sprite;
  engine::Ref<CommonData> m_CommonData;
};
