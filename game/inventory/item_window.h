#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"

class ItemData;

// The item detail window: one item enlarged, as a pick-up popup or after a press-and-hold
// in the bar. Its object is inactive while closed; its child "Mask" catches the taps that
// close it. Closing shrinks the window towards the item's slot.
class ItemWindow : public engine::Component, public engine::TapReceiver {
 public:
  static const engine::ComponentType& StaticType();

  enum class eSTEP_LIST {
    NONE = 0, START = 1, WAIT = 2, FADEOUT = 3, END = 4, CLOSE = 5, CLOSE_WAIT = 6, CLOSE_END = 7, MAX = 8,
  };

  // `isGetTimming` true: the pick-up popup; the bar item stays hidden until the window closes.
  void ShowDetailData(ItemData* data, bool isGetTimming);
  // Starts the closing animation when idle and showing an item; otherwise nothing.
  void Close();
  // Closes at once, without animation.
  void CloseDetailWindow();
  bool IsSameItem(const ItemData* data) const;
  // Destroys the first picture under the window.
  void RemoveDetailData();

  void OnTap(const engine::PointerHit& hit) override;

  eSTEP_LIST m_eStep = eSTEP_LIST::NONE;
  engine::Ref<engine::SpriteRenderer> m_SpriteRender;  // the get-only picture while shown
  float m_WaitTime = 0.5f;  // the get-only picture stays opaque this long
  float m_FadeTime = 0.5f;  // and fades out in this
  float m_ScaleTime = 0.3f; // length of the closing animation
  engine::Vec3 m_StartPos;
  engine::Ref<engine::GameObject> m_ItemObj;
  float m_Time = 0;

 protected:
  void OnUpdate() override;

 private:
  void UpdateFadeOut();
  void UpdateClosing();
  // Back to full size at the place where closing began.
  void RestoreWindow();
  // A copy of `prefab` under the window with its picture drawn at `sortingOrder`.
  engine::GameObject* AddPicture(const engine::GameObject& prefab, int sortingOrder);
};
