/*
 * Runs the enlarged view of one item as a state machine that OnUpdate steps once a frame.
 * ShowDetailData clears what was shown before, adds the new pictures and, for an item whose
 * get-only picture has not been shown yet, goes through START, WAIT, FADEOUT and END before
 * resting at NONE. From NONE, Close or a tap on the mask leads through CLOSE to CLOSE_WAIT, which
 * finishes in CloseDetailWindow. The wait, the fade and the closing share one countdown, m_Time.
 */
#include "game/inventory/item_window.h"

#include "engine/data/type_builder.h"
#include "engine/engine.h"
#include "game/core/countdown.h"
#include "game/inventory/item_data.h"

WL_REGISTER_COMPONENT(ItemWindow, [](auto& t) {
  t.template Enum<ItemWindow::eSTEP_LIST>({{"NONE", 0}, {"START", 1}, {"WAIT", 2}, {"FADEOUT", 3}, {"END", 4},
                                           {"CLOSE", 5}, {"CLOSE_WAIT", 6}, {"CLOSE_END", 7}, {"MAX", 8}});
  t.Field("m_WaitTime", &ItemWindow::m_WaitTime);
  t.Field("m_FadeTime", &ItemWindow::m_FadeTime);
  t.Field("m_ScaleTime", &ItemWindow::m_ScaleTime);
  t.Op("Close", &ItemWindow::Close);
  t.Op("CloseDetailWindow", &ItemWindow::CloseDetailWindow);
});

namespace {

// Depth-first over active objects, skipping those already on their way out, so two
// removals in one frame take two pictures.
engine::SpriteRenderer* FirstPicture(engine::GameObject& object) {
  if (object.IsDestroyPending() || !object.active_self()) return nullptr;
  if (auto* picture = object.GetComponent<engine::SpriteRenderer>()) return picture;
  for (engine::GameObject* child : object.children()) {
    if (auto* picture = FirstPicture(*child)) return picture;
  }
  return nullptr;
}

}  // namespace

engine::GameObject* ItemWindow::AddPicture(const engine::GameObject& prefab, int sortingOrder) {
  engine::GameObject* copy = engine().scenes().Instantiate(prefab, &game_object());
  if (auto* picture = copy->GetComponentInChildren<engine::SpriteRenderer>()) picture->sorting_order = sortingOrder;
  return copy;
}

void ItemWindow::ShowDetailData(ItemData* data, bool isGetTimming) {
  if (!data) return;
  // A showing that replaces another (a pick-up during a closing animation, or one made by
  // an event list) must not leave the earlier item hidden in the bar, nor its pictures or
  // a shrunken window behind.
  if (m_eStep == eSTEP_LIST::CLOSE_WAIT) RestoreWindow();
  // A step left at CLOSE or CLOSE_WAIT would go on to close the new showing.
  if (m_eStep == eSTEP_LIST::CLOSE || m_eStep == eSTEP_LIST::CLOSE_WAIT) m_eStep = eSTEP_LIST::NONE;
  if (m_ItemObj) m_ItemObj->SetActive(true);
  game_object().SetActive(true);
  while (game_object().active_in_hierarchy() && FirstPicture(game_object())) RemoveDetailData();
  // m_bStart marks the item as introduced, so its get-only picture appears once. Order 2 draws it
  // over the detail picture at order 1.
  if (data->m_GetOnlyObj && !data->m_bStart) {
    engine::GameObject* getOnly = AddPicture(*data->m_GetOnlyObj, 2);
    m_SpriteRender = getOnly->GetComponentInChildren<engine::SpriteRenderer>();
    data->m_bStart = true;
    m_eStep = eSTEP_LIST::START;
  }
  if (data->m_DetailObj) AddPicture(*data->m_DetailObj, 1);
  m_ItemObj = &data->game_object();
  m_ItemObj->SetActive(!isGetTimming);
}

// During the get-only steps or a running close the request is dropped, not queued.
void ItemWindow::Close() {
  if (m_eStep == eSTEP_LIST::NONE && m_ItemObj) m_eStep = eSTEP_LIST::CLOSE;
}

void ItemWindow::CloseDetailWindow() {
  // The picture has to go first: RemoveDetailData does nothing once the window is inactive.
  RemoveDetailData();
  game_object().SetActive(false);
  m_ItemObj.Reset();
  // Closed means idle: the next showing starts from a clean step.
  m_eStep = eSTEP_LIST::NONE;
}

bool ItemWindow::IsSameItem(const ItemData* data) const {
  return data && m_ItemObj && m_ItemObj.get() == &data->game_object();
}

void ItemWindow::RemoveDetailData() {
  // The clearing loop in ShowDetailData tests this same condition. Under an inactive parent
  // nothing is removed here, and without that test the loop would find the same picture forever.
  if (!game_object().active_in_hierarchy()) return;
  if (engine::SpriteRenderer* picture = FirstPicture(game_object())) {
    engine().scenes().Destroy(&picture->game_object());
  }
}

void ItemWindow::OnTap(const engine::PointerHit& hit) {
  if (hit.hit && hit.hit->name() == "Mask" && m_eStep == eSTEP_LIST::NONE) m_eStep = eSTEP_LIST::CLOSE;
}

void ItemWindow::OnUpdate() {
  switch (m_eStep) {
    case eSTEP_LIST::START:
      m_Time = m_WaitTime;
      m_eStep = eSTEP_LIST::WAIT;
      break;
    case eSTEP_LIST::WAIT:
      if (CountDown(m_Time, engine().time().delta_time())) {
        m_Time = m_FadeTime;
        m_eStep = eSTEP_LIST::FADEOUT;
      }
      break;
    case eSTEP_LIST::FADEOUT:
      UpdateFadeOut();
      break;
    case eSTEP_LIST::END:
    case eSTEP_LIST::CLOSE_END:
      m_eStep = eSTEP_LIST::NONE;
      break;
    case eSTEP_LIST::CLOSE:
      // Noted before UpdateClosing moves the window, so RestoreWindow has a valid place to return
      // to from CLOSE_WAIT on.
      m_StartPos = game_object().local_position();
      m_Time = m_ScaleTime;
      m_eStep = eSTEP_LIST::CLOSE_WAIT;
      break;
    case eSTEP_LIST::CLOSE_WAIT:
      UpdateClosing();
      break;
    case eSTEP_LIST::NONE:
    case eSTEP_LIST::MAX:
      break;
  }
}

void ItemWindow::UpdateFadeOut() {
  m_Time -= engine().time().delta_time();
  engine::SpriteRenderer* picture = m_SpriteRender.get();
  // A picture that is already gone ends the fade at once.
  if (m_Time < 0 || !picture) {
    if (picture) engine().scenes().Destroy(&picture->game_object());
    m_SpriteRender.Reset();
    m_eStep = eSTEP_LIST::END;
    return;
  }
  // With m_FadeTime 0.5 and 0.1 left, alpha is 0.2.
  picture->color.a = m_FadeTime > 0 ? m_Time / m_FadeTime : 0;
}

void ItemWindow::RestoreWindow() {
  engine::GameObject& window = game_object();
  window.set_local_position(m_StartPos);
  window.set_local_scale({1, 1, window.local_scale().z});
}

void ItemWindow::UpdateClosing() {
  m_Time -= engine().time().delta_time();
  engine::GameObject& window = game_object();
  if (m_Time < 0) {
    RestoreWindow();
    // Must come before CloseDetailWindow, which drops m_ItemObj; a picked-up item would otherwise
    // stay hidden in the bar.
    if (m_ItemObj) m_ItemObj->SetActive(true);
    CloseDetailWindow();
    return;
  }
  // f falls from 1 to 0. With m_ScaleTime 0.3 and 0.15 left it is 0.5, so the size is 0.6 and the
  // window is halfway to its target.
  const float f = m_ScaleTime > 0 ? m_Time / m_ScaleTime : 0;
  const float size = f * 0.8f + 0.2f;
  const engine::Vec3 scale = window.local_scale();
  window.set_local_scale({size, size, scale.z});
  // Read every frame, so the window follows an item that moves; with no item it shrinks in place.
  const engine::Vec3 target = m_ItemObj ? m_ItemObj->position() : m_StartPos;
  window.set_local_position(engine::Vec3::Lerp(target, m_StartPos, f));
}
